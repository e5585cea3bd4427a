#include "GuiTestMain.h"
#include "ScriptedWindowDialogs.h"

#include "commands/TournamentEditing.h"
#include "generation/EventGenerator.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/ChangeNotice.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/TournamentFileLock.h"
#include "ui/TournamentPage.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace mw::test {

namespace {

namespace fs = std::filesystem;

std::string SavedBytes(Tournament& tournament, const TempFolder& folder) {
    const std::string file = folder.File("compare.kvt");
    SaveToFile(tournament, file);
    return ReadFile(file);
}

void WriteTournament(const std::string& file, const std::string& name) {
    Tournament t;
    t.Name = name;
    SaveToFile(t, file);
}

QString SettingsValue(const char* name) {
    QSettings settings("Galewood", "kvt");
    return settings.value(QString("Settings/") + name).toString();
}

int MatchCount(const Tournament& t) {
    int count = 0;
    for (const Event& event : t.Events)
        for (const Draw& draw : event.Draws)
            count += static_cast<int>(draw.Matches.size());
    return count;
}

int ScheduledCount(const Tournament& t) {
    int count = 0;
    for (const Event& event : t.Events)
        for (const Draw& draw : event.Draws)
            for (const Match& match : draw.Matches)
                count += match.CourtID != 0 ? 1 : 0;
    return count;
}

// What the timer does when its interval has passed.
void fire(QTimer& timer) {
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

} // namespace

// The window's flows that can lose a file or refuse wrongly, answered by a script.
class MainWindowTest : public QObject {
    Q_OBJECT

    ScriptedWindowDialogs* dialogs_ = nullptr;
    std::unique_ptr<MainWindow> window_;

    MainWindow& window() {
        if (!window_) {
            auto dialogs = std::make_unique<ScriptedWindowDialogs>();
            dialogs_ = dialogs.get();
            window_ = std::make_unique<MainWindow>(std::move(dialogs));
        }
        return *window_;
    }

    // Opens a copy of the sample tournament at start-up, as a file named on the command line.
    std::string openSampleCopy(const TempFolder& folder) {
        const std::string file = folder.File("sample.kvt");
        WriteFile(file, ReadFile(MW_SAMPLE_FILE));
        window().SetCurrentFileName(file);
        window().OpenAtStart();
        return file;
    }

    // Closes the window answering the quit question, and reports whether it closed.
    // A change made through a page: the session is told of it.
    void change(const std::string& name) {
        window().CurrentTournament().Name = name;
        window().Session().Notify(ChangeNotice::TournamentChanged(false));
    }

    bool closeWindow(WindowDialogs::Answer answer) {
        dialogs_->YesNoCancel.push_back(answer);
        QCloseEvent event;
        QCoreApplication::sendEvent(window_.get(), &event);
        return event.isAccepted();
    }

private slots:
    void init() {
        QSettings("Galewood", "kvt").clear();
        window_.reset();
    }

    void cleanup() {
        if (dialogs_ && !dialogs_->Unexpected.empty())
            QFAIL(("unanswered: " + dialogs_->Unexpected.front()).c_str());
        window_.reset();
        dialogs_ = nullptr;
    }

    void noSettingsGiveTheDefaultsAndANewTournamentWithoutAQuestion() {
        MainWindow& w = window();
        QCOMPARE(w.pos(), QPoint(10, 10));
        QCOMPARE(w.size(), QSize(1180, 720));
        QCOMPARE(w.ServerPort(), 4001);
        w.OpenAtStart();
        QVERIFY(dialogs_->Questions.empty());
        QCOMPARE(w.windowTitle(), QString("Matchwright - New"));
        QVERIFY(dynamic_cast<TournamentPage*>(w.CurrentPage()));
        QVERIFY(w.CurrentFileName().empty());
    }

