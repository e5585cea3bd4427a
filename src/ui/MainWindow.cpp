#include "ui/MainWindow.h"

#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "presentation/DrawTemplateFile.h"
#include "publishing/WebSite.h"
#include "scheduling/AutoScheduler.h"
#include "ui/MainSettings.h"
#include "ui/ModalDialogs.h"
#include "ui/TournamentPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <filesystem>

namespace mw {

namespace {

constexpr const char* SaveFirstQuestion = "Do you want to save the current file first?";

bool FileExists(const std::string& name) {
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

std::string WithoutDirectory(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

// Where the increment-filename save puts its counter: before ".kvt", else before the first ".", both
// looked for in the file's own name only (a dot in a folder name is no extension); npos for neither.
size_t IncrementPosition(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t extension = fileName.find(".kvt", nameStart);
    return extension != std::string::npos ? extension : fileName.find('.', nameStart);
}

// The first free NAME.damaged.kvt, NAME.damaged2.kvt, ... beside the file: an earlier copy is never
// replaced.
std::string DamagedCopyName(const std::string& fileName) {
    std::string stem = fileName;
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".kvt") == 0)
        stem.resize(stem.size() - 4);
    std::string candidate = stem + ".damaged.kvt";
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = stem + ".damaged" + std::to_string(n) + ".kvt";
    return candidate;
}

// The matches of the events' draws, or only those with a court.
int CountMatches(const Tournament& tournament, bool scheduledOnly) {
    int count = 0;
    for (const Event& event : tournament.Events)
        for (const Draw& draw : event.Draws)
            for (const Match& match : draw.Matches)
                count += !scheduledOnly || match.CourtID != 0 ? 1 : 0;
    return count;
}

} // namespace

// The tabs in order: each opens its page after the page's right has been checked.
const std::vector<MainWindow::PageEntry>& MainWindow::Pages() {
    static const std::vector<PageEntry> pages = {
        {"T&ournament", &Security::TournamentTab,
         [](MainWindow* main, Tournament& t, QWidget* parent) -> PageBase* {
             return new TournamentPage(main, t, parent);
         }},
    };
    return pages;
}

// Generation's questions go to the window's dialogs, its undo points to the window's stack.
class MainWindow::GenerationDialogs : public GenerationPrompts {
public:
    explicit GenerationDialogs(MainWindow& main) : main_(main) {}
    bool Confirm(const std::string& question) override { return main_.Dialogs().AskYesNo(question); }
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override {
        return main_.Dialogs().AskWithCheck(question, dontShowAgain);
    }
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override {
        main_.Dialogs().WarnWithCheck(text, dontShowAgain);
    }
    void ShowMessage(const std::string& text) override { main_.Dialogs().ShowMessage(text); }
    bool RankTeams(Event& event) override { return main_.Dialogs().RankTeams(event); }
    void PushUndo(const std::string& caption) override { main_.PushUndo(caption); }
    void SetStatusText(const std::string& text) override { main_.SetStatusText(text); }
    void ResetStatusText() override { main_.ResetStatusText(); }

private:
    MainWindow& main_;
};

MainWindow::MainWindow(std::unique_ptr<WindowDialogs> dialogs)
    : dialogs_(std::move(dialogs)), tournament_(std::make_unique<Tournament>()),
      generationDialogs_(std::make_unique<GenerationDialogs>(*this)) {
    if (!dialogs_)
        dialogs_ = std::make_unique<ModalDialogs>(this);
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
    for (const PageEntry& entry : Pages())
        tbMain->addTab(entry.Caption);
    layout->addWidget(tbMain);
    auto* pageHost = new QWidget(central);
    pageHost->setObjectName("pageHost");
    pageLayout_ = new QVBoxLayout(pageHost);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageHost, 1);
    setCentralWidget(central);
    connect(tbMain, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            ShowPage(static_cast<size_t>(index));
    });

    buildMenus();
    buildStatusBar();

    tmrAutoSave.setInterval(100000);
    connect(&tmrAutoSave, &QTimer::timeout, this, &MainWindow::AutoSave);
    connect(&tmrAutoSaveHTML, &QTimer::timeout, this, &MainWindow::AutoSaveHTML);
    connect(&tmrSecurityTimeOut, &QTimer::timeout, this, &MainWindow::SecurityTimedOut);
    applySettings();
    ResetStatusText();
    UpdateActions();
}

