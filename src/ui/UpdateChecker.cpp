/*
 * Keeps the update settings, runs the start-up check on a jthread and brings its answer back to
 * this object's thread. There offer() asks the organiser and, on yes, starts the update tool
 * through startTool_. The background check runs at most once per object, because worker_ stays
 * joinable after its thread ends, while CheckAndOffer runs synchronously.
 */
#include "ui/UpdateChecker.h"

#include "publishing/UpdateCheck.h"
#include "ui/MainSettings.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

namespace mw {

namespace {

constexpr const char* AddressSetting = "UpdateAddress";
constexpr const char* AutoCheckSetting = "AutoUpdateCheck";
// While another dialog is open the question waits, so it never lands on top of that one.
constexpr int AskAgainMilliseconds = 1000;

QString NativePath(const std::filesystem::path& path) {
    // Going through UTF-16 keeps non-ASCII characters in the path intact.
    return QString::fromStdU16String(path.u16string());
}

void StartDetachedTool() {
    const std::filesystem::path tool = UpdateCheck::ToolFile();
    // The tool gets no arguments and its own folder as working directory; the result of
    // startDetached is not looked at.
    QProcess::startDetached(NativePath(tool), {}, NativePath(tool.parent_path()));
}

} // namespace

UpdateChecker::UpdateChecker(WindowDialogs& dialogs, QObject* parent)
    : QObject(parent), dialogs_(dialogs), localList_(UpdateCheck::LocalListFile()),
      startTool_(&StartDetachedTool) {}

// Defaulted: worker_'s jthread requests stop and joins on destruction.
UpdateChecker::~UpdateChecker() = default;

bool UpdateChecker::AutoCheck() {
    return MainSettings::Read().AutoUpdateCheck;
}

void UpdateChecker::SetAutoCheck(bool on) {
    StoreProgramSetting(AutoCheckSetting, on ? "1" : "0");
}

std::string UpdateChecker::Address() {
    return ProgramSetting(AddressSetting, QString()).toString().toStdString();
}

void UpdateChecker::EditAddress() {
    const auto typed = dialogs_.AskText("Update Address",
                                        "The address of the update list (http:// or https://), or of the "
                                        "folder above KVTAutoUpdates ending in \"/\"; empty for none:",
                                        Address());
    if (!typed)
        return;
    // ListUrl of the typed text decides; an empty result means no address, and storing it clears
    // the setting.
    const std::string url = UpdateCheck::ListUrl(*typed);
    if (!url.empty() && !UpdateCheck::IsAcceptedAddress(url)) {
        dialogs_.ShowMessage("The update address must start with http:// or https://");
        return;
    }
    // The trimmed typed text is stored, not the list URL derived from it.
    StoreProgramSetting(AddressSetting, QString::fromStdString(*typed).trimmed());
}

void UpdateChecker::StartTool() {
    if (startTool_)
        startTool_();
}

bool UpdateChecker::CheckInBackground() {
    const std::string url = UpdateCheck::ListUrl(Address());
    // worker_ stays joinable once started, so a second call returns false.
    if (!AutoCheck() || url.empty() || worker_.joinable())
        return false;
    // The UpdateCheck is captured by value, so the thread works with the URL and list path in
    // place when it started.
    worker_ = std::jthread([this, check = UpdateCheck(url, localList_)](std::stop_token stop) {
        const bool found = check.Found(stop);
        // A stop requested by the destructor suppresses the report; otherwise offer runs queued on
        // this object's thread, since the dialog is shown there.
        if (!stop.stop_requested())
            QMetaObject::invokeMethod(
                this, [this, found] { offer(found); }, Qt::QueuedConnection);
    });
    return true;
}

void UpdateChecker::CheckAndOffer() {
    const std::string url = UpdateCheck::ListUrl(Address());
    if (url.empty())
        return;
    offer(UpdateCheck(url, localList_).Found());
}

void UpdateChecker::offer(bool found) {
    if (!found)
        return;
    // Retried every second with found true until no modal dialog is open.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(AskAgainMilliseconds, this, [this] { offer(true); });
        return;
    }
    if (dialogs_.AskYesNo(Question))
        StartTool();
}

} // namespace mw