    // The tab bar changes from the keyboard as well (a tab's mnemonic, the arrow keys): the page follows
    // the tab, in both directions, and never two pages at once.
    void aTabChosenWithoutAClickOpensItsPage() {
        MainWindow& w = window();
        w.OpenAtStart();
        auto* tabs = w.findChild<QTabBar*>("tbMain");
        for (const auto& [tab, page] : {std::pair{2, "frmVenue"},
                                        {5, "frmPlayerAvailability"},
                                        {7, "frmDraw"},
                                        {8, "frmTimeScheduler"},
                                        {9, "frmSchedule"},
                                        {10, "frmCheckIn"},
                                        {0, "frmTourInfo"}}) {
            tabs->setCurrentIndex(tab);
            QCOMPARE(w.CurrentPage()->objectName(), QString(page));
            QCOMPARE(w.findChildren<PageBase*>().size(), qsizetype(1));
        }
        QVERIFY(w.ShowPageNamed("players"));
        QCOMPARE(tabs->currentIndex(), 4);
    }

    // "Venue &Information" and the tab "Check &In" share Alt+I: the page's caption wins; a menu wins over
    // a tab; a tab keeps the keys nothing else uses.
    void anAccessKeyGoesToThePageThenToAMenuThenToATab() {
        MainWindow& w = window();
        w.OpenAtStart();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.ShowPageNamed("venues"));
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(w.Session().Current().Venues.size(), size_t(1));
        QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(w.CurrentPage()->objectName(), QString("frmVenue"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("edtVenueInformation"));
        QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(w.CurrentPage()->objectName(), QString("frmVenue"));
        QVERIFY(w.ShowPageNamed("teams"));
        QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(w.CurrentPage()->objectName(), QString("frmVenue"));
        // "&Tournament" is a menu and "&Teams" a tab: the menu opens, the page stays.
        QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(w.CurrentPage()->objectName(), QString("frmVenue"));
        QVERIFY(w.menuBar()->activeAction());
        QCOMPARE(w.menuBar()->activeAction()->text(), QString("&Tournament"));
    }

    // One picture per draw with matches, named as its published page; a draw without matches has none.
    void allDrawsAreSavedAsPicturesIntoTheChosenFolder() {
        TempFolder folder;
        Tournament t;
        t.Name = "Cup";
        Event& event = t.AddEvent("Open", t.StartDate, 0, 0, Event::MensSingles);
        for (const char* name : {"Ann", "Bea", "Cat", "Dee"})
            event.AddTeam(0, t.AddPlayer(name, "Ray").PlayerID, 0);
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        event.AddDraw("Empty", 1, 1, Draw::KnockOut);
        ScriptedGenerationPrompts prompts;
        MissingPartnerMemory memory;
        t.TemplateTable = {{4, {1, 4, 3, 2}}};
        QVERIFY(EventGenerator(t, prompts, memory).GenerateEvent(event, false));
        event.Draws[1].Matches.Clear();
        const std::string file = folder.File("cup.kvt");
        SaveToFile(t, file);
        MainWindow& w = window();
        w.SetCurrentFileName(file);
        w.OpenAtStart();
        std::filesystem::create_directory(folder.Path() / "pictures");
        dialogs_->Directories.push_back(folder.File("pictures"));
        w.findChild<QAction*>("actSaveDrawsToBitmap")->trigger();
        QVERIFY(std::filesystem::is_regular_file(folder.Path() / "pictures" / "Cup-Open-Main.png"));
        QCOMPARE(ReadFile(folder.Path() / "pictures" / "Cup-Open-Main.png").substr(1, 3), std::string("PNG"));
        QVERIFY(!std::filesystem::exists(folder.Path() / "pictures" / "Cup-Open-Empty.png"));
        QVERIFY(dialogs_->Messages.empty());
    }

    // A file named at start that is not there is said; the window holds a new tournament without a file.
    void aNamedFileThatDoesNotExistIsSaid() {
        TempFolder folder;
        const std::string missing = folder.File("gone.kvt");
        MainWindow& w = window();
        w.SetCurrentFileName(missing);
        w.OpenAtStart();
        QCOMPARE(dialogs_->Messages,
                 std::vector<std::string>{"The file " + missing +
                                          " does not exist. A new tournament was started; "
                                          "save it to choose its file."});
        QVERIFY(w.CurrentFileName().empty());
        QCOMPARE(w.windowTitle(), QString("Matchwright - New"));
    }