MainWindow::~MainWindow() = default;

std::string MainWindow::FileVersionText() {
#ifdef MW_VERSION
    return MW_VERSION;
#else
    return "none";
#endif
}

QAction* MainWindow::addAction(QMenu* menu, const char* name, const QString& caption,
                               const QKeySequence& shortcut, const std::function<void()>& handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QAction* MainWindow::Action(const char* name) const {
    return findChild<QAction*>(name);
}

void MainWindow::buildMenus() {
    mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    addAction(mnuFile, "actNewTour", "&New", QKeySequence("Ctrl+N"), [this] { NewTournament(); });
    addAction(mnuFile, "actOpenTour", "&Open", QKeySequence("Ctrl+O"), [this] { OpenTournament(); });
    mnuFile->addSeparator();
    addAction(mnuFile, "actSaveTour", "&Save", QKeySequence("Ctrl+S"), [this] { SaveTo(currentFileName_); });
    addAction(mnuFile, "actSaveAs", "Save &As", {}, [this] { SaveAs(); });
    addAction(mnuFile, "actSaveTournamentToHTML", "Save Tournament To &HTML", {},
              [this] { SaveTournamentToHTML(); });
    mnuiRecentBlank = mnuFile->addSeparator();
    for (size_t i = 0; i < mnuiRecent.size(); ++i) {
        const std::string name = "mnuiRecent" + std::to_string(i + 1);
        mnuiRecent[i] = addAction(mnuFile, name.c_str(), {}, {}, [this, i] { OpenRecent(i); });
    }
    mnuFile->addSeparator();
    addAction(mnuFile, "actExit", "E&xit", {}, [this] { close(); });

    mnuTournament = menuBar()->addMenu("&Tournament");
    mnuTournament->setObjectName("mnuTournament");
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
    addAction(mnuTournament, "actTourInfo", "&Tournament", QKeySequence("Ctrl+T"),
              [this] { ShowTournamentPage(); });
    mnuTournament->addSeparator();
    addAction(mnuTournament, "actGenerateEvents", "&Generate All Draws", QKeySequence("Ctrl+Alt+G"),
              [this] { GenerateAllDraws(); });
    addAction(mnuTournament, "actDoAutoSchedule", "Generate Schedule", {}, [this] { GenerateSchedule(); });
    addAction(mnuTournament, "actRenumberMatches", "Renumber &Matches", {}, [this] { RenumberMatches(); });

    mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    addAction(mnuHelp, "actHelp", "&Help", QKeySequence(Qt::Key_F1),
              [this] { dialogs_->OpenHelp("Welcome"); });
    addAction(mnuHelp, "actAbout", "&About", {}, [this] { dialogs_->ShowAbout(FileVersionText()); });

    QAction* unlock = menuBar()->addAction("Unlock System");
    unlock->setObjectName("actUnlock");
    unlock->setVisible(false);
    connect(unlock, &QAction::triggered, this, &MainWindow::UnlockSystem);

    for (QMenu* menu : {mnuFile, mnuTournament, mnuHelp})
        connect(menu, &QMenu::aboutToShow, this, [this] {
            rebuildRecentMenu();
            UpdateActions();
        });
    rebuildRecentMenu();
}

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
    currentFileName_ = settings.LastTournamentOpen;
    // Added from the last to the first through the insert-at-top rule, so the list comes back in the
    // order it was saved.
    for (auto name = settings.RecentFiles.rbegin(); name != settings.RecentFiles.rend(); ++name)
        recent_.Add(*name);
    if (settings.WindowState == MainSettings::WindowStateMaximized) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    move(settings.Left, settings.Top);
    resize(settings.Width, settings.Height);
}

