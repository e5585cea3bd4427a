#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace mw {

class WindowDialogs;

// The window's side of the update check: the program settings that govern it, the start-up check
// (the list fetched on a worker thread, the question asked on this one) and starting the separate
// update tool. Nothing is ever contacted without an update address.
class UpdateChecker : public QObject {
public:
    static constexpr const char* Question =
        "Updates to the program have been found.\r\nTo turn off auto updates select help from the menu and "
        "uncheck auto updates.\r\n\r\nWould you like to run the update wizard now?";

    explicit UpdateChecker(WindowDialogs& dialogs, QObject* parent = nullptr);
    // Asks a fetch still on its way to stop, and waits for it (about a second at most).
    ~UpdateChecker() override;

    // Tests point the check at a list of their own and replace starting the tool.
    void SetLocalListFile(std::filesystem::path file) { localList_ = std::move(file); }
    void SetToolStarter(std::function<void()> start) { startTool_ = std::move(start); }

    // The program settings "AutoUpdateCheck" ("1"/"0", on when missing) and "UpdateAddress".
    static bool AutoCheck();
    static void SetAutoCheck(bool on);
    static std::string Address();

    // Help, "Update Address...": asks for the address; an empty one clears it, one that is not http://
    // or https:// is refused with a message.
    void EditAddress();
    // Starts the update tool beside the program, detached and without a shell; a missing tool fails
    // without a message.
    void StartTool();
    // The start-up check, once: with the automatic check on and an address set, fetches the list on a
    // worker thread and asks when the answer arrives. False when no check was started.
    bool CheckInBackground();
    // Whether the start-up check was started (it may have ended since).
    bool CheckStarted() const { return worker_.joinable(); }
    // Fetches, compares and asks on the calling thread, whatever the automatic check says; nothing
    // without an address.
    void CheckAndOffer();

private:
    void offer(bool found);

    WindowDialogs& dialogs_;
    std::filesystem::path localList_;
    std::function<void()> startTool_;
    // Last, so that it is stopped and joined before anything it reports to goes.
    std::jthread worker_;
};

} // namespace mw
