/*
 * Exercises the Events, Venues, Costs, Players, Teams and Check In pages of a MainWindow built
 * with scripted dialogs, finding each widget by its object name on the current page. window()
 * creates the window on first use and opens it at start, and cleanup destroys it, so each test
 * gets its own. Answers are queued in the dialogs before the action that asks, and cleanup fails a
 * test that left a question unanswered. Checks then read the tournament model, the page widgets,
 * or a saved file loaded back.
 */
#include "GuiTestMain.h"
#include "ScriptedWindowDialogs.h"
#include "WidgetLookup.h"

#include "commands/CostEditing.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/TempFolder.h"
#include "ui/EventsPage.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>

#include <utility>

namespace mw::test {

// The entry pages' wiring: a widget found by its name reaches its command, a refused question changes
// nothing, and what is typed reaches the file.
class EntryPagesTest : public QObject {
    Q_OBJECT

    ScriptedWindowDialogs* dialogs_ = nullptr;
    // Null until the first window() call of a test, and reset again in cleanup.
    std::unique_ptr<MainWindow> window_;

    // The window is created lazily on first use. dialogs_ is set in the same step, so cleanup can
    // check it.
    MainWindow& window() {
        if (!window_) {
            auto dialogs = std::make_unique<ScriptedWindowDialogs>();
            dialogs_ = dialogs.get();
            // The window takes ownership of the dialogs; dialogs_ stays a plain pointer into them
            // while window_ lives.
            window_ = std::make_unique<MainWindow>(std::move(dialogs));
            window_->OpenAtStart();
        }
        return *window_;
    }

