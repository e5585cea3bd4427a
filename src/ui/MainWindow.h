#pragma once

#include "generation/GenerationPrompts.h"
#include "model/LockDown.h"
#include "session/UndoStack.h"
#include "ui/PageBase.h"
#include "ui/RecentFileList.h"
#include "ui/WindowDialogs.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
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
class Tournament;

// The one top-level window: it owns the open tournament, its file name, the recent files, the page
// docked under the tab bar, the undo snapshots, the lock-down and the timers, and runs the flows
// that open, save, replace and close tournaments.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* Title = "Matchwright";

    // Without dialogs the real modal dialogs are used; tests pass scripted ones. Reads the settings
    // and creates an empty tournament.
    explicit MainWindow(std::unique_ptr<WindowDialogs> dialogs = {});
    ~MainWindow() override;

    // The version shown in the status bar and the about box.
    static std::string FileVersionText();

    Tournament& CurrentTournament() { return *tournament_; }
    const std::string& CurrentFileName() const { return currentFileName_; }
    // Start-up hands over a file named on the command line, unchanged.
    void SetCurrentFileName(const std::string& fileName) { currentFileName_ = fileName; }
    const RecentFileList& RecentFiles() const { return recent_; }
    const UndoStack& Undo() const { return undo_; }
    const LockDown& Lock() const { return lockDown_; }
    WindowDialogs& Dialogs() { return *dialogs_; }
    PageBase* CurrentPage() const { return page_; }
    int ServerPort() const { return serverPort_; }
    void SetServerPort(int port) { serverPort_ = port; }
    QTimer& AutoSaveTimer() { return tmrAutoSave; }
    QTimer& AutoSaveHTMLTimer() { return tmrAutoSaveHTML; }
    QTimer& SecurityTimeOutTimer() { return tmrSecurityTimeOut; }

    // The first showing: opens the last tournament (or the one named on the command line), or a new
    // one when there is none. Runs once.
    void OpenAtStart();

    // File commands; each returns false when it stopped (refused, cancelled or failed).
    bool NewTournament();
    bool OpenTournament();
    bool OpenRecent(size_t index);
    bool LoadFile(const std::string& fileName, bool askToSave);
    bool SaveTo(const std::string& fileName);
    bool SaveAs();
    // One tick of the auto-save timer.
    void AutoSave();
    // File, "Save Tournament To &HTML": the web site into a chosen folder.
    void SaveTournamentToHTML();
    // One tick of the web update timer: the site into the tournament's folder, then by FTP.
    void AutoSaveHTML();

    // Tournament commands.
    void GenerateAllDraws();
    void GenerateSchedule();
    void RenumberMatches();
    void UndoLastAction();
    void PushUndo(const std::string& label);
    void SecurityOptions();
    void ToggleUseSecurity();
    void LockDownSystem();
    void UnlockSystem();
    // The password time-out timer fired: the next guarded operation asks again.
    void SecurityTimedOut();
    bool ShowTournamentPage();
    // Shows the page of the tab with this index (closing the current one first); false when the current
    // page refuses to close or the page's right is refused.
    bool ShowPage(size_t index);

    struct PageEntry {
        const char* Caption;
        int32_t Security::*Right;
        // Creates the page; the page host owns it.
        PageBase* (*Create)(MainWindow* main, Tournament& tournament, QWidget* parent);
    };
    // The tabs in order.
    static const std::vector<PageEntry>& Pages();

    // The checks every guarded operation runs (asking for the password when needed).
    bool CheckPassword();
    bool CheckRight(int32_t Security::*right);

    void SetStatusText(const std::string& text);
    void ResetStatusText();
    // Status panel 1: progress and network messages.
    void SetProgressText(const std::string& text);
    // Sets the auto-save, web update and password time-out timers and the "Use Security" tick from the
    // tournament: after it is opened or replaced, and when the Tournament page changes an interval.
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

private:
    class GenerationDialogs;

    void buildMenus();
    void buildStatusBar();
    QAction* addAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                       const std::function<void()>& handler);
    void rebuildRecentMenu();
    void applySettings();
    void writeSettings();
    bool closePage();
    void replaceTournament(std::unique_ptr<Tournament> tournament);
    void startNewTournament();
    bool saveFile(const std::string& fileName, bool showProgress);
    bool keepDamagedOriginal(const std::string& fileName);
    bool writeSite(const std::string& folder);
    void setCaption();
    void setLocked(bool locked);

    std::unique_ptr<WindowDialogs> dialogs_;
    std::unique_ptr<Tournament> tournament_;
    std::unique_ptr<GenerationDialogs> generationDialogs_;
    std::string currentFileName_;
    RecentFileList recent_;
    UndoStack undo_;
    LockDown lockDown_;
    // The missing-partner answer lasts as long as the program runs.
    MissingPartnerMemory partnerMemory_;
    QPointer<PageBase> page_;
    bool firstShow_ = true;
    bool silentSave_ = false;
    // Set while draws are generated or the schedule is made.
    bool operationRunning_ = false;
    int serverPort_ = 4001;
    // A file that failed to load is copied aside before it is first saved over.
    std::string damagedFile_;

    QTabBar* tbMain = nullptr;
    QVBoxLayout* pageLayout_ = nullptr;
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuTournament = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuiRecentBlank = nullptr;
    std::array<QAction*, RecentFileList::MaxEntries> mnuiRecent{};
    QTimer tmrAutoSave;
    QTimer tmrAutoSaveHTML;
    QTimer tmrSecurityTimeOut;
};

} // namespace mw