    void storedSettingsAreRead() {
        TempFolder folder;
        const std::string last = folder.File("last.kvt");
        WriteTournament(last, "Last Cup");
        std::vector<std::string> files;
        for (int i = 1; i <= 5; ++i) {
            files.push_back(folder.File("cup" + std::to_string(i) + ".kvt"));
            WriteTournament(files.back(), "Cup");
        }
        {
            QSettings settings("Galewood", "kvt");
            settings.beginGroup("Settings");
            settings.setValue("ServerPort", "4100");
            settings.setValue("MainFormWindowState", "2");
            settings.setValue("MainFormLeftPos", "300");
            settings.setValue("LastTournamentOpen", QString::fromStdString(last));
            for (int i = 0; i < 5; ++i)
                settings.setValue(QString("recentfile%1").arg(i + 1), QString::fromStdString(files[i]));
        }
        MainWindow& w = window();
        QCOMPARE(w.ServerPort(), 4100);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QVERIFY(w.pos() != QPoint(300, 10));
        // The saved order comes back as it was written.
        QCOMPARE(w.RecentFiles().Entries(), files);
        w.OpenAtStart();
        QCOMPARE(w.CurrentTournament().Name, std::string("Last Cup"));
        QCOMPARE(w.windowTitle(), QString("Matchwright - last.kvt"));
    }

    void saveAsOpenAndTheCloseQuestion() {
        TempFolder folder;
        const std::string file = folder.File("club.kvt");
        MainWindow& w = window();
        w.OpenAtStart();
        change("Club Open");
        QCOMPARE(w.windowTitle(), QString("Matchwright - New *"));
        // Saving a tournament without a name asks for one; the title then shows nothing left to save.
        dialogs_->FilesToSave.push_back(file);
        QVERIFY(w.SaveTo(w.CurrentFileName()));
        QCOMPARE(w.CurrentFileName(), file);
        QCOMPARE(w.windowTitle(), QString("Matchwright - club.kvt"));
        QCOMPARE(w.RecentFiles().Entries(), std::vector<std::string>{file});

        // Opening asks to save the current file first, when it changed; No leaves the file as it was.
        const std::string other = folder.File("other.kvt");
        WriteTournament(other, "Other Open");
        change("Changed");
        QCOMPARE(w.windowTitle(), QString("Matchwright - club.kvt *"));
        dialogs_->FilesToOpen.push_back(other);
        dialogs_->YesNo.push_back(false);
        QVERIFY(w.OpenTournament());
        QCOMPARE(dialogs_->Questions.back(), std::string("Do you want to save the current file first?"));
        QCOMPARE(w.CurrentTournament().Name, std::string("Other Open"));
        QCOMPARE(w.windowTitle(), QString("Matchwright - other.kvt"));
        Tournament onDisk;
        LoadFromFile(onDisk, file);
        QCOMPARE(onDisk.Name, std::string("Club Open"));

        // Cancel keeps the window open; No closes it and writes the settings.
        change("Other Open, changed");
        QVERIFY(!closeWindow(WindowDialogs::Answer::Cancel));
        QCOMPARE(dialogs_->Questions.back(),
                 std::string("Do you want to save the current file before quitting?"));
        QVERIFY(closeWindow(WindowDialogs::Answer::No));
        QCOMPARE(SettingsValue("LastTournamentOpen").toStdString(), other);
        QCOMPARE(SettingsValue("recentfile1").toStdString(), other);
        QCOMPARE(SettingsValue("recentfile2").toStdString(), file);
        QCOMPARE(SettingsValue("MainFormWidth"), QString("1180"));
    }

    // A key is shown once, on the action it runs: two menu items never show the same key.
    void eachKeyIsShownOnce() {
        MainWindow& w = window();
        std::map<QString, QString> shown;
        for (const QAction* action : w.findChildren<QAction*>()) {
            QStringList keys;
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString();
            if (const qsizetype tab = action->text().indexOf('\t'); tab >= 0)
                keys << QKeySequence(action->text().mid(tab + 1)).toString();
            keys.removeDuplicates();
            for (const QString& key : keys) {
                const auto [where, added] = shown.emplace(key, action->objectName());
                QVERIFY2(added, qPrintable(key + " on " + where->second + " and " + action->objectName()));
            }
        }
        QVERIFY(shown.contains("Ctrl+Alt+A"));
    }

