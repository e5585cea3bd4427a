/*
 * The main window holds the tournament session, the sharing node, the dialogs and the single open
 * page. A page is created from the Pages() table whenever a tab, a menu action or a View call asks
 * for one, and is destroyed by closePage. The session reports back through the observer calls
 * (TournamentChanging, TournamentChanged, TournamentReplaced, ModifiedChanged), which refresh the
 * page, the timers, the caption and the actions. Network work is posted to the window's thread.
 * Opening a file runs offerToSave, the lock question, closePage and then session_.Open.
 */
#include "ui/MainWindow.h"

#include "commands/DrawPrinting.h"
#include "commands/EventPriorities.h"
#include "commands/PlayerImport.h"
#include "commands/PlayerRegistration.h"
#include "model/ChangeNotice.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "painter/DrawImage.h"
#include "session/SessionPrompts.h"
#include "sharing/SharingNode.h"
#include "ui/AutoSchedulePage.h"
#include "ui/AvailabilityPage.h"
#include "ui/CheckInPage.h"
#include "ui/CostsPage.h"
#include "ui/DrawsPage.h"
#include "ui/EventPriorityDialog.h"
#include "ui/EventsPage.h"
#include "ui/MainSettings.h"
#include "ui/ModalDialogs.h"
#include "ui/PageBase.h"
#include "ui/PageWidgets.h"
#include "ui/PlayersPage.h"
#include "ui/PrintPreviewDialog.h"
#include "ui/Printing.h"
#include "ui/ReportsMenu.h"
#include "ui/SchedulePage.h"
#include "ui/SpectatorDisplay.h"
#include "ui/TeamsPage.h"
#include "ui/TournamentPage.h"
#include "ui/UpdateChecker.h"
#include "ui/VenuesPage.h"
#include "ui/WebPagePage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <filesystem>

namespace mw {

namespace {

constexpr const char* SaveFirstQuestion = "Do you want to save the current file first?";

// False for an empty name and for anything that is not a regular file, such as a folder. The
// error_code overload keeps a failing check from throwing.
bool FileExists(const std::string& name) {
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

// For example, "/data/club.tmt" gives "club.tmt".
std::string WithoutDirectory(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

// A tab's caption as a person reads it: without the "&" of its shortcut, in lower case.
std::string PlainCaption(const std::string& caption) {
    // For example, "Check &In" gives "check in", so ShowPageNamed can match a caption with or
    // without its "&".
    std::string plain;
    for (const char c : caption) {
        if (c != '&')
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return plain;
}

} // namespace

// The tabs in order: each opens its page after the page's right has been checked.
const std::vector<MainWindow::PageEntry>& MainWindow::Pages() {
    // The position in this table is the tab index and the index that ShowPage takes.
    // ShowTournamentPage relies on the Tournament page being first. Each entry holds the tab
    // caption, the menu caption, the action name, the shortcut (empty for Availability), the right
    // to check, and a factory that builds the page.
    static const std::vector<PageEntry> pages = {
        {"T&ournament", "&Tournament", "actTourInfo", "Ctrl+T", &Security::TournamentTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new TournamentPage(host, parent); }},
        {"&Costs", "&Costs", "actCosts", "Ctrl+Alt+C", &Security::CostsTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new CostsPage(host, parent); }},
        {"&Venues", "&Venues", "actVenues", "Ctrl+Alt+V", &Security::VenueTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new VenuesPage(host, parent); }},
        {"&Events", "&Events", "actEvents", "Ctrl+Alt+E", &Security::EventsTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new EventsPage(host, parent); }},
        {"&Players", "&Players", "actPlayers", "Ctrl+Alt+P", &Security::PlayersTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new PlayersPage(host, parent); }},
        {"&Availability", "Availability", "actPlayerAvailability", "", &Security::AvailabilityTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new AvailabilityPage(host, parent); }},
        {"&Teams", "&Teams", "actTeams", "Ctrl+Alt+T", &Security::TeamsTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new TeamsPage(host, parent); }},
        {"&Draws", "&Draws", "actDraws", "Ctrl+Alt+D", &Security::DrawTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new DrawsPage(host, parent); }},
        {"&Auto Schedule", "&Auto Schedule", "actAutoSchedule", "Ctrl+Alt+A", &Security::AutoScheduleTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new AutoSchedulePage(host, parent); }},
        {"&Schedule", "&Schedule", "actSchedule", "Ctrl+Alt+S", &Security::SchedulerTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new SchedulePage(host, parent); }},
        {"Check &In", "Check &In", "actCheckIn", "Ctrl+Alt+I", &Security::CheckInTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new CheckInPage(host, parent); }},
        {"&Web Page", "&Web Page", "actWebPage", "Ctrl+Alt+W", &Security::WebPageTab,
         [](PageHost& host, QWidget* parent) -> PageBase* { return new WebPagePage(host, parent); }},
    };
    return pages;
}

// The session's questions go to the window's dialogs, its status texts to the window's status bar.
class MainWindow::WindowPrompts : public SessionPrompts {
public:
    // Keeps a reference to the window, so it must not outlive it.
    explicit WindowPrompts(MainWindow& main) : main_(main) {}
    std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) override {
        return dialogs().AskPassword(caption, prompt);
    }
    bool AskYesNo(const std::string& question) override { return dialogs().AskYesNo(question); }
    void ShowMessage(const std::string& text) override { dialogs().ShowMessage(text); }
    void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) override {
        dialogs().ShowLoadErrors(errors, note);
    }
    std::unique_ptr<Progress> ShowProgress(const std::string& caption, int steps, bool showCancel) override {
        return dialogs().ShowProgress(caption, steps, showCancel);
    }
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override {
        return dialogs().AskWithCheck(question, dontShowAgain);
    }
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override {
        dialogs().WarnWithCheck(text, dontShowAgain);
    }
    bool RankTeams(Event& event) override { return dialogs().RankTeams(event); }
    void SetStatusText(const std::string& text) override { main_.SetStatusText(text); }
    void ResetStatusText() override { main_.ResetStatusText(); }
    void SetProgressText(const std::string& text) override { main_.SetProgressText(text); }
    // A log line goes to the status bar and, when a page is open, to that page's log.
    void Log(const std::string& line) override {
        main_.SetStatusText(line);
        if (main_.page_)
            main_.page_->LogLine(line);
    }

private:
    WindowDialogs& dialogs() { return *main_.dialogs_; }
    MainWindow& main_;
};