    // Searches only the current page's children, so the page must be shown first. A missing name
    // stops the whole run through qFatal rather than failing one test.
    template <typename Widget> Widget* find(const char* name) {
        Widget* widget = window().CurrentPage()->findChild<Widget*>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // Focus and select-all come first, so the typed keys replace the field's text as a user's
    // would and reach the page through its key handling.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    // Clears the stored settings before each test so that none carries over from an earlier one.
    void init() { QSettings("Galewood", "kvt").clear(); }

    // A non-empty Unexpected means a dialog asked something the test did not queue an answer for;
    // its first text is reported.
    void cleanup() {
        if (dialogs_ && !dialogs_->Unexpected.empty())
            QFAIL(("unanswered: " + dialogs_->Unexpected.front()).c_str());
        // Destroying the window also destroys the dialogs it owns, so dialogs_ is cleared right
        // after.
        window_.reset();
        dialogs_ = nullptr;
    }

    void theEventsPageEditsEventsAndDrawsThatReachTheFile() {
        MainWindow& w = window();
        QVERIFY(w.ShowPageNamed("Events"));
        // New adds an event, and typing the description renames it in the model at once.
        find<QPushButton>("btnNew")->click();
        typeInto(find<QLineEdit>("edtDesc"), "Open Singles");
        Tournament& t = w.CurrentTournament();
        QCOMPARE(t.Events.size(), size_t(1));
        QCOMPARE(t.Events[0].Name, std::string("Open Singles"));
        QCOMPARE(find<QComboBox>("cboEvents")->currentText(), QString("Open Singles"));

        find<QPushButton>("btnNewDraw")->click();
        typeInto(find<QLineEdit>("edtDrawDesc"), "Main");
        find<QPushButton>("btnNewDraw")->click();
        typeInto(find<QLineEdit>("edtDrawDesc"), "Plate");
        // Choosing index 1 makes Plate a child of Main, with RoundDrop 1, as checked below.
        find<QComboBox>("cboParentDraw")->setCurrentIndex(1);
        const Draw& plate = t.Events[0].Draws[1];
        QCOMPARE(plate.ParentDrawID, t.Events[0].Draws[0].DrawID);
        QCOMPARE(plate.RoundDrop, 1);
        QCOMPARE(find<QListWidget>("lstDraws")->count(), 2);

        // A type change asks first; No changes nothing.
        t.Events[0].AddTeam(0, t.AddPlayer("Ann", "Lee").PlayerID, 0);
        dialogs_->YesNo = {false};
        // Index 4 would change the type. After the refusal the event stays men's singles, the box
        // is back at index 0, and both draws remain.
        find<QComboBox>("cboType")->setCurrentIndex(4);
        QCOMPARE(t.Events[0].EventType, int32_t(Event::MensSingles));
        QCOMPARE(find<QComboBox>("cboType")->currentIndex(), 0);
        QCOMPARE(t.Events[0].Draws.size(), size_t(2));

        // A second event copies the first one's draws.
        find<QPushButton>("btnNew")->click();
        typeInto(find<QLineEdit>("edtDesc"), "Ladies Singles");
        // Names, by ID, the event whose draws are to be copied.
        dialogs_->EventsToCopy = {t.Events[0].EventID};
        find<QPushButton>("btnCloneDraws")->click();
        QCOMPARE(t.Events[1].Draws.size(), size_t(2));
        QCOMPARE(find<QListWidget>("lstDraws")->count(), 2);

        // The file goes to a temporary folder. SaveAs takes the name from the queued save answer,
        // and the file is read back into a separate Tournament.
        TempFolder folder;
        const std::string file = folder.File("club.kvt");
        dialogs_->FilesToSave = {file};
        QVERIFY(w.SaveAs());
        Tournament saved;
        LoadFromFile(saved, file);
        QCOMPARE(saved.Events.size(), size_t(2));
        QCOMPARE(saved.Events[1].Name, std::string("Ladies Singles"));
        QCOMPARE(saved.Events[1].Draws[1].Name, std::string("Plate"));
    }

    void theVenuesPageEditsVenuesAndCourts() {
        MainWindow& w = window();
        QVERIFY(w.ShowPageNamed("Venues"));
        // A court needs a venue first.
        find<QPushButton>("btnNewCourt")->click();
        // With no venue yet, the command only shows a message.
        QCOMPARE(dialogs_->Messages.back(), std::string("Please add a venue first"));
        find<QPushButton>("btnNewVenue")->click();
        typeInto(find<QLineEdit>("edtVenueName"), "Hall");
        find<QPushButton>("btnNewCourt")->click();
        find<QPushButton>("btnNewCourt")->click();
        // Court type index 2 on the second court, the current one, is stored as NextAvailable.
        find<QComboBox>("cboCourtType")->setCurrentIndex(2);
        const Tournament& t = w.CurrentTournament();
        QCOMPARE(t.Venues[0].Name, std::string("Hall"));
        QCOMPARE(t.Venues[0].Courts.size(), size_t(2));
        QCOMPARE(t.Venues[0].Courts[1].CourtType, int32_t(Court::NextAvailable));
        find<QPushButton>("btnDeleteCourt")->click();
        QCOMPARE(t.Venues[0].Courts.size(), size_t(1));
        // The undo action names the last command, with the court's number in brackets.
        QCOMPARE(w.Action("actUndoLastAction")->text(), QString("Undo (Delete Court (2))"));
        // Deleting the venue asks; No keeps it.
        dialogs_->YesNo = {false};
        find<QPushButton>("btnDeleteVenue")->click();
        QCOMPARE(t.Venues.size(), size_t(1));
    }

    void theCostsPageAndTheWizardSetTheFees() {
        MainWindow& w = window();
        QVERIFY(w.ShowPageNamed("Costs"));
        find<QPushButton>("btnNewCost")->click();
        typeInto(find<QLineEdit>("edtCostDesc"), "Club levy");
        // Each field reaches the cost as it changes, with no separate save.
        find<QDoubleSpinBox>("edtCost")->setValue(12.5);
        find<QCheckBox>("chkRequired")->setChecked(true);
        const Tournament& t = w.CurrentTournament();
        QCOMPARE(t.Costs[0].Name, std::string("Club levy"));
        QCOMPARE(t.Costs[0].Amount, 12.5);
        QVERIFY(t.Costs[0].Required);

        // Cancelled, the wizard leaves the costs; finished, it replaces them.
        dialogs_->OnCostWizard = [](CostEditing::CostWizard&) { return false; };
        // The wizard callback returns false, as Cancel, so the one cost stays.
        find<QPushButton>("btnCostWizard")->click();
        QCOMPARE(t.Costs.size(), size_t(1));
        // This run sets one event with an amount of 20 and finishes. The single cost that results
        // is named after the event, and both the list and the fields show it.
        dialogs_->OnCostWizard = [](CostEditing::CostWizard& wizard) {
            wizard.SetEventCount(1);
            wizard.EventCost(1).Amount = 20;
            return true;
        };
        find<QPushButton>("btnCostWizard")->click();
        QCOMPARE(t.Costs.size(), size_t(1));
        QCOMPARE(t.Costs[0].Name, std::string("Event 1 Cost"));
        QCOMPARE(find<QListWidget>("lstCosts")->count(), 1);
        QCOMPARE(find<QLineEdit>("edtCostDesc")->text(), QString("Event 1 Cost"));
    }

    void thePlayersPageEntersPlayersInEventsAndAsksAboutAges() {
        MainWindow& w = window();
        Tournament& t = w.CurrentTournament();
        Event& juniors = t.AddEvent("Juniors", t.StartDate, 0, 12, Event::MensSingles);
        t.AddCost("Dinner", 25, 0, true, false);
        QVERIFY(w.ShowPageNamed("Players"));
        find<QPushButton>("btnNewPlayer")->click();
        typeInto(find<QLineEdit>("edtFirstName"), "Ann");
        typeInto(find<QLineEdit>("edtLastName"), "Lee");
        // editingFinished is emitted by hand, as leaving the field would, so the last name is
        // committed.
        find<QLineEdit>("edtLastName")->editingFinished();
        QCOMPARE(t.Players[0].LastFirstName(), std::string("Lee, Ann"));
        QCOMPARE(find<QLabel>("lblPlayers")->text(), QString("All Players (1)"));

        // A new player's birth date is today: age 0, within the juniors' ages. Made 30, the player is
        // asked about; No leaves the event as it was.
        t.Players[0].BirthDate = DateTime::FromCalendar(1990, 1, 1);
        // Ticking the first event's cell raises the age question. No leaves no team and unticks
        // the cell again.
        auto* events = find<QTableWidget>("tblEvents");
        dialogs_->YesNo = {false};
        events->item(0, 0)->setCheckState(Qt::Checked);
        QVERIFY(juniors.Teams.empty());
        QCOMPARE(events->item(0, 0)->checkState(), Qt::Unchecked);
        dialogs_->YesNo = {true};
        events->item(0, 0)->setCheckState(Qt::Checked);
        QCOMPARE(juniors.Teams.size(), size_t(1));

        // A fee charged per unit asks how many.
        dialogs_->Numbers = {3};
        // Ticking the Dinner cost asks for a number, answered with 3; 3 units at 25 gives a total
        // of 75.
        find<QListWidget>("lstCosts")->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(t.Players[0].TotalCost(), 75.0);

        // The search narrows the list as the user types.
        find<QPushButton>("btnNewPlayer")->click();
        // The search lee matches the last name Lee, leaving one row of the two players.
        typeInto(find<QLineEdit>("edtLastName"), "Ray");
        typeInto(find<QLineEdit>("edtSearch"), "lee");
        QCOMPARE(find<QListView>("lstPlayers")->model()->rowCount(), 1);
    }

    // A partner list holds the chosen partner until it is opened; then every player who may partner.
    void aPartnerListIsFilledWhenOpenedAndItsChoiceEntersThePair() {
        MainWindow& w = window();
        Tournament& t = w.CurrentTournament();
        Event& doubles = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MensDoubles);
        const int32_t bob = t.AddPlayer("Bob", "Able").PlayerID;
        const int32_t cid = t.AddPlayer("Cid", "Baker").PlayerID;
        t.AddPlayer("Dan", "Cole");
        t.AddPlayer("Eve", "Dunn").Sex = Player::Female;
        doubles.AddTeam(0, bob, 0);
        QVERIFY(w.ShowPageNamed("Players"));
        // Looked up on each use, since the test reads the cell's box again after the pairing
        // changes.
        const auto partnerBox = [this] {
            return qobject_cast<QComboBox*>(find<QTableWidget>("tblEvents")->cellWidget(0, 2));
        };
        QComboBox* box = partnerBox();
        QVERIFY(box);
        // Until opened, the box holds only its current entry.
        QCOMPARE(box->count(), 1);
        box->showPopup();
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        // Opened, it lists No Partner and then the other men. Bob himself and Eve, who is female,
        // are left out.
        QCOMPARE(listed, QStringList({"No Partner", "Baker, Cid", "Cole, Dan"}));
        box->hidePopup();
        // Closing the list keeps No Partner chosen.
        QCOMPARE(box->currentIndex(), 0);

        // Choosing Cid in the box makes him Bob's second player.
        box->setCurrentIndex(1);
        QCOMPARE(doubles.FindTeamWithPlayer(bob)->Player2ID, cid);
        // Shown again, the list holds the partner, chosen, until it is opened.
        box = partnerBox();
        QCOMPARE(box->currentText(), QString("Baker, Cid"));
    }