    // Nothing changed since the file was opened or saved: nothing to lose, nothing asked.
    void anUnchangedTournamentClosesWithoutAQuestion() {
        TempFolder folder;
        const std::string file = folder.File("club.kvt");
        WriteFile(file, ReadFile(MW_SAMPLE_FILE));
        MainWindow& w = window();
        dialogs_->FilesToOpen.push_back(file);
        QVERIFY(w.OpenTournament());
        // Looking through every page changes nothing.
        for (const char* page : {"Tournament", "Costs", "Venues", "Events", "Players", "Availability",
                                 "Teams", "Draws", "Auto Schedule", "Schedule", "Check In", "Web Page"}) {
            QVERIFY(w.ShowPageNamed(page));
            QVERIFY2(!w.Session().Modified(), page);
        }
        QCOMPARE(w.windowTitle(), QString("Matchwright - club.kvt"));
        change("Club Open 2027");
        QVERIFY(w.SaveTo(file));
        const size_t asked = dialogs_->Questions.size();
        QVERIFY(closeWindow(WindowDialogs::Answer::Cancel));
        QCOMPARE(dialogs_->Questions.size(), asked);
        dialogs_->YesNoCancel.clear();
    }

    // Another window of this machine has the file open: opening it asks, and read-only never writes it.
    void aFileOpenInAnotherWindowIsSaidAndMayOpenReadOnly() {
        TempFolder folder;
        const std::string file = folder.File("club.kvt");
        WriteFile(file, ReadFile(MW_SAMPLE_FILE));
        const std::string before = ReadFile(file);
        TournamentFileLock other;
        QVERIFY(!other.Take(file));
        MainWindow& w = window();
        w.OpenAtStart();

        dialogs_->FilesToOpen = {file};
        dialogs_->Choices = {"Cancel"};
        QVERIFY(!w.OpenTournament());
        QVERIFY(w.CurrentFileName().empty());
        QVERIFY(w.CurrentPage());
        QVERIFY(dialogs_->Questions.back().find("is open in another window of this machine") !=
                std::string::npos);

        dialogs_->FilesToOpen = {file};
        dialogs_->Choices = {"Open Read-Only"};
        QVERIFY(w.OpenTournament());
        QCOMPARE(w.windowTitle(), QString("Matchwright - club.kvt (read-only)"));
        change("Changed in the second window");
        // Save asks for another name; the held file is refused there too.
        dialogs_->FilesToSave = {file};
        QVERIFY(!w.SaveTo(file));
        QVERIFY(dialogs_->Messages.back().find("is open in another window") != std::string::npos);
        QCOMPARE(ReadFile(file), before);
        const std::string mine = folder.File("mine.kvt");
        dialogs_->FilesToSave = {mine};
        QVERIFY(w.SaveTo(file));
        QCOMPARE(w.windowTitle(), QString("Matchwright - mine.kvt"));
        QVERIFY(TournamentFileLock().Take(mine));

        // Opened anyway, the other window keeps its lock; once it lets go, opening asks nothing.
        dialogs_->FilesToOpen = {file};
        dialogs_->Choices = {"Open Anyway"};
        QVERIFY(w.OpenTournament());
        QCOMPARE(w.windowTitle(), QString("Matchwright - club.kvt"));
        QVERIFY(!TournamentFileLock().Take(mine));
        other.Release();
        const size_t asked = dialogs_->Questions.size();
        dialogs_->FilesToOpen = {file};
        QVERIFY(w.OpenTournament());
        QCOMPARE(dialogs_->Questions.size(), asked);
        QVERIFY(other.Take(file));
    }

    void aFailedSaveKeepsTheWindowOpen() {
        TempFolder folder;
        MainWindow& w = window();
        w.OpenAtStart();
        w.SetCurrentFileName(folder.File("missing-folder/cup.kvt"));
        change("Cup");
        QVERIFY(!closeWindow(WindowDialogs::Answer::Yes));
        QVERIFY(dialogs_->Messages.back().rfind("Error: ", 0) == 0);
        QVERIFY(closeWindow(WindowDialogs::Answer::No));
    }