// The initializers run in declaration order. session_ takes *prompts_, and prompts_ reaches
// dialogs_ only when it is used, which is after dialogs_ has been filled in below.
MainWindow::MainWindow(std::unique_ptr<WindowDialogs> dialogs)
    : dialogs_(std::move(dialogs)), prompts_(std::make_unique<WindowPrompts>(*this)), session_(*prompts_) {
    // A window built without dialogs uses the modal ones.
    if (!dialogs_)
        dialogs_ = std::make_unique<ModalDialogs>(this);
    updates_ = std::make_unique<UpdateChecker>(*dialogs_);
    session_.AddObserver(*this);
    // What the network receives is applied on this thread, in the order it arrived.
    SharingNetwork::Options sharingOptions;
    // The connection limit is read from the stored settings once, when the window is built.
    sharingOptions.MaxConnections = static_cast<size_t>(MainSettings::Read().SharingMaxConnections);
    sharing_ = std::make_unique<SharingNode>(
        session_,
        [this](std::function<void()> work) {
            QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
        },
        [this](const std::string& line) { SetProgressText(line); }, sharingOptions);
    // A peer joining or leaving changes which sharing actions apply and what the sharing mark
    // says.
    sharing_->OnPeersChanged = [this] {
        UpdateActions();
        showSharingState();
    };
    sharing_->OnServerLeft = [this](bool connected, const std::string& reason) {
        serverLeft(connected, reason);
    };
    // Only the open page learns of a renumbering. With no page open, nothing needs to follow.
    sharing_->OnRenumbered = [this](ChangeNotice::Object type, int32_t from, int32_t to) {
        if (page_)
            page_->RecordRenumbered(type, from, to);
    };
    // What is typed goes to the other desks when its field is left, not letter by letter.
    sharing_->Typing = [this] { return page_ && page_->Typing(); };
    // A dialog open over the window, or an operation letting the window breathe, holds on to the tournament
    // as it is: what peers sent waits, in order, until it is done.
    sharing_->Busy = [this] { return QApplication::activeModalWidget() || session_.OperationRunning(); };
    // Held work is retried 200 ms later. The timer starts only when it is idle, so repeated holds
    // do not keep pushing the retry back.
    sharing_->OnHeld = [this] {
        if (!sharingRetry_.isActive())
            sharingRetry_.start();
    };
    sharingRetry_.setInterval(200);
    sharingRetry_.setSingleShot(true);
    connect(&sharingRetry_, &QTimer::timeout, this, [this] { sharing_->RunHeldWork(); });
    setObjectName("frmMain");
    setWindowTitle(Title);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    tbMain = new QTabBar(central);
    tbMain->setObjectName("tbMain");
    tbMain->setExpanding(false);
    tbMain->setDrawBase(true);
    // The tabs are added in Pages() order, so a tab's index is its page's index.
    for (const PageEntry& entry : Pages())
        tbMain->addTab(entry.Caption);
    layout->addWidget(tbMain);
    auto* pageHost = new QWidget(central);
    pageHost->setObjectName("pageHost");
    pageLayout_ = new QVBoxLayout(pageHost);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageHost, 1);
    setCentralWidget(central);
    // A tab chosen by a click, its mnemonic or the arrow keys opens its page.
    connect(tbMain, &QTabBar::currentChanged, this, [this](int index) {
        // The tab already shown does nothing. ShowPage also blocks this signal while it moves the
        // tab itself.
        if (index >= 0 && index != shownTab_)
            ShowPage(static_cast<size_t>(index));
    });

    buildMenus();
    buildStatusBar();
    // Access keys shared by a tab and a caption of the page go to the page (see eventFilter).
    qApp->installEventFilter(this);

    // Starts without running. applyTimers starts it with the tournament's AutoSaveInterval.
    tmrAutoSave.setInterval(100000);
    // On time to the second, as the interval promises (a coarse timer may run late by 5%).
    tmrAutoSave.setTimerType(Qt::PreciseTimer);
    // A client's tournament belongs to its server: only a serving workstation saves and publishes.
    const auto serving = [this] { return sharing_->MaySaveAndPublish(); };
    connect(&tmrAutoSave, &QTimer::timeout, this, [this, serving] {
        if (serving())
            session_.AutoSave();
    });
    connect(&tmrAutoSaveHTML, &QTimer::timeout, this, [this, serving] {
        if (serving())
            session_.AutoPublish();
    });
    // When the security time-out runs out, the tournament's security is told so, together with the
    // lock.
    connect(&tmrSecurityTimeOut, &QTimer::timeout, this,
            [this] { session_.Current().Security.PasswordTimedOut(session_.Lock()); });
    // Only sets the file name and the recent list. The file is opened later, in OpenAtStart.
    applySettings();
    ResetStatusText();
    UpdateActions();
}

namespace {

// The page's control whose caption has this access key: a button, or a label's buddy.
QWidget* accessKeyTarget(QWidget& page, const QKeySequence& key) {
    const auto usable = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (usable(button) && QKeySequence::mnemonic(button->text()) == key)
            return button;
    }
    for (QLabel* label : page.findChildren<QLabel*>()) {
        // A label without a buddy has nothing to focus and is skipped.
        if (label->buddy() && usable(label->buddy()) && QKeySequence::mnemonic(label->text()) == key)
            return label->buddy();
    }
    return nullptr;
}

// The visible menu of the menu bar with this access key.
QAction* menuWithKey(const QMenuBar& bar, const QKeySequence& key) {
    for (QAction* menu : bar.actions()) {
        if (menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == key)
            return menu;
    }
    return nullptr;
}

} // namespace

// Only Shortcut events get special handling here, and only while a page is open. Everything else
// goes to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The access keys of the tabs ("&Costs", "Check &In") and menus would take the same keys from the
    // captions of the page, switching pages instead: the page's own control wins, then a menu, then a
    // tab.
    if (event->type() != QEvent::Shortcut || !page_)
        return QMainWindow::eventFilter(watched, event);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt marks a shortcut ambiguous when more than one shortcut claims the key. Only those events,
    // arriving at the tab bar, the menu bar or a widget inside the page, are settled here.
    if (!shortcut->isAmbiguous() || !widget ||
        (widget != tbMain && widget != menuBar() && !page_->isAncestorOf(widget)))
        return QMainWindow::eventFilter(watched, event);
    QWidget* target = accessKeyTarget(*page_, shortcut->key());
    if (!target) {
        // Then a menu ("&Tournament") before a tab ("&Teams"), whose page has its own shortcut.
        QAction* menu = widget == tbMain ? menuWithKey(*menuBar(), shortcut->key()) : nullptr;
        if (!menu)
            return QMainWindow::eventFilter(watched, event);
        // Opens that menu as its access key would. Returning true keeps the tab from taking the
        // key.
        menuBar()->setActiveAction(menu);
        return true;
    }
    target->setFocus(Qt::ShortcutFocusReason);
    // animateClick shows the press briefly and then clicks, as pressing the access key of a button
    // does.
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->animateClick();
    return true;
}

