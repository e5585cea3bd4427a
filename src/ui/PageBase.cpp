/*
 * Gives every page its shared plumbing. It reaches the session's tournament and edit prompts
 * through the host, and reports typed values that another desk dropped or overtook on the host's
 * progress line. It skips notices raised while the page's own Apply runs, locks and unlocks the
 * page's inputs, and stores per-file view settings in QSettings. Status, password, rights and undo
 * calls pass straight through to the host or its session.
 */
#include "ui/PageBase.h"

#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "ui/PageHost.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextEdit>

#include <filesystem>

namespace mw {

namespace {

// Page view settings live in a group of their own per tournament file: "Settings_" + the file's name.
QString ViewGroup(const Tournament& tournament) {
    // Only the file name counts, not its folder: "/data/club.kvt" gives "Settings_club.kvt". Two
    // files of the same name in different folders therefore share view settings.
    return "Settings_" +
           QString::fromStdString(std::filesystem::path(tournament.FileName).filename().string());
}

QString ViewKey(const std::string& page, const std::string& setting) {
    // Worked example: page "Teams" and setting "Sort" give the key "TeamsFormSort".
    return QString::fromStdString(page + "Form" + setting);
}

// Text inputs stay readable and scrollable as read-only; the inputs that only act are disabled.
template <typename Input> void SetTextReadOnly(QWidget& page, bool readOnly) {
    // findChildren searches the whole widget tree, so fields inside nested group boxes are covered
    // too.
    for (Input* input : page.findChildren<Input*>())
        input->setReadOnly(readOnly);
}

// The caption of the label that names the field, without its access key.
QString CaptionOf(const QWidget& page, const QWidget* field) {
    // Finds the label whose buddy is the field and cleans its caption: "&Name:*" becomes "Name".
    // With no such label, the message says "a field".
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->buddy() == field)
            return label->text().remove('&').remove(':').remove('*').trimmed();
    }
    return "a field";
}

} // namespace

PageBase::PageBase(PageHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    // When a typing edit ends, the host passes on to other desks what it held back for it.
    typed_.Finished = [this] { host_.TypingFinished(); };
    // A value typed over a record another desk removed or replaced is reported on the progress
    // line, naming the field by its label.
    typed_.Dropped = [this](QWidget* field, const QString& typed) {
        host_.SetProgressText(
            QString("\"%1\" typed in %2 was not kept: another desk removed or replaced what it showed.")
                .arg(typed, CaptionOf(*this, field))
                .toStdString());
    };
    typed_.Overtaken = [this](QWidget* field, const QString& theirs, const QString& typed) {
        host_.SetProgressText(
            QString("Another desk changed %1 to \"%2\" while you were typing; \"%3\" was not kept.")
                .arg(CaptionOf(*this, field), theirs, typed)
                .toStdString());
    };
}

Tournament& PageBase::tournament() const {
    return host_.Session().Current();
}

EditPrompts& PageBase::edits() const {
    return host_.Session().Edits();
}

void PageBase::TournamentChanged(const ChangeNotice&) {
    RefreshView();
}

void PageBase::NoticeArrived(const ChangeNotice& notice) {
    // applying_ is true only inside Apply, so notices raised by the page's own edit are not
    // replayed on it.
    if (!applying_)
        TournamentChanged(notice);
}

void PageBase::SetReadOnly(bool readOnly) {
    // Repeating the current state does nothing, so lockedInputs_ is never filled twice.
    if (readOnly == readOnly_)
        return;
    readOnly_ = readOnly;
    SetTextReadOnly<QLineEdit>(*this, readOnly);
    SetTextReadOnly<QPlainTextEdit>(*this, readOnly);
    SetTextReadOnly<QTextEdit>(*this, readOnly);
    SetTextReadOnly<QAbstractSpinBox>(*this, readOnly);
    if (!readOnly) {
        // QPointer turns null when an input has been deleted since the lock-down, so deleted
        // inputs are skipped.
        for (const QPointer<QWidget>& input : lockedInputs_) {
            if (input)
                input->setEnabled(true);
        }
        lockedInputs_.clear();
        return;
    }
    // A spin box's own line edit is covered by the spin box; combo boxes, buttons and check boxes act.
    std::vector<QWidget*> inputs;
    for (QWidget* input : findChildren<QComboBox*>())
        inputs.push_back(input);
    for (QWidget* input : findChildren<QAbstractButton*>())
        inputs.push_back(input);
    for (QWidget* input : inputs) {
        // Inputs already disabled are not recorded, so unlocking leaves them disabled as they
        // were.
        if (!input->isEnabled())
            continue;
        input->setEnabled(false);
        lockedInputs_.emplace_back(input);
    }
}

void PageBase::SetStatusText(const std::string& text) {
    host_.SetStatusText(text);
}

void PageBase::ResetStatusText() {
    host_.ResetStatusText();
}

bool PageBase::CheckPassword() {
    return host_.Session().CheckPassword();
}

bool PageBase::CheckRight(int32_t Security::*right) {
    return host_.Session().CheckRight(right);
}

void PageBase::PushUndo(const std::string& label) {
    host_.Session().PushUndo(label);
}

std::string PageBase::ViewSetting(const std::string& page, const std::string& setting) const {
    return FileViewSetting(tournament(), page, setting);
}

void PageBase::SetViewSetting(const std::string& page, const std::string& setting,
                              const std::string& value) const {
    SetFileViewSetting(tournament(), page, setting, value);
}

std::string FileViewSetting(const Tournament& tournament, const std::string& page,
                            const std::string& setting) {
    // A tournament not yet saved has no file name: reads give an empty string and writes are
    // dropped.
    if (tournament.FileName.empty())
        return {};
    // A fresh QSettings each call opens the application's settings store; the group keeps one
    // file's keys apart from another's.
    QSettings settings("Galewood", "kvt");
    settings.beginGroup(ViewGroup(tournament));
    return settings.value(ViewKey(page, setting)).toString().toStdString();
}

void SetFileViewSetting(const Tournament& tournament, const std::string& page, const std::string& setting,
                        const std::string& value) {
    if (tournament.FileName.empty())
        return;
    QSettings settings("Galewood", "kvt");
    settings.beginGroup(ViewGroup(tournament));
    settings.setValue(ViewKey(page, setting), QString::fromStdString(value));
}

} // namespace mw