    void recentFilesFollowTheirRules() {
        TempFolder folder;
        MainWindow& w = window();
        w.OpenAtStart();
        std::vector<std::string> files;
        for (int i = 1; i <= 7; ++i) {
            files.push_back(folder.File("t" + std::to_string(i) + ".kvt"));
            WriteTournament(files.back(), "T" + std::to_string(i));
        }
        for (int i = 0; i < 6; ++i) {
            dialogs_->FilesToOpen.push_back(files[static_cast<size_t>(i)]);
            dialogs_->YesNo.push_back(false);
            QVERIFY(w.OpenTournament());
        }
        const std::vector<std::string> six(files.rbegin() + 1, files.rend());
        QCOMPARE(w.RecentFiles().Entries(), six);
        // Opening a listed file leaves the order alone.
        dialogs_->FilesToOpen.push_back(files[2]);
        dialogs_->YesNo.push_back(false);
        QVERIFY(w.OpenTournament());
        QCOMPARE(w.RecentFiles().Entries(), six);
        // The seventh pushes the oldest out.
        dialogs_->FilesToOpen.push_back(files[6]);
        dialogs_->YesNo.push_back(false);
        QVERIFY(w.OpenTournament());
        QCOMPARE(w.RecentFiles().Entries().front(), files[6]);
        QCOMPARE(w.RecentFiles().Entries().back(), files[1]);
        // A deleted file is removed from the list with a message, and nothing else changes.
        std::filesystem::remove(files[3]);
        QVERIFY(!w.OpenRecent(3));
        QCOMPARE(dialogs_->Messages.back(), std::string("The file no longer exists"));
        QCOMPARE(w.RecentFiles().Entries().size(), size_t(5));
        QCOMPARE(w.CurrentFileName(), files[6]);
        // The recent menu shows the entries that exist.
        emit w.findChild<QMenu*>("mnuFile")->aboutToShow();
        QVERIFY(w.Action("mnuiRecent5")->isVisible());
        QVERIFY(!w.Action("mnuiRecent6")->isVisible());
        // Only four are written on closing.
        QVERIFY(closeWindow(WindowDialogs::Answer::No));
        QCOMPARE(SettingsValue("recentfile4").toStdString(), w.RecentFiles().Entries()[3]);
        QVERIFY(SettingsValue("recentfile5").isEmpty());
    }

    void aProtectedFileGivesThreeTriesThenIsReplacedWithoutAQuestion() {
        TempFolder folder;
        const std::string file = folder.File("locked.kvt");
        {
            Tournament t;
            t.Name = "Protected";
            t.Security.SetPassword("umpire");
            SaveToFile(t, file);
        }
        MainWindow& w = window();
        w.OpenAtStart();
        change("Unsaved");
        dialogs_->FilesToOpen.push_back(file);
        dialogs_->YesNo.push_back(false);
        dialogs_->Passwords = {"wrong", "umpyre", "Umpire"};
        QVERIFY(!w.OpenTournament());
        QCOMPARE(dialogs_->Messages, std::vector<std::string>(3, "Sorry that password is incorrect"));
        QCOMPARE(dialogs_->Questions.size(), size_t(1));
        QCOMPARE(w.CurrentTournament().Name, std::string("New Tournament"));
        // The refused file is not the current file, so nothing can save over it.
        QVERIFY(w.CurrentFileName().empty());

        // The new tournament that took its place holds nothing to save: no question.
        dialogs_->FilesToOpen.push_back(file);
        dialogs_->Passwords = {"wrong", "umpire"};
        QVERIFY(w.OpenTournament());
        QCOMPARE(w.CurrentTournament().Name, std::string("Protected"));
        // Once given, the password is not asked again for a guarded operation.
        w.CurrentTournament().Security.GenerateSchedule = 1;
        QVERIFY(w.Session().CheckRight(&Security::GenerateSchedule));
    }