void MainWindow::writeSettings() {
    MainSettings settings;
    if (!currentFileName_.empty())
        settings.LastTournamentOpen = currentFileName_;
    settings.RecentFiles = recent_.Entries();
    settings.WindowState = isMaximized() ? MainSettings::WindowStateMaximized : isMinimized() ? 1 : 0;
    settings.Top = y();
    settings.Left = x();
    settings.Width = width();
    settings.Height = height();
    settings.Write();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShow_)
        QTimer::singleShot(0, this, &MainWindow::OpenAtStart);
}

void MainWindow::OpenAtStart() {
    if (!firstShow_)
        return;
    // The splash goes before the first file opens, so that it never hides a password or error dialog.
    emit FirstShown();
    LoadFile(currentFileName_, false);
    firstShow_ = false;
}

bool MainWindow::closePage() {
    if (!page_)
        return true;
    if (!page_->CloseQuery()) {
        page_->show();
        return false;
    }
    delete page_.data();
    return true;
}

bool MainWindow::ShowTournamentPage() {
    return ShowPage(0);
}

bool MainWindow::ShowPage(size_t index) {
    if (index >= Pages().size() || !closePage())
        return false;
    const PageEntry& entry = Pages()[index];
    tbMain->setCurrentIndex(static_cast<int>(index));
    if (!CheckRight(entry.Right))
        return false;
    try {
        PageBase* page = entry.Create(this, *tournament_, pageLayout_->parentWidget());
        pageLayout_->addWidget(page);
        page->show();
        page_ = page;
    } catch (const std::exception& failure) {
        dialogs_->ShowMessage(std::string("Error: ") + failure.what());
        return false;
    }
    return true;
}

void MainWindow::replaceTournament(std::unique_ptr<Tournament> tournament) {
    tournament_ = std::move(tournament);
    if (page_)
        page_->SetTournament(*tournament_);
}

void MainWindow::ApplyTimers() {
    const Tournament& t = *tournament_;
    tmrAutoSave.setInterval(std::max(t.AutoSaveInterval, 1));
    if (t.AutoSaveInterval > 0)
        tmrAutoSave.start();
    else
        tmrAutoSave.stop();
    tmrAutoSaveHTML.setInterval(std::max(t.WebUpdateInterval, 1));
    if (t.WebUpdateInterval > 0 && !t.WebSaveDirectory.empty())
        tmrAutoSaveHTML.start();
    else
        tmrAutoSaveHTML.stop();
    tmrSecurityTimeOut.stop();
    tmrSecurityTimeOut.setInterval(std::max(t.Security.TimeOutMilliseconds(), 1));
    if (t.Security.TimeOut > 0)
        tmrSecurityTimeOut.start();
    Action("actUseSecurity")->setChecked(t.Security.SecurityOn != 0);
}