    void theTeamsPagePairsAndSeparatesPlayers() {
        MainWindow& w = window();
        Tournament& t = w.CurrentTournament();
        Event& doubles = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MensDoubles);
        for (const char* name : {"Ann", "Bob", "Cid"})
            doubles.AddTeam(0, t.AddPlayer(name, "Doe").PlayerID, 0);
        QVERIFY(w.ShowPageNamed("Teams"));
        // Both lists start with the three players entered alone.
        auto* first = find<QListWidget>("lstPlayers1");
        auto* second = find<QListWidget>("lstPlayers2");
        QCOMPARE(first->count(), 3);
        first->setCurrentRow(0);
        // The same row in both lists is one player, refused with a message.
        second->setCurrentRow(0);
        find<QPushButton>("btnCreate")->click();
        QCOMPARE(dialogs_->Messages.back(),
                 std::string("Please select 2 different players from the players lists to create a team"));
        // Row 2 of the second list is a different player, so a team is made. The event then holds
        // the pair and the one left over, and the first list keeps one player.
        second->setCurrentRow(2);
        find<QPushButton>("btnCreate")->click();
        QCOMPARE(find<QListWidget>("lstTeams")->count(), 1);
        QCOMPARE(first->count(), 1);
        QCOMPARE(doubles.Teams.size(), size_t(2));
        find<QListWidget>("lstTeams")->setCurrentRow(0);
        // Removing the team puts both players back in the first list.
        find<QPushButton>("btnRemove")->click();
        QCOMPARE(first->count(), 3);
    }