    void lockDownHidesTheMenusUntilUnlocked() {
        MainWindow& w = window();
        w.OpenAtStart();
        dialogs_->Passwords = {"desk", "dusk"};
        w.LockDownSystem();
        QCOMPARE(dialogs_->Messages.back(),
                 std::string("Passwords do not match please try lock down again."));
        QVERIFY(!w.Session().Lock().IsLocked());

        dialogs_->Passwords = {"desk", "desk"};
        w.LockDownSystem();
        QCOMPARE(dialogs_->PasswordCaptions.back(), std::string("Please confirm the lock down password"));
        QVERIFY(w.Session().Lock().IsLocked());
        QVERIFY(!w.findChild<QMenu*>("mnuFile")->menuAction()->isVisible());
        QVERIFY(!w.Action("actOpenTour")->isEnabled());
        QVERIFY(w.Action("actUnlock")->isVisible());
        QVERIFY(w.findChild<QTabBar*>("tbMain")->isHidden());
        // Closing is refused while locked, and a guarded operation asks even with security off.
        QCloseEvent event;
        QCoreApplication::sendEvent(&w, &event);
        QVERIFY(!event.isAccepted());
        w.CurrentTournament().Security.SecurityOn = 0;
        w.CurrentTournament().Security.GenerateDraws = 1;
        dialogs_->Passwords = {"desk"};
        QVERIFY(!w.Session().CheckRight(&Security::GenerateDraws));

        dialogs_->Passwords = {"wrong"};
        w.UnlockSystem();
        QCOMPARE(dialogs_->Messages.back(), std::string("Sorry that password is incorrect"));
        QVERIFY(w.Session().Lock().IsLocked());
        dialogs_->Passwords = {"desk"};
        w.UnlockSystem();
        QVERIFY(!w.Session().Lock().IsLocked());
        QVERIFY(w.findChild<QMenu*>("mnuFile")->menuAction()->isVisible());
        QVERIFY(w.Action("actOpenTour")->isEnabled());
        QVERIFY(!w.Action("actUnlock")->isVisible());
    }

    void lockDownMakesThePageReadOnlyUntilUnlocked() {
        MainWindow& w = window();
        w.OpenAtStart();
        PageBase* page = w.CurrentPage();
        auto* name = page->findChild<QLineEdit*>("edtName");
        auto* option = page->findChild<QCheckBox*>("chkShowClub");
        auto* undoLevels = page->findChild<QSpinBox*>("edtUndoLevels");
        auto* load = page->findChild<QPushButton*>("btnLoadDrawGenerateTemplate");
        dialogs_->Passwords = {"desk", "desk"};
        w.LockDownSystem();
        QVERIFY(name->isReadOnly());
        QVERIFY(undoLevels->isReadOnly());
        QVERIFY(!option->isEnabled());
        QVERIFY(!load->isEnabled());
        // Typed text reaches nothing while locked.
        const std::string before = w.CurrentTournament().Name;
        QTest::keyClicks(name, "x");
        QCOMPARE(w.CurrentTournament().Name, before);

        dialogs_->Passwords = {"desk"};
        w.UnlockSystem();
        QVERIFY(!name->isReadOnly());
        QVERIFY(!undoLevels->isReadOnly());
        QVERIFY(option->isEnabled());
        QVERIFY(load->isEnabled());
    }

