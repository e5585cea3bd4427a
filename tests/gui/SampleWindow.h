#pragma once

#include "ScriptedWindowDialogs.h"

#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "ui/MainWindow.h"

#include <QSettings>
#include <QTest>

#include <memory>
#include <string>

namespace mw::test {

// The window on a copy of the sample tournament, with scripted dialogs, fresh settings and its own
// folder: what the page tests start from.
struct SampleWindow {
    TempFolder Folder;
    ScriptedWindowDialogs* Dialogs = nullptr;
    std::unique_ptr<MainWindow> Window;

    SampleWindow() {
        QSettings("Galewood", "kvt").clear();
        const std::string file = Folder.File("sample.kvt");
        WriteFile(file, ReadFile(MW_SAMPLE_FILE));
        auto dialogs = std::make_unique<ScriptedWindowDialogs>();
        Dialogs = dialogs.get();
        Window = std::make_unique<MainWindow>(std::move(dialogs));
        Window->SetCurrentFileName(file);
        Window->OpenAtStart();
        Window->resize(1200, 800);
    }

    // The first question or dialog the script did not answer; empty when there was none.
    std::string Unanswered() const {
        return Dialogs->Unexpected.empty() ? std::string() : Dialogs->Unexpected.front();
    }
};

// Closes the window of a test, and fails the test when a question or dialog went unanswered.
inline void CloseSampleWindow(std::unique_ptr<SampleWindow>& sample) {
    const std::string unanswered = sample->Unanswered();
    sample.reset();
    if (!unanswered.empty())
        QFAIL(("unanswered: " + unanswered).c_str());
}

} // namespace mw::test
