#pragma once

#include "session/SessionObserver.h"
#include "session/TournamentSession.h"
#include "ui/PageBase.h"
#include "ui/PageHost.h"
#include "ui/RecentFileList.h"
#include "ui/TournamentFileLock.h"
#include "ui/WindowDialogs.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QVBoxLayout;

namespace mw {

class Security;
class SharingNode;
class SpectatorDisplay;
class Tournament;
class UpdateChecker;

// The one top-level window over the tournament session: the menus, the tab bar with the page docked
// under it, the status bar, the recent files, the timers and the window's own questions (saving first,
// quitting, choosing files). The session does the work; the window refreshes its page from the
// session's notices.
class MainWindow : public QMainWindow, public PageHost, private SessionObserver {
    Q_OBJECT
public:
    static constexpr const char* Title = "Matchwright";

    // Without dialogs the real modal dialogs are used; tests pass scripted ones. Reads the settings
    // and starts with an empty tournament.
    explicit MainWindow(std::unique_ptr<WindowDialogs> dialogs = {});
    ~MainWindow() override;

    // The version shown in the status bar and the about box.
    static std::string FileVersionText();

    TournamentSession& Session() override { return session_; }
    WindowDialogs& Dialogs() override { return *dialogs_; }
    void SetStatusText(const std::string& text) override;
    void ResetStatusText() override;
    int ServerPort() const override { return serverPort_; }
    // A new port restarts the sharing server on it while this workstation serves.
    void SetServerPort(int port) override;
    void TypingFinished() override;
    void ViewPlayer(int32_t playerID) override;
    void ViewEvent(int32_t eventID) override;
    void ViewMatch(int32_t eventID, int32_t drawID, int32_t matchID) override;

    Tournament& CurrentTournament() { return session_.Current(); }
    const std::string& CurrentFileName() const { return session_.FileName(); }
    // Start-up hands over a file named on the command line, unchanged.
    void SetCurrentFileName(const std::string& fileName) { session_.SetFileName(fileName); }
    // The page shown once the first tournament is open (a tab caption without "&", case ignored).
    void SetStartPage(const std::string& name) { startPage_ = name; }
    const RecentFileList& RecentFiles() const { return recent_; }
    PageBase* CurrentPage() const { return page_; }
    QTimer& AutoSaveTimer() { return tmrAutoSave; }
    QTimer& AutoSaveHTMLTimer() { return tmrAutoSaveHTML; }
    QTimer& SecurityTimeOutTimer() { return tmrSecurityTimeOut; }
    // The update check, started once the first tournament is open.
    UpdateChecker& Updates() { return *updates_; }

    // The first showing: opens the last tournament (or the one named on the command line), or a new
    // one when there is none, then starts the update check. Runs once.
    void OpenAtStart();

    // File commands; each returns false when it stopped (refused, cancelled or failed).
    bool NewTournament();
    bool OpenTournament();
    bool OpenRecent(size_t index);
    bool LoadFile(const std::string& fileName, bool askToSave);
    // Saves to the file, or asks for one when the name is empty.
    bool SaveTo(const std::string& fileName);
    bool SaveAs();
    // File, "Save Tournament To &HTML": the web site into a chosen folder.
    void SaveTournamentToHTML();
    // File, "Save All Draws To &Bitmap": a picture of every draw into a chosen folder.
    void SaveDrawsToBitmap();
    // "Print Preview" of every draw that has matches; nothing opens when there is none.
    void PrintAllDraws();
    // File, Import: players from a CSV file (after a preview of what it gives), and a player's
    // registration from the web site through the wizard.
    void ImportPlayerCsvFile();
    void ImportPlayerRegistration();
    // File, "Email All Players": the e-mail window with every player that has an address ticked.
    void EmailAllPlayers();
    // File, "Connect To Machine...": works as a client on another workstation's tournament (refused while
    // clients are connected to this one); "Disconnect" ends every connection and serves again.
    void ConnectToMachine();
    void Disconnect();
    // Sends the whole tournament to every peer ("Force clients to refresh data").
    void ForceClientsToRefresh();
    SharingNode& Sharing() { return *sharing_; }
    // Where the server listens once a passphrase lets other machines in: every address of this machine
    // unless set (the tests keep to the loopback).
    void SetSharingListenAddress(std::string address) { sharingAddress_ = std::move(address); }