    // A mixed event offers the men on the left and the women on the right, and refuses two men.
    void theTeamsPageOfAMixedEventOffersMenAndWomenApart() {
        MainWindow& w = window();
        Tournament& t = w.CurrentTournament();
        Event& mixed = t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        // One woman and two men, each entered alone.
        for (const auto& [name, sex] : {std::pair{"Ann", Player::Female}, std::pair{"Bob", Player::Male},
                                        std::pair{"Cid", Player::Male}}) {
            Player& player = t.AddPlayer(name, "Doe");
            player.Sex = sex;
            mixed.AddTeam(0, player.PlayerID, 0);
        }
        QVERIFY(w.ShowPageNamed("Teams"));
        QCOMPARE(find<QLabel>("lblPlayers1")->text(), QString("Men without a partner"));
        // texts gives the item texts of a list, in order.
        QCOMPARE(texts(*find<QListWidget>("lstPlayers1")), QStringList({"Doe, Bob", "Doe, Cid"}));
        QCOMPARE(texts(*find<QListWidget>("lstPlayers2")), QStringList({"Doe, Ann"}));
        find<QListWidget>("lstPlayers1")->setCurrentRow(0);
        find<QListWidget>("lstPlayers2")->setCurrentRow(0);
        find<QPushButton>("btnCreate")->click();
        QCOMPARE(find<QListWidget>("lstTeams")->count(), 1);
        // The pair leaves one man without a partner.
        QCOMPARE(find<QListWidget>("lstPlayers1")->count(), 1);
    }