void MainWindow::setCaption() {
    const std::string name = currentFileName_.empty() ? "New" : WithoutDirectory(currentFileName_);
    setWindowTitle(QString::fromStdString(std::string(Title) + " - " + name));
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

void MainWindow::startNewTournament() {
    replaceTournament(std::make_unique<Tournament>());
    currentFileName_.clear();
    damagedFile_.clear();
    ShowTournamentPage();
    setWindowTitle(QString(Title) + " - New");
    ApplyTimers();
    undo_.Clear();
    UpdateActions();
}

bool MainWindow::NewTournament() {
    if (!closePage())
        return false;
    const bool ask = !firstShow_ && !lockDown_.IsLocked() && tournament_->Security.DiscardWithoutPrompt == 0;
    if (ask && dialogs_->AskYesNo(SaveFirstQuestion) && !SaveTo(currentFileName_)) {
        ShowTournamentPage();
        return false;
    }
    startNewTournament();
    return true;
}

bool MainWindow::OpenTournament() {
    const auto chosen = dialogs_->ChooseFileToOpen(currentFileName_);
    if (!chosen || !closePage())
        return false;
    const bool loaded = LoadFile(*chosen, true);
    recent_.Add(*chosen);
    return loaded;
}

bool MainWindow::OpenRecent(size_t index) {
    if (index >= recent_.Entries().size())
        return false;
    const std::string name = recent_.Entries()[index];
    if (!FileExists(name)) {
        dialogs_->ShowMessage("The file no longer exists");
        recent_.Remove(index);
        return false;
    }
    if (!closePage())
        return false;
    return LoadFile(name, true);
}

bool MainWindow::LoadFile(const std::string& fileName, bool askToSave) {
    if (askToSave && dialogs_->AskYesNo(SaveFirstQuestion) && !SaveTo(currentFileName_)) {
        if (!page_)
            ShowTournamentPage();
        return false;
    }
    if (!FileExists(fileName)) {
        closePage();
        startNewTournament();
        return false;
    }
    closePage();
    currentFileName_ = fileName;
    damagedFile_.clear();
    auto loaded = std::make_unique<Tournament>();
    loaded->FileName = fileName;
    bool fileDamaged = false;
    {
        const auto progress = dialogs_->ShowProgress("Loading", 6, false);
        try {
            LoadFromFile(*loaded, fileName, progress.get());
        } catch (const std::exception&) {
            fileDamaged = true;
        }
        if (!fileDamaged) {
            try {
                progress->SetStatus("Loading draw placement template");
                LoadPlacementTemplate(*loaded);
            } catch (const std::exception&) {
                // The message is in LoadErrors; the default layout stays in use.
            }
        }
    }
    if (fileDamaged)
        damagedFile_ = fileName;
    if (!loaded->LoadErrors.empty()) {
        const std::string note = fileDamaged ? "The original file will be kept as " +
                                                   WithoutDirectory(DamagedCopyName(fileName)) +
                                                   " before it is first saved over."
                                             : std::string();
        dialogs_->ShowLoadErrors(loaded->LoadErrors, note);
    }
    replaceTournament(std::move(loaded));
    Security& security = tournament_->Security;
    if (security.PassOnLoad != 0 && !security.CheckPassword(lockDown_, *dialogs_)) {
        security.DiscardWithoutPrompt = 1;
        startNewTournament();
        return false;
    }
    ApplyTimers();
    ShowTournamentPage();
    setCaption();
    ResetStatusText();
    undo_.Clear();
    UpdateActions();
    return true;
}

bool MainWindow::keepDamagedOriginal(const std::string& fileName) {
    if (damagedFile_.empty() || fileName != damagedFile_ || !FileExists(fileName))
        return true;
    const std::string copy = DamagedCopyName(fileName);
    std::error_code error;
    if (!std::filesystem::copy_file(fileName, copy, std::filesystem::copy_options::none, error)) {
        dialogs_->ShowMessage("Error: The damaged original could not be kept as " + copy +
                              ", so it was not saved over.");
        return false;
    }
    damagedFile_.clear();
    return true;
}

bool MainWindow::saveFile(const std::string& fileName, bool showProgress) {
    if (!keepDamagedOriginal(fileName))
        return false;
    try {
        std::unique_ptr<Progress> progress;
        if (showProgress)
            progress = dialogs_->ShowProgress("Saving", 5, false);
        mw::SaveToFile(*tournament_, fileName, progress.get());
    } catch (const std::exception& failure) {
        SetProgressText("");
        dialogs_->ShowMessage(std::string("Error: ") + failure.what());
        return false;
    }
    SetProgressText("");
    return true;
}

bool MainWindow::SaveTo(const std::string& fileName) {
    SetProgressText("Saving tournament files...");
    if (fileName.empty()) {
        SetProgressText("");
        return SaveAs();
    }
    if (!saveFile(fileName, !silentSave_))
        return false;
    setCaption();
    ResetStatusText();
    return true;
}

bool MainWindow::SaveAs() {
    const auto chosen = dialogs_->ChooseFileToSave(currentFileName_);
    if (!chosen || !saveFile(*chosen, true))
        return false;
    currentFileName_ = *chosen;
    tournament_->FileName = *chosen;
    setCaption();
    recent_.Add(*chosen);
    return true;
}

void MainWindow::AutoSave() {
    // A workstation connected to another as a client would never save here; sharing comes later. The
    // timer also fires inside the dialogs of a running operation: a half-generated tournament is not
    // saved, the next tick saves the finished one.
    if (currentFileName_.empty() || operationRunning_)
        return;
    silentSave_ = true;
    Tournament& t = *tournament_;
    const size_t position = IncrementPosition(currentFileName_);
    if (t.IncrementFilename && position != std::string::npos) {
        for (;;) {
            const std::string candidate =
                currentFileName_.substr(0, position) + std::to_string(t.SaveCounter) + ".kvt";
            ++t.SaveCounter;
            if (!std::filesystem::exists(candidate)) {
                SaveTo(candidate);
                break;
            }
        }
    }
    SaveTo(currentFileName_);
    silentSave_ = false;
}

bool MainWindow::writeSite(const std::string& folder) {
    const auto progress = dialogs_->ShowProgress("Saving html files to local directory", 1, true);
    WebSite site(*tournament_, *progress, [this](const std::string& line) { SetStatusText(line); });
    try {
        site.SaveSiteToDirectory(folder);
    } catch (const std::exception& failure) {
        ResetStatusText();
        dialogs_->ShowMessage(failure.what());
        return false;
    }
    ResetStatusText();
    return true;
}

void MainWindow::SaveTournamentToHTML() {
    // Only the serving workstation publishes; a client of another one never would (sharing comes later).
    const auto folder = dialogs_->ChooseDirectory(tournament_->WebSaveDirectory);
    if (folder)
        writeSite(*folder);
}

void MainWindow::AutoSaveHTML() {
    const Tournament& t = *tournament_;
    if (operationRunning_ || t.WebSaveDirectory.empty())
        return;
    const QScopedValueRollback running(operationRunning_, true);
    writeSite(t.WebSaveDirectory);
    if (t.FTPAddress.empty())
        return;
    const auto progress = dialogs_->ShowProgress("Saving html files to ftp", 1, true);
    WebSite site(*tournament_, *progress, [this](const std::string& line) { SetStatusText(line); });
    try {
        site.SendSiteByFTP([this](const std::string& warning) { dialogs_->ShowMessage(warning); });
    } catch (const std::exception& failure) {
        dialogs_->ShowMessage(failure.what());
    }
    ResetStatusText();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The page stays on screen while the question is asked; it goes with the window.
    if (lockDown_.IsLocked() || (page_ && !page_->CloseQuery())) {
        event->ignore();
        return;
    }
    const auto answer = dialogs_->AskYesNoCancel("Do you want to save the current file before quitting?");
    if (answer == WindowDialogs::Answer::Cancel) {
        event->ignore();
        return;
    }
    if (answer == WindowDialogs::Answer::Yes && !SaveTo(currentFileName_)) {
        ShowTournamentPage();
        event->ignore();
        return;
    }
    tmrAutoSave.stop();
    tmrAutoSaveHTML.stop();
    writeSettings();
    event->accept();
}

void MainWindow::SecurityTimedOut() {
    tournament_->Security.PasswordTimedOut(lockDown_);
}

bool MainWindow::CheckPassword() {
    return tournament_->Security.CheckPassword(lockDown_, *dialogs_);
}

bool MainWindow::CheckRight(int32_t Security::*right) {
    return tournament_->Security.CheckRight(right, lockDown_, *dialogs_);
}

void MainWindow::PushUndo(const std::string& label) {
    undo_.PushUndo(label, *tournament_);
    UpdateActions();
}

void MainWindow::UpdateActions() {
    // Nobody shares the tournament until the network arrives.
    const UndoStack::ActionState state = undo_.UndoActionState(false);
    QAction* undo = Action("actUndoLastAction");
    undo->setText(QString::fromStdString(state.Caption));
    undo->setEnabled(state.Enabled && !lockDown_.IsLocked());
}

void MainWindow::UndoLastAction() {
    if (undo_.empty())
        return;
    if (page_)
        page_->SaveViewState();
    replaceTournament(undo_.UndoLastAction());
    ApplyTimers();
    if (page_)
        page_->RefreshView();
    UpdateActions();
}

void MainWindow::GenerateAllDraws() {
    if (!CheckRight(&Security::GenerateDraws))
        return;
    Tournament& t = *tournament_;
    if (t.TemplateTable.empty()) {
        try {
            LoadGenerateTemplate(t);
        } catch (const std::exception& failure) {
            dialogs_->ShowMessage(failure.what());
            return;
        }
    }
    if (page_)
        page_->SaveViewState();
    const QScopedValueRollback running(operationRunning_, true);
    // The generator records its own undo point ("Generate Tournament") once the template is valid.
    EventGenerator generator(t, *generationDialogs_, partnerMemory_);
    if (generator.GenerateAllEvents())
        SetProgressText("Draws generated: " + std::to_string(CountMatches(t, false)) + " matches.");
    if (page_)
        page_->RefreshView();
    UpdateActions();
}

void MainWindow::GenerateSchedule() {
    if (!CheckRight(&Security::GenerateSchedule))
        return;
    if (page_)
        page_->SaveViewState();
    PushUndo("Auto Schedule");
    const QScopedValueRollback running(operationRunning_, true);
    try {
        const auto progress = dialogs_->ShowProgress("Auto Schedule", 1, true);
        replaceTournament(AutoScheduleCopy(*tournament_, *progress));
        SetProgressText("Schedule generated: " + std::to_string(CountMatches(*tournament_, true)) +
                        " matches on courts.");
    } catch (const std::exception& failure) {
        dialogs_->ShowMessage(std::string("Could not generate schedule:\r\n") + failure.what() +
                              "\r\n\r\nIf the problem persist please contact support.");
        UndoLastAction();
        return;
    }
    if (page_)
        page_->RefreshView();
    UpdateActions();
}

void MainWindow::RenumberMatches() {
    if (page_)
        page_->SaveViewState();
    EventGenerator::RenumberMatches(*tournament_);
    if (page_)
        page_->RefreshView();
}

void MainWindow::SecurityOptions() {
    Security& security = tournament_->Security;
    if (security.HasPassword()) {
        const auto typed = dialogs_->AskPassword("Please enter the password", "Please enter the password");
        if (!typed || !security.PasswordMatches(*typed)) {
            dialogs_->ShowMessage("Sorry that password is incorrect");
            return;
        }
    }
    if (dialogs_->EditSecurity(security))
        ApplyTimers();
}

void MainWindow::ToggleUseSecurity() {
    Security& security = tournament_->Security;
    QAction* item = Action("actUseSecurity");
    if (security.SecurityOn != 0 && security.HasPassword()) {
        const auto typed = dialogs_->AskPassword("Please enter the password", "Please enter the password");
        if (!typed || !security.PasswordMatches(*typed)) {
            dialogs_->ShowMessage("Sorry that password is incorrect");
            item->setChecked(true);
            return;
        }
    }
    security.SecurityOn = security.SecurityOn != 0 ? 0 : 1;
    item->setChecked(security.SecurityOn != 0);
}

void MainWindow::LockDownSystem() {
    QAction* item = Action("actLockDown");
    item->setChecked(lockDown_.IsLocked());
    const auto password =
        dialogs_->AskPassword("Please enter the lock down password", "Please enter the lock down password.");
    if (!password)
        return;
    const auto confirmation = dialogs_->AskPassword("Please confirm the lock down password",
                                                    "Please confirm the lock down password.");
    if (!confirmation)
        return;
    if (*confirmation != *password) {
        dialogs_->ShowMessage("Passwords do not match please try lock down again.");
        return;
    }
    lockDown_.Lock(*password);
    setLocked(true);
}

void MainWindow::UnlockSystem() {
    if (!lockDown_.IsLocked())
        return;
    const auto typed = dialogs_->AskPassword("Please enter the password", "Please enter the password");
    if (!typed || !lockDown_.Unlock(*typed)) {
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
    if (locked) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    UpdateActions();
}

} // namespace mw