    // Tournament commands.
    void UndoLastAction();
    void SecurityOptions();
    void ToggleUseSecurity();
    void LockDownSystem();
    void UnlockSystem();
    bool ShowTournamentPage();
    // Tournament, "Reschedule From...": asks the time, then schedules the matches not yet played from it.
    void RescheduleFrom();
    // Tournament, "Event Priorities...": the order in which the scheduler takes the events.
    void EditEventPriorities();
    // The spectators' screen over this window's session, full screen (on a second screen when there is
    // one); opened once and raised again.
    SpectatorDisplay& ShowSpectatorDisplay();
    // Shows the page of the tab with this index (closing the current one first); false when the current
    // page refuses to close or the page's right is refused.
    bool ShowPage(size_t index);
    // Shows the page whose tab caption, without its "&", is the name (case ignored).
    bool ShowPageNamed(const std::string& name);

    struct PageEntry {
        // The tab's caption, and the Tournament menu's command that opens the page.
        const char* Caption;
        const char* MenuCaption;
        const char* ActionName;
        const char* Shortcut;
        int32_t Security::*Right;
        // Creates the page; the page host owns it.
        PageBase* (*Create)(PageHost& host, QWidget* parent);
    };
    // The tabs in order.
    static const std::vector<PageEntry>& Pages();

    // Status panel 1: progress and network messages.
    void SetProgressText(const std::string& text) override;
    // Sets the auto-save, web update and password time-out timers and the "Use Security" tick from the
    // tournament: after it is opened or replaced, and when one of its intervals changes.
    void ApplyTimers();
    // The caption of the undo command and whether it can be chosen; also run when a menu opens.
    void UpdateActions();
    QAction* Action(const char* name) const;

signals:
    // The window is up and about to open its first tournament: the splash window can go.
    void FirstShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WindowPrompts;

    void TournamentChanging() override;
    void TournamentChanged(const ChangeNotice& notice) override;
    void TournamentReplaced(ReplaceReason reason) override;
    void ModifiedChanged(bool modified) override;

    void buildMenus();
    void buildStatusBar();
    QAction* addAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                       const std::function<void()>& handler);
    void rebuildRecentMenu();
    void applySettings();
    void writeSettings();
    bool closePage();
    bool offerToSave();
    void applyTimers(bool restart);
    void setCaption();
    void setLocked(bool locked);
    // Serves the tournament again: to this machine only, or, with the tournament's sharing passphrase,
    // to every machine.
    void serve();
    // The desk's place in sharing, in the title and the status bar: the server it works on, or that it
    // holds a copy nobody else sees.
    void showSharingState();
    // A connection to a server could not be made, or was lost.
    void serverLeft(bool connected, const std::string& reason);
    // After the desk left its server: says what it holds and offers to save it under a new name.
    void offerToSaveCopy(const std::string& why);
    // The lock follows the tournament's file: held on it unless it was opened read-only, none without.
    void followFileLock();
    // Before opening a file another window holds: whether to open it, and how.
    enum class LockedOpen { Writable, ReadOnly, Cancelled };
    LockedOpen askAboutLockedFile(const std::string& fileName);

    std::unique_ptr<WindowDialogs> dialogs_;
    std::unique_ptr<WindowPrompts> prompts_;
    std::unique_ptr<UpdateChecker> updates_;
    TournamentSession session_;
    // Made after the session it shares and gone before it.
    std::unique_ptr<SharingNode> sharing_;
    std::string sharingAddress_ = "0.0.0.0";
    // Looks again for what peers sent while a dialog or an operation held the tournament.
    QTimer sharingRetry_;
    RecentFileList recent_;
    // Tells other windows of this machine that this one has the tournament's file open.
    TournamentFileLock fileLock_;
    QPointer<PageBase> page_;
    // Deleted before the session it watches.
    QPointer<SpectatorDisplay> display_;
    // The tab of the page on screen, -1 when none is.
    int shownTab_ = -1;
    bool firstShow_ = true;
    std::string startPage_;
    int serverPort_ = 4001;

    QTabBar* tbMain = nullptr;
    QVBoxLayout* pageLayout_ = nullptr;
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
    // Where the desk's tournament is shared from, or that it is a copy: stays until that changes.
    QLabel* sharingMark_ = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuTournament = nullptr;
    QMenu* mnuReports = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuiRecentBlank = nullptr;
    std::array<QAction*, RecentFileList::MaxEntries> mnuiRecent{};
    QTimer tmrAutoSave;
    QTimer tmrAutoSaveHTML;
    QTimer tmrSecurityTimeOut;
};

} // namespace mw