    void theCheckInPageMarksPlayersAndResetsOnlyWhenAsked() {
        MainWindow& w = window();
        Tournament& t = w.CurrentTournament();
        Player& ann = t.AddPlayer("Ann", "Lee");
        Player& bob = t.AddPlayer("Bob", "Ray");
        QVERIFY(w.ShowPageNamed("Check In"));
        // The list is a table view, and its rows are read and changed through its model.
        auto* list = find<QTableView>("lstPlayers");
        QAbstractItemModel& rows = *list->model();
        QCOMPARE(rows.rowCount(), 2);
        // The search narrows the list and shows the player found.
        typeInto(find<QLineEdit>("edtSearch"), "ray");
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.index(0, 1).data().toString(), QString("Bob Ray"));
        find<QLineEdit>("edtSearch")->clear();
        QCOMPARE(rows.rowCount(), 2);
        // Selecting row 0 makes Ann the player the check boxes and amount field edit.
        list->setCurrentIndex(rows.index(0, 1));
        find<QCheckBox>("chkCheckedIn")->setChecked(true);
        find<QCheckBox>("chkPaid")->setChecked(true);
        find<QDoubleSpinBox>("edtAmountPaid")->setValue(30);
        QVERIFY(ann.CheckedIn && ann.Paid);
        QCOMPARE(ann.AmountPaid, 30.0);
        // Each mark is a tick of its own column, shown at once; nothing is told by colour or type.
        const auto ticks = [&rows](int row) {
            // Builds x or - for the ticks in columns 0, 2 and 3. For Ann, checked in and paid with
            // no tick in column 3, that gives xx-.
            QString marks;
            for (int column : {0, 2, 3})
                marks += rows.index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-";
            return marks;
        };
        QCOMPARE(ticks(0), QString("xx-"));
        QCOMPARE(ticks(1), QString("---"));
        // No column of the row sets a foreground colour or a font.
        for (int column = 0; column < rows.columnCount(); ++column) {
            QVERIFY(!rows.index(0, column).data(Qt::ForegroundRole).isValid());
            QVERIFY(!rows.index(0, column).data(Qt::FontRole).isValid());
        }
        // A tick in the list checks the player in as the player's own box does, and shows that player.
        QVERIFY(rows.setData(rows.index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(bob.CheckedIn);
        QCOMPARE(ticks(1), QString("x--"));
        QVERIFY(find<QCheckBox>("chkCheckedIn")->isChecked());
        QCOMPARE(list->currentIndex().row(), 1);

        // First No keeps every mark; then Yes resets check-in and leaves Paid as it was.
        dialogs_->YesNo = {false, true};
        find<QPushButton>("btnReset")->click();
        QVERIFY(ann.CheckedIn);
        find<QPushButton>("btnReset")->click();
        QVERIFY(!ann.CheckedIn);
        QVERIFY(ann.Paid);
        QVERIFY(!find<QCheckBox>("chkCheckedIn")->isChecked());
    }
};

} // namespace mw::test

// Expands to main() from GuiTestMain.h for this test class.
MW_GUI_TEST_MAIN(mw::test::EntryPagesTest)
#include "EntryPagesTest.moc"