MainWindow::~MainWindow() {
    // Removed first, so that no shortcut reaches the window while its parts are being destroyed.
    qApp->removeEventFilter(this);
    // The page goes first: it reads the session while it closes.
    delete page_.data();
    // page_ and display_ are guarded pointers, so each is null if its widget is already gone.
    delete display_.data();
    // The window stops listening only after the page and display are gone.
    session_.RemoveObserver(*this);
}

// The events' order for the scheduler; applied as one edit, so the pages and peers hear of each event.
void MainWindow::EditEventPriorities() {
    // The dialog works on its own copy of the priorities. Cancelling leaves the tournament
    // unchanged.
    EventPriorityDialog dialog(session_.Current(), *dialogs_, this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.Priorities().Apply(session_.Current(), session_.Edits());
}

void MainWindow::ViewPlayer(int32_t playerID) {
    // Deferred to the event loop, so the current page is closed only after the code that asked has
    // returned. The cast is null when the page could not be opened or is of another kind.
    QTimer::singleShot(0, this, [this, playerID] {
        auto* players = ShowPageNamed("Players") ? qobject_cast<PlayersPage*>(page_.data()) : nullptr;
        if (players)
            players->ShowPlayer(playerID);
    });
}

void MainWindow::ViewEvent(int32_t eventID) {
    QTimer::singleShot(0, this, [this, eventID] {
        auto* events = ShowPageNamed("Events") ? qobject_cast<EventsPage*>(page_.data()) : nullptr;
        if (events)
            events->ShowEvent(eventID);
    });
}

void MainWindow::ViewMatch(int32_t eventID, int32_t drawID, int32_t matchID) {
    QTimer::singleShot(0, this, [this, eventID, drawID, matchID] {
        auto* draws = ShowPageNamed("Draws") ? qobject_cast<DrawsPage*>(page_.data()) : nullptr;
        // The match is selected only when ShowDraw found the draw.
        if (draws && draws->ShowDraw(eventID, drawID))
            draws->SelectMatch(matchID);
    });
}

// After a delay on the day: the time play resumes, now unless told otherwise.
void MainWindow::RescheduleFrom() {
    // Empty when cancelled, in which case nothing is rescheduled.
    const std::optional<DateTime> from = dialogs_->AskDateTime(
        "Reschedule From",
        "Schedule the matches not yet played again, from this time on:", Clock::Current().Now());
    if (from)
        session_.RescheduleFrom(*from);
}

SpectatorDisplay& MainWindow::ShowSpectatorDisplay() {
    // Created once and kept. Later calls reuse the same display and bring it to the front.
    if (!display_)
        display_ = new SpectatorDisplay(session_, this);
    display_->ShowOnSpectatorScreen();
    display_->raise();
    return *display_;
}

// The version given at build time, or "none" when the build sets none.
std::string MainWindow::FileVersionText() {
#ifdef MW_VERSION
    return MW_VERSION;
#else
    return "none";
#endif
}

// Every menu command goes through here. Each action gets an object name, which Action() later
// finds it by.
QAction* MainWindow::addAction(QMenu* menu, const char* name, const QString& caption,
                               const QKeySequence& shortcut, const std::function<void()>& handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // A command takes the field being typed in as finished, as a click elsewhere does.
    connect(action, &QAction::triggered, this, [this, handler] {
        if (page_)
            page_->FinishTyping();
        handler();
    });
    return action;
}

// Looks the action up by object name. Every name passed in must match one given in buildMenus,
// since callers use the result without a null check.
QAction* MainWindow::Action(const char* name) const {
    return findChild<QAction*>(name);
}

void MainWindow::buildMenus() {
    mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    addAction(mnuFile, "actNewTour", "&New", QKeySequence("Ctrl+N"), [this] { NewTournament(); });
    addAction(mnuFile, "actOpenTour", "&Open", QKeySequence("Ctrl+O"), [this] { OpenTournament(); });
    addAction(mnuFile, "actConnect", "Connect To Machine...", {}, [this] { ConnectToMachine(); });
    addAction(mnuFile, "actDisconnect", "Disconnect", {}, [this] { Disconnect(); });
    addAction(mnuFile, "actForceUpdate", "Force clients to refresh data", {},
              [this] { ForceClientsToRefresh(); });
    mnuFile->addSeparator();
    addAction(mnuFile, "actSaveTour", "&Save", QKeySequence("Ctrl+S"), [this] { SaveTo(CurrentFileName()); });
    addAction(mnuFile, "actSaveAs", "Save &As", {}, [this] { SaveAs(); });
    addAction(mnuFile, "actSaveTournamentToHTML", "Save Tournament To &HTML", {},
              [this] { SaveTournamentToHTML(); });
    addAction(mnuFile, "actSaveDrawsToBitmap", "Save All Draws To &Bitmap", {},
              [this] { SaveDrawsToBitmap(); });
    mnuFile->addSeparator();
    QMenu* import = mnuFile->addMenu("Import");
    import->setObjectName("mnuImport");
    addAction(import, "actImportRegistration", "Import Player &Registration", {},
              [this] { ImportPlayerRegistration(); });
    addAction(import, "mnuiImportPlayerCSVFile", "Player CSV File", {}, [this] { ImportPlayerCsvFile(); });
    addAction(mnuFile, "actEmailAllPlayers", "Email All Players", {}, [this] { EmailAllPlayers(); });
    mnuFile->addSeparator();
    addAction(mnuFile, "actPrinterSetup", "Set&up Printer", {}, [this] { SetUpPrinter(this); });
    addAction(mnuFile, "actPrintAllDraws", "&Print All Draws", {}, [this] { PrintAllDraws(); });
    // The separator above the recent files. rebuildRecentMenu hides it when the list is empty.
    mnuiRecentBlank = mnuFile->addSeparator();
    for (size_t i = 0; i < mnuiRecent.size(); ++i) {
        const std::string name = "mnuiRecent" + std::to_string(i + 1);
        // A fixed number of slots, each opening the entry at its own position. rebuildRecentMenu
        // sets their texts and hides the unused ones.
        mnuiRecent[i] = addAction(mnuFile, name.c_str(), {}, {}, [this, i] { OpenRecent(i); });
    }
    mnuFile->addSeparator();
    addAction(mnuFile, "actExit", "E&xit", {}, [this] { close(); });

    mnuTournament = menuBar()->addMenu("&Tournament");
    mnuTournament->setObjectName("mnuTournament");
    // Starts with the resting caption. UpdateActions sets the caption and enabled state from the
    // undo stack.
    QAction* undo = addAction(mnuTournament, "actUndoLastAction", UndoStack::RestingCaption,
                              QKeySequence("Ctrl+Alt+Z"), [this] { UndoLastAction(); });
    undo->setStatusTip(UndoStack::Hint);
    mnuTournament->addSeparator();
    addAction(mnuTournament, "actSecurityOptions", "Security Options", {}, [this] { SecurityOptions(); });
    QAction* useSecurity =
        addAction(mnuTournament, "actUseSecurity", "Use Security", {}, [this] { ToggleUseSecurity(); });
    useSecurity->setCheckable(true);
    QAction* lock = addAction(mnuTournament, "actLockDown", "Lock Down Tournament System", {},
                              [this] { LockDownSystem(); });
    lock->setCheckable(true);
    mnuTournament->addSeparator();
    // One action per page, in table order, with the page's shortcut.
    for (size_t i = 0; i < Pages().size(); ++i) {
        const PageEntry& page = Pages()[i];
        addAction(mnuTournament, page.ActionName, page.MenuCaption, QKeySequence(page.Shortcut),
                  [this, i] { ShowPage(i); });
    }
    mnuTournament->addSeparator();
    addAction(mnuTournament, "actGenerateEvents", "&Generate All Draws", QKeySequence("Ctrl+Alt+G"),
              [this] { session_.GenerateAllDraws(); });
    // Ctrl+Alt+A opens the Auto Schedule page; a key is shown only where it works.
    addAction(mnuTournament, "actDoAutoSchedule", "Generate Schedule", {},
              [this] { session_.GenerateSchedule(); });
    addAction(mnuTournament, "actRescheduleFrom", "&Reschedule From...", {}, [this] { RescheduleFrom(); });
    addAction(mnuTournament, "actEventPriorities", "Event Priorities...", {},
              [this] { EditEventPriorities(); });
    addAction(mnuTournament, "actRenumberMatches", "Renumber &Matches", {},
              [this] { session_.RenumberMatches(); });
    mnuTournament->addSeparator();
    addAction(mnuTournament, "actSpectatorDisplay", "Spectator Dis&play", {},
              [this] { ShowSpectatorDisplay(); });

    mnuReports = NewReportsMenu(
        *this, [this]() -> const Tournament& { return session_.Current(); }, *dialogs_);
    menuBar()->addMenu(mnuReports);

    mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    addAction(mnuHelp, "actHelp", "&Help", QKeySequence(Qt::Key_F1),
              [this] { dialogs_->OpenHelp("Welcome"); });
    mnuHelp->addSeparator();
    // The check box itself holds the choice. applySettings sets it at start, and each toggle
    // stores the new value.
    addAction(mnuHelp, "actAutoUpdateCheck", "Automatically Check For Updates", {}, [this] {
        UpdateChecker::SetAutoCheck(Action("actAutoUpdateCheck")->isChecked());
    })->setCheckable(true);
    addAction(mnuHelp, "actCheckForUpdates", "&Check For Updates Now", {}, [this] { updates_->StartTool(); });
    addAction(mnuHelp, "actUpdateAddress", "Update Address...", {}, [this] { updates_->EditAddress(); });
    mnuHelp->addSeparator();
    addAction(mnuHelp, "actAbout", "&About", {}, [this] { dialogs_->ShowAbout(FileVersionText()); });

    // Sits directly on the menu bar and stays hidden until setLocked shows it.
    QAction* unlock = menuBar()->addAction("Unlock System");
    unlock->setObjectName("actUnlock");
    unlock->setVisible(false);
    connect(unlock, &QAction::triggered, this, &MainWindow::UnlockSystem);

    // Each menu refreshes the recent files and the enabled actions just before it opens.
    for (QMenu* menu : {mnuFile, mnuTournament, mnuHelp})
        connect(menu, &QMenu::aboutToShow, this, [this] {
            rebuildRecentMenu();
            UpdateActions();
        });
    rebuildRecentMenu();
}

// Panel 0 holds status text, and panel 1 stretches for progress text. The sharing mark stays at
// the right and is hidden until showSharingState gives it text.
void MainWindow::buildStatusBar() {
    panel0_ = new QLabel(this);
    panel0_->setObjectName("sbarPanel0");
    panel0_->setMinimumWidth(300);
    panel1_ = new QLabel(this);
    panel1_->setObjectName("sbarPanel1");
    panel1_->setMinimumWidth(300);
    statusBar()->setObjectName("sbarMain");
    statusBar()->addWidget(panel0_);
    statusBar()->addWidget(panel1_, 1);
    sharingMark_ = new QLabel(this);
    sharingMark_->setObjectName("sbarSharing");
    sharingMark_->hide();
    statusBar()->addPermanentWidget(sharingMark_);
}

void MainWindow::rebuildRecentMenu() {
    const auto& entries = recent_.Entries();
    mnuiRecentBlank->setVisible(!entries.empty());
    for (size_t i = 0; i < mnuiRecent.size(); ++i) {
        const bool present = i < entries.size();
        mnuiRecent[i]->setVisible(present);
        if (present)
            mnuiRecent[i]->setText(QString::fromStdString(entries[i]).replace('&', "&&"));
    }
}

void MainWindow::applySettings() {
    const MainSettings settings = MainSettings::Read();
    serverPort_ = settings.ServerPort;
    Action("actAutoUpdateCheck")->setChecked(settings.AutoUpdateCheck);
    session_.SetFileName(settings.LastTournamentOpen);
    // Added from the last to the first through the insert-at-top rule, so the list comes back in the
    // order it was saved.
    for (auto name = settings.RecentFiles.rbegin(); name != settings.RecentFiles.rend(); ++name)
        recent_.Add(*name);
    if (settings.WindowState == MainSettings::WindowStateMaximized) {
        // The placement is left alone when maximized. The stored one is not restored.
        setWindowState(Qt::WindowMaximized);
        return;
    }
    move(settings.Left, settings.Top);
    resize(settings.Width, settings.Height);
}

void MainWindow::writeSettings() {
    MainSettings settings;
    if (!CurrentFileName().empty())
        settings.LastTournamentOpen = CurrentFileName();
    settings.RecentFiles = recent_.Entries();
    // 2 for maximized, 1 for minimized, 0 otherwise. The placement is taken from the window as it
    // stands in every case.
    settings.WindowState = isMaximized() ? MainSettings::WindowStateMaximized : isMinimized() ? 1 : 0;
    settings.Top = y();
    settings.Left = x();
    settings.Width = width();
    settings.Height = height();
    settings.Write();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first show queues OpenAtStart. Its own firstShow_ check makes any later queued call do
    // nothing once the first has run.
    if (firstShow_)
        QTimer::singleShot(0, this, &MainWindow::OpenAtStart);
}

void MainWindow::OpenAtStart() {
    if (!firstShow_)
        return;
    // The splash goes before the first file opens, so that it never hides a password or error dialog.
    emit FirstShown();
    LoadFile(CurrentFileName(), false);
    // Cleared only after the first load, so that NewTournament skips its save question while that
    // first load is running.
    firstShow_ = false;
    // startPage_ names a page by caption, as ShowPageNamed matches it.
    if (!startPage_.empty())
        ShowPageNamed(startPage_);
    updates_->CheckInBackground();
}

// True when there is no page or the page agrees to close. Typing is finished first, so CloseQuery
// sees the latest text.
bool MainWindow::closePage() {
    if (!page_)
        return true;
    page_->FinishTyping();
    if (!page_->CloseQuery()) {
        // A page that refuses stays open and shown.
        page_->show();
        return false;
    }
    // page_ is a guarded pointer and becomes null here. shownTab_ -1 means that no page is open.
    delete page_.data();
    shownTab_ = -1;
    return true;
}

bool MainWindow::ShowTournamentPage() {
    return ShowPage(0);
}

bool MainWindow::ShowPage(size_t index) {
    // The tab bar follows the page shown; moving it here must not open a page again.
    const QSignalBlocker quiet(tbMain);
    if (index >= Pages().size())
        return false;
    if (!closePage()) {
        // The tab bar goes back to the page that is still shown.
        tbMain->setCurrentIndex(shownTab_);
        return false;
    }
    const PageEntry& entry = Pages()[index];
    // The tab moves before the right is checked. If the right is refused, the tab stays on it with
    // no page open and shownTab_ still -1.
    tbMain->setCurrentIndex(static_cast<int>(index));
    if (!session_.CheckRight(entry.Right))
        return false;
    try {
        PageBase* page = entry.Create(*this, pageLayout_->parentWidget());
        pageLayout_->addWidget(page);
        // A page opened while the system is locked is read-only from the start.
        page->SetReadOnly(session_.Lock().IsLocked());
        page->show();
        page_ = page;
        shownTab_ = static_cast<int>(index);
    } catch (const std::exception& failure) {
        dialogs_->ShowMessage(std::string("Error: ") + failure.what());
        return false;
    }
    return true;
}

// Matches captions with or without "&" and in any case. For example, "players" opens the
// "&Players" tab.
bool MainWindow::ShowPageNamed(const std::string& name) {
    for (size_t i = 0; i < Pages().size(); ++i) {
        if (PlainCaption(Pages()[i].Caption) == PlainCaption(name))
            return ShowPage(i);
    }
    return false;
}

void MainWindow::TournamentChanging() {
    // The page records what it is showing before the tournament changes under it.
    if (page_)
        page_->SaveViewState();
}

void MainWindow::TournamentChanged(const ChangeNotice& notice) {
    if (page_)
        page_->NoticeArrived(notice);
    // The intervals and the security options are the tournament's own fields.
    if (notice.Type == ChangeNotice::Object::Tournament) {
        ApplyTimers();
        // A sharing passphrase of its own makes a copy of a server's tournament this desk's to share.
        showSharingState();
    }
    UpdateActions();
}

// Decides how much to reset, depending on whether a different tournament came in or the same one
// changed whole.
void MainWindow::TournamentReplaced(ReplaceReason reason) {
    // Another tournament starts its intervals afresh; an undo or a schedule is the same tournament, and
    // restarting its auto-save there would put the save off for as long as the organiser keeps working.
    const bool another = reason == ReplaceReason::New || reason == ReplaceReason::Opened;
    applyTimers(another);
    // Only a different file needs its lock taken or released.
    if (another)
        followFileLock();
    setCaption();
    UpdateActions();
    if (another) {
        // Another tournament ends every connection: the clients worked on the one that went. It is this
        // desk's own, not a copy of a server's.
        sharing_->ForgetServer();
        serve();
        // Called again after serve(), because the disconnect and refresh actions depend on the new
        // sharing state.
        UpdateActions();
        showSharingState();
        ResetStatusText();
        // A fresh Tournament page replaces the open one. That is why the page is not told of the
        // replacement on this path.
        ShowTournamentPage();
        return;
    }
    if (page_)
        page_->TournamentReplaced();
}

namespace {

// A running timer is restarted only when its interval changed (or when asked), so that every edit of
// the tournament's other fields does not postpone it.
void ApplyTimer(QTimer& timer, int32_t interval, bool on, bool restart) {
    // A switched-off timer stops whatever it was doing.
    if (!on) {
        timer.stop();
        return;
    }
    // At least 1 ms. For example, a timer running at 60000 that is asked for 60000 again keeps
    // counting, while a change to 30000 restarts it.
    interval = std::max(interval, 1);
    if (restart || !timer.isActive() || timer.interval() != interval)
        timer.start(interval);
}

} // namespace

// Called when the tournament's fields change, so it never restarts a timer whose interval stayed
// the same.
void MainWindow::ApplyTimers() {
    applyTimers(false);
}

void MainWindow::applyTimers(bool restart) {
    const Tournament& t = session_.Current();
    ApplyTimer(tmrAutoSave, t.AutoSaveInterval, t.AutoSaveInterval > 0, restart);
    // Publishing needs both an interval and a folder to write to.
    ApplyTimer(tmrAutoSaveHTML, t.WebUpdateInterval, t.WebUpdateInterval > 0 && !t.WebSaveDirectory.empty(),
               restart);
    // The time-out runs only while TimeOut is above 0. Its length comes from TimeOutMilliseconds.
    ApplyTimer(tmrSecurityTimeOut, t.Security.TimeOutMilliseconds(), t.Security.TimeOut > 0, restart);
    Action("actUseSecurity")->setChecked(t.Security.SecurityOn != 0);
}

// Builds the title from the file name, the sharing state, read-only and unsaved changes. For
// example, a modified read-only "/x/club.tmt" gives "Title - club.tmt (read-only) *". On a server,
// the server's name replaces the file name.
void MainWindow::setCaption() {
    std::string name = CurrentFileName().empty() ? "New" : WithoutDirectory(CurrentFileName());
    if (sharing_ && sharing_->OnServer())
        name = "on the server " + sharing_->ServerName();
    else if (sharing_ && sharing_->HoldsCopy())
        name += " (a copy of the tournament on " + sharing_->ServerName() + ", not shared)";
    if (session_.ReadOnly())
        name += " (read-only)";
    // Changes not yet in the file are marked, as editors mark them.
    if (session_.Modified())
        name += " *";
    setWindowTitle(QString::fromStdString(std::string(Title) + " - " + name));
}

void MainWindow::ModifiedChanged(bool) {
    setCaption();
}

// The first matching case sets the mark. A client not yet on the server counts as connecting, and
// a held copy shows as a warning in red. A server with clients shows their count, so one client
// gives "Sharing with 1 desk". With no mark, the label is hidden.
void MainWindow::showSharingState() {
    setCaption();
    const SharingNode& sharing = *sharing_;
    std::string mark;
    bool warn = false;
    if (sharing.CurrentState() == SharingNode::State::Connecting ||
        (sharing.CurrentState() == SharingNode::State::Client && !sharing.OnServer())) {
        mark = "Connecting to " + sharing.ServerName() + " ...";
    } else if (sharing.OnServer()) {
        mark = "Connected to " + sharing.ServerName();
    } else if (sharing.HoldsCopy()) {
        mark = "Not connected: a copy of the tournament on " + sharing.ServerName();
        warn = true;
    } else if (sharing.ClientCount() > 0) {
        mark = "Sharing with " + std::to_string(sharing.ClientCount()) +
               (sharing.ClientCount() == 1 ? " desk" : " desks");
    }
    sharingMark_->setText(QString::fromStdString(mark));
    sharingMark_->setVisible(!mark.empty());
    sharingMark_->setStyleSheet(warn ? "QLabel { color: white; background: #b3261e; padding: 0 6px; }"
                                     : "QLabel { padding: 0 6px; }");
}

void MainWindow::serverLeft(bool connected, const std::string& reason) {
    UpdateActions();
    showSharingState();
    // connected false means the attempt to join failed, so there is no copy to offer. true means
    // an established connection was lost and this desk keeps a copy.
    if (!connected) {
        dialogs_->ShowMessage("Could not connect to " + sharing_->ServerName() + ":\r\n" + reason + ".");
        return;
    }
    offerToSaveCopy("The connection to the server " + sharing_->ServerName() + " was lost:\r\n" + reason +
                    ".");
}

void MainWindow::offerToSaveCopy(const std::string& why) {
    const std::string question =
        why +
        "\r\n\r\nThis desk now holds a copy of the shared tournament, which the other desks no longer see; "
        "it is served to this machine only. Do you want to save the copy under a new name?";
    // Save As, not Save: the copy gets a name of its own.
    if (dialogs_->AskYesNo(question))
        SaveAs();
    showSharingState();
}

void MainWindow::SetStatusText(const std::string& text) {
    panel0_->setText(QString::fromStdString(text));
}

void MainWindow::ResetStatusText() {
    SetStatusText(std::string(Title) + " " + FileVersionText());
}

void MainWindow::SetProgressText(const std::string& text) {
    panel1_->setText(QString::fromStdString(text));
}

// The question before the open tournament is replaced; false when the person wanted it saved and the
// save did not happen.
bool MainWindow::offerToSave() {
    if (!session_.Modified() || !dialogs_->AskYesNo(SaveFirstQuestion) || SaveTo(CurrentFileName()))
        return true;
    if (!page_)
        ShowTournamentPage();
    return false;
}

bool MainWindow::NewTournament() {
    if (!closePage())
        return false;
    // A file refused at opening is replaced without the question.
    const bool ask =
        !firstShow_ && !session_.Lock().IsLocked() && session_.Current().Security.DiscardWithoutPrompt == 0;
    if (ask && !offerToSave())
        return false;
    session_.NewTournament();
    return true;
}

bool MainWindow::OpenTournament() {
    const auto chosen = dialogs_->ChooseFileToOpen(CurrentFileName());
    if (!chosen || !closePage())
        return false;
    const bool loaded = LoadFile(*chosen, true);
    // The chosen file is added to the recent list whether or not it loaded.
    recent_.Add(*chosen);
    return loaded;
}

bool MainWindow::OpenRecent(size_t index) {
    if (index >= recent_.Entries().size())
        return false;
    // A copy, not a reference into the list that Remove or a later Add may change.
    const std::string name = recent_.Entries()[index];
    if (!FileExists(name)) {
        dialogs_->ShowMessage("The file no longer exists");
        // A file that is gone is dropped from the list before anything closes.
        recent_.Remove(index);
        return false;
    }
    if (!closePage())
        return false;
    return LoadFile(name, true);
}

MainWindow::LockedOpen MainWindow::askAboutLockedFile(const std::string& fileName) {
    // Writable without asking when there is no name, when this window already holds the lock, or
    // when the file does not exist.
    if (fileName.empty() || fileLock_.Holds(fileName) || !FileExists(fileName))
        return LockedOpen::Writable;
    TournamentFileLock probe;
    // The probe's Take reports a holder only when the file is already locked by someone else.
    const auto holder = probe.Take(fileName);
    if (!holder)
        return LockedOpen::Writable;
    const std::string where =
        holder->ThisMachine ? "another window of this machine" : "a window on the machine " + holder->Machine;
    const std::string question =
        "The file " + fileName + " is open in " + where +
        ". Changes saved from two windows overwrite each other.\r\n\r\nOpen it read-only (this window "
        "never saves to it; Save As keeps your changes under another name), or open it anyway?";
    // The answers follow the order of the buttons. Any other answer, such as a closed dialog,
    // cancels.
    switch (dialogs_->AskChoice(question, {"Open Read-Only", "Open Anyway", "Cancel"})) {
    case 0:
        return LockedOpen::ReadOnly;
    case 1:
        return LockedOpen::Writable;
    default:
        return LockedOpen::Cancelled;
    }
}

void MainWindow::followFileLock() {
    const std::string& file = CurrentFileName();
    // With no file, or a read-only one, this window holds no lock.
    if (file.empty() || session_.ReadOnly()) {
        fileLock_.Release();
        return;
    }
    // Opened anyway while another window holds it: this one holds nothing and the other keeps its lock.
    fileLock_.Take(file);
}

bool MainWindow::LoadFile(const std::string& fileName, bool askToSave) {
    if (askToSave && !offerToSave())
        return false;
    // Asked before the page closes and the session opens, so cancelling leaves the current
    // tournament as it is.
    const LockedOpen access = askAboutLockedFile(fileName);
    if (access == LockedOpen::Cancelled) {
        if (!page_)
            ShowTournamentPage();
        return false;
    }
    closePage();
    // A copy: the name may be the session's own, which opening a missing file clears.
    const std::string name = fileName;
    // A read-only open comes from choosing "Open Read-Only".
    const auto result = session_.Open(name, access == LockedOpen::ReadOnly);
    // A file named on the command line (or opened last time) that is gone is said, not silently replaced
    // by an empty tournament.
    if (result == TournamentSession::OpenResult::Missing && !name.empty())
        dialogs_->ShowMessage("The file " + name +
                              " does not exist. A new tournament was started; save it to choose its file.");
    // A damaged file counts as loaded: it opened, and its errors have been shown.
    return result == TournamentSession::OpenResult::Opened ||
           result == TournamentSession::OpenResult::Damaged;
}

bool MainWindow::SaveTo(const std::string& fileName) {
    // A tournament opened read-only keeps changes only under another name.
    if (fileName.empty() || (session_.ReadOnly() && fileName == CurrentFileName()))
        return SaveAs();
    // On failure the title and status stay as they were.
    if (!session_.SaveTo(fileName))
        return false;
    setCaption();
    ResetStatusText();
    return true;
}

bool MainWindow::SaveAs() {
    const auto chosen = dialogs_->ChooseFileToSave(CurrentFileName());
    if (!chosen)
        return false;
    // Refuses a target that another window holds. A lock this window already holds on that file
    // does not count.
    if (!fileLock_.Holds(*chosen) && TournamentFileLock().Take(*chosen)) {
        dialogs_->ShowMessage("The file " + *chosen +
                              " is open in another window. Save the tournament under another name.");
        return false;
    }
    if (!session_.SaveAs(*chosen))
        return false;
    // The lock follows the tournament to its new name.
    followFileLock();
    setCaption();
    recent_.Add(*chosen);
    return true;
}

void MainWindow::SaveTournamentToHTML() {
    // A client publishes too when asked: the organiser chose the folder.
    const auto folder = dialogs_->ChooseDirectory(session_.Current().WebSaveDirectory);
    if (folder)
        session_.PublishSite(*folder);
}

void MainWindow::SaveDrawsToBitmap() {
    const auto folder = dialogs_->ChooseDirectory(session_.Current().WebSaveDirectory);
    if (!folder)
        return;
    // The status and the wait cursor are restored on both the success path and the error path.
    SetProgressText("Saving draws to bitmap");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int written = 0;
    try {
        // PNG: as sharp as a bitmap and a tenth of its size; the command-line tool also writes BMP.
        SaveDrawImages(session_.Current(), *folder, ImageFormat::Png, 100,
                       [&written](const std::string&) { ++written; });
        SetProgressText("Draws saved: " + std::to_string(written) + " pictures.");
    } catch (const std::exception& failure) {
        SetProgressText("");
        QApplication::restoreOverrideCursor();
        dialogs_->ShowMessage(std::string("Error: ") + failure.what());
        ResetStatusText();
        return;
    }
    QApplication::restoreOverrideCursor();
    ResetStatusText();
}

void MainWindow::PrintAllDraws() {
    std::vector<PrintPreviewDialog::DrawKey> draws;
    for (const Event& event : session_.Current().Events) {
        for (const Draw& draw : event.Draws) {
            // Only draws with matches are offered. With none, no preview opens.
            if (!draw.Matches.empty())
                draws.emplace_back(event.EventID, draw.DrawID);
        }
    }
    if (draws.empty())
        return;
    // Print settings changed in the preview are stored as edits, one draw at a time.
    const auto store = [this](PrintPreviewDialog::DrawKey draw, const DrawPrintSettings& settings) {
        DrawPrinting::SetPrintSettings(session_.Current(), draw.first, draw.second, settings,
                                       session_.Edits());
    };
    PrintPreviewDialog preview(session_.Current(), std::move(draws), store, *dialogs_, this);
    preview.exec();
}

void MainWindow::ImportPlayerCsvFile() {
    // Starts the file dialog in the tournament file's folder. With no file name yet, no starting
    // folder is given.
    const std::string folder = std::filesystem::path(session_.FileName()).parent_path().string();
    const auto file =
        dialogs_->ChooseFileOfTypeToOpen("Import Players CSV File", "Comma Seperated Value (*.CSV *.csv)",
                                         folder.empty() ? std::vector<std::string>{} : std::vector{folder});
    if (!file)
        return;
    PlayerCsvFile::Contents contents;
    try {
        contents = PlayerCsvFile::ReadContents(*file);
    } catch (const Error& e) {
        // A file that cannot be split whole (a quote never closed, no separator that fits) changes nothing.
        dialogs_->ShowMessage(PlayerImport::CsvErrorText + std::string(e.what()));
        return;
    }
    // The confirmation dialog may change the date order before the import uses it.
    DateOrder order = UserDateOrder();
    if (!dialogs_->ConfirmPlayerCsvImport(contents, order))
        return;
    const auto result =
        PlayerImport::ImportCsv(session_.Current(), contents.Records, order, session_.Edits());
    // The count is reported only when the import returns a result.
    if (result)
        SetProgressText("Players imported: " + std::to_string(result->Imported));
}

void MainWindow::ImportPlayerRegistration() {
    const std::unique_ptr<PlayerRegistration> registration =
        dialogs_->TakePlayerRegistration(session_.Current());
    // Nothing more happens when no registration was taken or none was finished.
    if (!registration || registration->Finish(session_.Edits()) == 0)
        return;
    // What the web form sent beyond what a player keeps is told once the player is in.
    if (const auto& corrections = registration->Corrections(); !corrections.empty()) {
        std::string text = "The registration was taken in with these corrections:";
        for (const std::string& line : corrections)
            text += "\n" + line;
        session_.Edits().ShowMessage(text);
    }
}

void MainWindow::EmailAllPlayers() {
    dialogs_->EmailPlayers(session_.Current(), 0);
}

void MainWindow::serve() {
    sharing_->ServeTournament(serverPort_, sharingAddress_);
    // The hint is shown only when the server started and is limited to this machine.
    if (sharing_->LoopbackOnly() && sharing_->CurrentState() == SharingNode::State::Serving)
        SetProgressText(
            "KVT server started port(" + std::to_string(sharing_->Port()) +
            ") for this machine only: set a sharing passphrase on the Tournament page to share with "
            "other machines");
}

void MainWindow::SetServerPort(int port) {
    // The same port changes nothing.
    if (port == serverPort_)
        return;
    serverPort_ = port;
    // A server that could not start on the old port (taken by another program) starts on the new one.
    const SharingNode::State state = sharing_->CurrentState();
    // A desk that is connecting or working as a client keeps its connection. The new port is used
    // the next time it serves.
    if (state == SharingNode::State::Serving || state == SharingNode::State::Stopped)
        serve();
}

void MainWindow::ConnectToMachine() {
    // A refusal stops the connection before any question is asked.
    if (const std::optional<std::string> refusal = sharing_->ConnectRefusal()) {
        dialogs_->ShowMessage(*refusal);
        return;
    }
    // Only a held copy with changes made since leaving the server leads to the save question.
    if (sharing_->HoldsCopy() && sharing_->ChangedSinceLeaving()) {
        const auto answer = dialogs_->AskYesNoCancel(
            "Connecting replaces this desk's tournament with the server's: the changes made here since the "
            "desk left the server will be replaced. Do you want to save them as a copy first?");
        // Cancel, or a Save As that did not happen, stops the connection.
        if (answer == WindowDialogs::Answer::Cancel || (answer == WindowDialogs::Answer::Yes && !SaveAs()))
            return;
    }
    const auto target = dialogs_->AskConnectTarget();
    if (!target)
        return;
    const std::optional<std::string> refusal = sharing_->Connect(
        target->Address, target->Port,
        target->Passphrase.empty() ? std::nullopt : std::optional<std::string>(target->Passphrase));
    if (refusal)
        dialogs_->ShowMessage(*refusal);
    UpdateActions();
    showSharingState();
}

void MainWindow::Disconnect() {
    // Read before Disconnect, which changes both.
    const bool onServer = sharing_->OnServer();
    const std::string server = sharing_->ServerName();
    sharing_->Disconnect();
    UpdateActions();
    showSharingState();
    if (onServer)
        offerToSaveCopy("This desk has left the server " + server + ".");
}

void MainWindow::ForceClientsToRefresh() {
    // Only the serving desk's tournament may stand for everyone's.
    sharing_->ForceRefresh();
}

void MainWindow::TypingFinished() {
    sharing_->SendTyped();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (page_)
        page_->FinishTyping();
    // The page stays on screen while the question is asked; it goes with the window.
    if (session_.Lock().IsLocked() || (page_ && !page_->CloseQuery())) {
        event->ignore();
        return;
    }
    // Asked only when there is something to lose, so that the answer is never learnt by rote.
    const auto answer =
        session_.Modified()
            ? dialogs_->AskYesNoCancel("Do you want to save the current file before quitting?")
            : WindowDialogs::Answer::No;
    if (answer == WindowDialogs::Answer::Cancel) {
        event->ignore();
        return;
    }
    // A failed save keeps the window open. A page is opened to replace the one CloseQuery may have
    // cleared.
    if (answer == WindowDialogs::Answer::Yes && !SaveTo(CurrentFileName())) {
        if (!page_)
            ShowTournamentPage();
        event->ignore();
        return;
    }
    // The timers stop before the settings are written, so no auto-save or publish starts while the
    // window closes.
    tmrAutoSave.stop();
    tmrAutoSaveHTML.stop();
    writeSettings();
    event->accept();
}

void MainWindow::UpdateActions() {
    const bool shared = sharing_ && sharing_->Shared();
    // The caption and state depend on whether the tournament is shared.
    const UndoStack::ActionState state = session_.Undo().UndoActionState(shared);
    QAction* undo = Action("actUndoLastAction");
    undo->setText(QString::fromStdString(state.Caption));
    undo->setEnabled(state.Enabled && !session_.Lock().IsLocked());
    // During construction the sharing actions are skipped if sharing_ does not exist yet.
    if (!sharing_)
        return;
    const bool locked = session_.Lock().IsLocked();
    Action("actDisconnect")->setEnabled(!locked && shared);
    // Refreshing clients only makes sense on a serving desk with at least one client.
    Action("actForceUpdate")
        ->setEnabled(!locked && sharing_->CurrentState() == SharingNode::State::Serving &&
                     sharing_->ClientCount() > 0);
}

void MainWindow::UndoLastAction() {
    session_.UndoLastAction();
}

void MainWindow::SecurityOptions() {
    Security& security = session_.Current().Security;
    // With a password set, it must be given before the options open.
    if (security.HasPassword() && security.AskForPassword(*dialogs_) != Security::PasswordAnswer::Given)
        return;
    if (!dialogs_->EditSecurity(security))
        return;
    // Pages and peers learn that the tournament's own fields changed.
    session_.Notify(ChangeNotice::TournamentChanged(false));
    // The time-out counts from when the options were applied.
    applyTimers(true);
}

void MainWindow::ToggleUseSecurity() {
    Security& security = session_.Current().Security;
    QAction* item = Action("actUseSecurity");
    // Only switching security off asks for the password. Switching it on never does.
    if (security.SecurityOn != 0 && security.HasPassword() &&
        security.AskForPassword(*dialogs_) != Security::PasswordAnswer::Given) {
        // The click has already toggled the check mark, so it is set back to on.
        item->setChecked(true);
        return;
    }
    security.SecurityOn = security.SecurityOn != 0 ? 0 : 1;
    item->setChecked(security.SecurityOn != 0);
    session_.Notify(ChangeNotice::TournamentChanged(false));
}

void MainWindow::LockDownSystem() {
    QAction* item = Action("actLockDown");
    // The click toggled the mark. It shows the actual lock state until setLocked confirms a new
    // one.
    item->setChecked(session_.Lock().IsLocked());
    const auto password =
        dialogs_->AskPassword("Please enter the lock down password", "Please enter the lock down password.");
    if (!password)
        return;
    const auto confirmation = dialogs_->AskPassword("Please confirm the lock down password",
                                                    "Please confirm the lock down password.");
    if (!confirmation)
        return;
    // Two different entries lock nothing.
    if (*confirmation != *password) {
        dialogs_->ShowMessage("Passwords do not match please try lock down again.");
        return;
    }
    session_.Lock().Lock(*password);
    setLocked(true);
}

void MainWindow::UnlockSystem() {
    LockDown& lockDown = session_.Lock();
    if (!lockDown.IsLocked())
        return;
    const auto typed = dialogs_->AskPassword("Please enter the password", "Please enter the password");
    // A cancelled entry and a wrong password get the same message.
    if (!typed || !lockDown.Unlock(*typed)) {
        dialogs_->ShowMessage("Sorry that password is incorrect");
        return;
    }
    setLocked(false);
}

void MainWindow::setLocked(bool locked) {
    Action("actLockDown")->setChecked(locked);
    // The menus' shortcuts must not reach past the lock either, so their commands are disabled too.
    for (QMenu* menu : {mnuFile, mnuTournament, mnuHelp}) {
        menu->menuAction()->setVisible(!locked);
        for (QAction* action : menu->actions())
            action->setEnabled(!locked);
    }
    tbMain->setVisible(!locked);
    Action("actUnlock")->setVisible(locked);
    // The open page becomes read-only while locked and editable again after unlocking.
    if (page_)
        page_->SetReadOnly(locked);
    if (locked) {
        // Locked, the window keeps its current size. Unlocking lifts both limits.
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    UpdateActions();
}

} // namespace mw