    void securityOptionsTimeOutAndUseSecurity() {
        MainWindow& w = window();
        w.OpenAtStart();
        Security& security = w.CurrentTournament().Security;
        security.SetPassword("referee");
        security.GenerateDraws = 1;

        // The options need the password first; a wrong one changes nothing.
        dialogs_->Passwords = {"guess"};
        w.SecurityOptions();
        QCOMPARE(dialogs_->Messages.back(), std::string("Sorry that password is incorrect"));
        dialogs_->Passwords = {"referee"};
        dialogs_->OnEditSecurity = [](Security& edited) {
            edited.TimeOut = 2;
            return true;
        };
        w.SecurityOptions();
        QCOMPARE(w.SecurityTimeOutTimer().interval(), 120000);
        QVERIFY(w.SecurityTimeOutTimer().isActive());

        // Given once, the password lasts until the time-out empties it.
        const size_t asked = dialogs_->PasswordCaptions.size();
        dialogs_->Passwords = {"referee"};
        QVERIFY(w.Session().CheckRight(&Security::GenerateDraws));
        QVERIFY(w.Session().CheckRight(&Security::GenerateDraws));
        fire(w.SecurityTimeOutTimer());
        dialogs_->Passwords = {"referee"};
        QVERIFY(w.Session().CheckRight(&Security::GenerateDraws));
        QCOMPARE(dialogs_->PasswordCaptions.size(), asked + 2);

        // Switching security off needs the password; a refusal leaves the tick as it was.
        dialogs_->Passwords = {"guess"};
        w.ToggleUseSecurity();
        QCOMPARE(security.SecurityOn, 1);
        QVERIFY(w.Action("actUseSecurity")->isChecked());
        dialogs_->Passwords = {"referee"};
        w.ToggleUseSecurity();
        QCOMPARE(security.SecurityOn, 0);
        QVERIFY(!w.Action("actUseSecurity")->isChecked());
        // Off, nothing asks; switching it back on asks nothing either.
        QVERIFY(w.Session().CheckRight(&Security::GenerateDraws));
        w.ToggleUseSecurity();
        QCOMPARE(security.SecurityOn, 1);
    }

    void pageViewSettingsAreKeptPerFile() {
        TempFolder folder;
        const std::string file = folder.File("club.kvt");
        WriteTournament(file, "Club");
        MainWindow& w = window();
        w.SetCurrentFileName(file);
        w.OpenAtStart();
        PageBase* page = w.CurrentPage();
        page->SetViewSetting("Teams", "EventItemIndex", "3");
        QCOMPARE(page->ViewSetting("Teams", "EventItemIndex"), std::string("3"));
        QSettings settings("Galewood", "kvt");
        QCOMPARE(settings.value("Settings_club.kvt/TeamsFormEventItemIndex").toString(), QString("3"));
        // A tournament without a file keeps none.
        dialogs_->YesNo.push_back(false);
        QVERIFY(w.NewTournament());
        QVERIFY(w.CurrentPage()->ViewSetting("Teams", "EventItemIndex").empty());
    }

    void undoAfterGenerateAndSchedule() {
        TempFolder folder;
        openSampleCopy(folder);
        MainWindow& w = window();
        const std::string before = SavedBytes(w.CurrentTournament(), folder);
        QVERIFY(!w.Action("actUndoLastAction")->isEnabled());

        dialogs_->YesNo.push_back(true);
        w.Action("actGenerateEvents")->trigger();
        QVERIFY(dialogs_->RankedEvents > 0);
        QCOMPARE(w.Action("actUndoLastAction")->text(), QString("Undo (Generate Tournament)"));
        QVERIFY(MatchCount(w.CurrentTournament()) > 0);

        w.Action("actDoAutoSchedule")->trigger();
        QVERIFY(dialogs_->Messages.empty());
        QVERIFY(ScheduledCount(w.CurrentTournament()) > MatchCount(w.CurrentTournament()) / 2);
        QCOMPARE(w.Action("actUndoLastAction")->text(), QString("Undo (Auto Schedule)"));

        // Undoing and scheduling keep the tournament's auto-save running on time, not started afresh.
        QTest::qWait(60);
        w.Action("actUndoLastAction")->trigger();
        QCOMPARE(ScheduledCount(w.CurrentTournament()), 0);
        QVERIFY(w.AutoSaveTimer().remainingTime() < w.AutoSaveTimer().interval() - 50);
        w.Action("actUndoLastAction")->trigger();
        QCOMPARE(SavedBytes(w.CurrentTournament(), folder), before);
        QVERIFY(!w.Action("actUndoLastAction")->isEnabled());
        QCOMPARE(w.Action("actUndoLastAction")->text(), QString("&Undo Scheduling Action"));
        // The page shows the restored tournament.
        QVERIFY(dynamic_cast<TournamentPage*>(w.CurrentPage()));
    }

    void theWebSiteIsWrittenFromTheMenuAndTheTimer() {
        TempFolder folder;
        openSampleCopy(folder);
        MainWindow& w = window();
        const fs::path chosen = folder.Path() / "site";
        dialogs_->Directories = {chosen.string()};
        w.SaveTournamentToHTML();
        QVERIFY(dialogs_->Messages.empty());
        QVERIFY(fs::exists(chosen / "index.html"));
        QVERIFY(fs::exists(chosen / "Galewood Club Championship 2027-Mens Singles-Main Draw.html"));
        // A cancelled folder choice writes nothing.
        dialogs_->Directories = {std::nullopt};
        w.SaveTournamentToHTML();

        // The timer writes into the tournament's web folder, and only when it has one.
        Tournament& t = w.CurrentTournament();
        t.WebUpdateInterval = 60000;
        w.ApplyTimers();
        QVERIFY(!w.AutoSaveHTMLTimer().isActive());
        const fs::path automatic = folder.Path() / "auto";
        t.WebSaveDirectory = automatic.string();
        w.ApplyTimers();
        QVERIFY(w.AutoSaveHTMLTimer().isActive());
        fire(w.AutoSaveHTMLTimer());
        QVERIFY(fs::exists(automatic / "draws.html"));
        QVERIFY(dialogs_->Messages.empty());
    }

    void tournamentPageStoresWhatIsTyped() {
        MainWindow& w = window();
        w.OpenAtStart();
        Tournament& t = w.CurrentTournament();
        t.AddEvent("Open Singles", t.StartDate, 0, 0, 1);
        auto* page = dynamic_cast<TournamentPage*>(w.CurrentPage());
        QVERIFY(page);
        page->RefreshView();
        page->findChild<QComboBox*>("cboRoundCategory")->setCurrentIndex(4);
        page->findChild<QSpinBox*>("edtTimePerMatch")->setValue(75);
        QCOMPARE(t.TimePerMatch[4], 75);
        QCOMPARE(t.Events[0].TimePerMatch[4], 75);
        QCOMPARE(t.TimePerMatch[3], 30);
        page->findChild<QSpinBox*>("edtAutoSaveInterval")->setValue(2);
        QCOMPARE(t.AutoSaveInterval, 120000);
        QCOMPARE(w.AutoSaveTimer().interval(), 120000);
        QVERIFY(w.AutoSaveTimer().isActive());
        page->findChild<QSpinBox*>("edtAutoSaveInterval")->setValue(0);
        QVERIFY(!w.AutoSaveTimer().isActive());
        page->findChild<QSpinBox*>("edtServerPort")->setValue(4321);
        QVERIFY(w.ShowTournamentPage());
        QCOMPARE(SettingsValue("ServerPort"), QString("4321"));
    }

    void thePageFollowsChangesMadeElsewhereButNotItsOwn() {
        MainWindow& w = window();
        w.OpenAtStart();
        auto* name = w.CurrentPage()->findChild<QLineEdit*>("edtName");
        name->setFocus();
        name->setText("Club Open");
        // Typing in the middle of the name keeps the cursor where it is: the page's own change does not
        // refill the field.
        name->setCursorPosition(4);
        QTest::keyClicks(name, "s");
        QCOMPARE(w.CurrentTournament().Name, std::string("Clubs Open"));
        QCOMPARE(name->cursorPosition(), 5);

        // A change made elsewhere while the name is typed in waits until the field is left; then it stands
        // and the status line says what became of the typing.
        TournamentEditing::SetField(w.CurrentTournament(), &Tournament::Name, std::string("County Open"),
                                    w.Session().Edits());
        QCOMPARE(name->text(), QString("Clubs Open"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(name->text(), QString("County Open"));
        QCOMPARE(w.CurrentTournament().Name, std::string("County Open"));
        QVERIFY(w.findChild<QLabel*>("sbarPanel1")->text().contains("\"Clubs Open\" was not kept"));

        // Outside typing, a change made elsewhere is shown at once.
        TournamentEditing::SetField(w.CurrentTournament(), &Tournament::Name, std::string("Shire Open"),
                                    w.Session().Edits());
        QCOMPARE(name->text(), QString("Shire Open"));
    }
};

} // namespace mw::test

MW_GUI_TEST_MAIN(mw::test::MainWindowTest)
#include "MainWindowTest.moc"
