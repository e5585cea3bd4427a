/*
 * Drives the Schedule page (the court board) and the Auto Schedule page of the sample tournament:
 * matches are put on, moved between and taken off courts, decided, rescheduled and auto-won, and
 * the spectator display, event priorities, the jump to the draws and the pages' kept settings are
 * checked. Each slot gets a fresh SampleWindow whose window init turns to the Schedule page.
 * Answers to yes/no questions and date prompts are queued on the scripted dialogs before the
 * action, and the messages and questions it records are read afterwards. Most checks read the
 * tournament model straight after a widget call, relying on the pages writing their edits through
 * at once.
 */
#include "GuiTestMain.h"
#include "SampleWindow.h"

#include "commands/EventPriorities.h"
#include "model/Court.h"
#include "model/DateRange.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "session/TournamentSession.h"
#include "ui/AutoSchedulePage.h"
#include "ui/CourtBoxesView.h"
#include "ui/DateRangeChartView.h"
#include "ui/DrawView.h"
#include "ui/DrawsPage.h"
#include "ui/EventPriorityDialog.h"
#include "ui/MainWindow.h"
#include "ui/MatchListModel.h"
#include "ui/SchedulePage.h"
#include "ui/SpectatorDisplay.h"
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace mw::test {

// The court board over the sample: matches go on courts from the list and between courts, come off
// with their players resting, and are decided; the list follows its filters.
class SchedulePageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample_;
    // Both point into sample_, so they are valid from init until cleanup resets it.
    ScriptedWindowDialogs* dialogs_ = nullptr;
    MainWindow* window_ = nullptr;

    // Valid only while the Schedule page is current; tests that visit another page call it again
    // only after showing Schedule.
    SchedulePage& page() { return *qobject_cast<SchedulePage*>(window_->CurrentPage()); }
    Tournament& tournament() { return window_->CurrentTournament(); }
    // Courts are picked by position in the first venue, not by id.
    const Court& court(size_t index) { return tournament().Venues[0].Courts[index]; }
    // Ready first-round matches of the women's singles: both teams known, no result.
    std::vector<int32_t> readyMatches() {
        std::vector<int32_t> ready;
        for (const Match& match : tournament().Events[1].Draws[0].Matches) {
            if (match.Team1ID != 0 && match.Team2ID != 0 && match.WinnerTeamID == 0 && match.Round == 0)
                ready.push_back(match.MatchID);
        }
        return ready;
    }
    // Looked up anew in Events[1] on each call, so a check made after an action reads the match's
    // current values.
    const Match& match(int32_t id) { return *tournament().Events[1].FindMatch(id); }
    MatchListModel* model() { return qobject_cast<MatchListModel*>(page().grdMatches->model()); }

private slots:
    void init() {
        sample_ = std::make_unique<SampleWindow>();
        dialogs_ = sample_->Dialogs;
        window_ = sample_->Window.get();
        QVERIFY(window_->ShowPageNamed("Schedule"));
    }

    void cleanup() { CloseSampleWindow(sample_); }

    void aMatchGoesOnACourtAndComesOffWithItsPlayersResting() {
        // Two ready matches are needed: one to place and one to be refused on the same court.
        const std::vector<int32_t> ready = readyMatches();
        QVERIFY(ready.size() >= 2);
        // btnAssign takes the selected court and the selected match, so both are chosen first.
        page().SelectCourt(court(0).CourtID);
        page().SelectMatch(ready[0]);
        QCOMPARE(page().SelectedMatch(), ready[0]);
        page().btnAssign->click();
        // Placing a match sets both its board court and board venue.
        QCOMPARE(match(ready[0]).BoardCourtID, court(0).CourtID);
        QCOMPARE(match(ready[0]).BoardVenueID, tournament().Venues[0].VenueID);
        // A non-empty rectangle means the board now draws a box for that court.
        QVERIFY(!page().pbCourts->CourtRect(court(0).CourtID).isEmpty());

        // The court is taken: a second match is refused and nothing changes.
        page().SelectMatch(ready[1]);
        // The refusal is reported as a message and the second match stays off the board (court id
        // 0).
        page().btnAssign->click();
        QCOMPARE(dialogs_->Messages.back(), std::string("There is already a match on that court."));
        QCOMPARE(match(ready[1]).BoardCourtID, 0);

        // Taking the match off to wait for its score clears its court, marks it waiting, and gives
        // its players the tournament's rest period; only the first player of team 1 is checked.
        page().btnRemoveWaitingForScore->click();
        QCOMPARE(match(ready[0]).BoardCourtID, 0);
        QVERIFY(match(ready[0]).WaitingForScore);
        const Team& team = *tournament().Events[1].FindTeam(match(ready[0]).Team1ID);
        QCOMPARE(tournament().FindPlayer(team.Player1ID)->RestMinutes, tournament().RestPeriod);
    }

    // The free courts show what the queue proposes; one button puts it on the chosen court.
    void theNextReadyMatchGoesOnWithOneButton() {
        // The sample's desk has started checking players in, so only checked-in players are called.
        page().SelectCourt(court(1).CourtID);
        // With players not all checked in, nothing qualifies for the free court yet.
        page().btnAssignNext->click();
        QCOMPARE(dialogs_->Messages.back(), std::string("No match is ready to be played on this court now."));
        for (Player& player : tournament().Players)
            player.CheckedIn = true;
        // Cleared so the empty check below sees only what the next click reports.
        dialogs_->Messages.clear();
        page().btnAssignNext->click();
        const Match* onCourt = court(1).GetMatchOnCourt();
        // On failure the last message, if any, is printed as the reason.
        QVERIFY2(onCourt, dialogs_->Messages.empty() ? "no message" : dialogs_->Messages.back().c_str());
        // The match the button placed becomes the page's selected match.
        QCOMPARE(page().SelectedMatch(), onCourt->MatchID);
        QVERIFY(dialogs_->Messages.empty());
        // The court is now taken, so a second click is refused with the same message as a manual
        // assign.
        page().btnAssignNext->click();
        QCOMPARE(dialogs_->Messages.back(), std::string("There is already a match on that court."));
    }

    // The spectators' screen follows the desk's changes as they are made.
    void theSpectatorDisplayFollowsTheBoard() {
        SpectatorDisplay& display = window_->ShowSpectatorDisplay();
        // The sample's courts and results are on screen from the start; results read as "... beat
        // ...".
        QVERIFY(display.lblCourts->text().contains("Centre Court"));
        QVERIFY(display.lblResults->text().contains("beat"));
        const int32_t id = readyMatches().front();
        // The team's text is HTML-escaped so it compares with the label's HTML text.
        const QString team2 =
            QString::fromStdString(model()->List().TeamText(tournament().Events[1], match(id).Team2ID))
                .toHtmlEscaped();
        QVERIFY(!display.lblCourts->text().contains(team2));
        // DropMatch's last argument is the court the match comes from; 0 means it comes from the
        // list.
        page().DropMatch(court(0).CourtID, id, 0);
        // The display changed on the drop itself, with no wait.
        QVERIFY(display.lblCourts->text().contains(team2));

        // On a hall's screen the type fills it: all of it fits, and one pixel larger would not.
        display.showNormal();
        // Window-state changes arrive through the event loop, so QTRY_ polls until they hold or
        // time out.
        QTRY_VERIFY(!display.isFullScreen());
        for (const QSize screen : {QSize(1920, 1080), QSize(1024, 600)}) {
            display.resize(screen);
            QTRY_COMPARE(display.size(), screen);
            for (QLabel* label : {display.lblCourts, display.lblResults}) {
                const QRect box = label->contentsRect();
                const QFont chosen = label->font();
                // At the chosen size the wrapped text's height for the box's width fits in the
                // box.
                QVERIFY(label->heightForWidth(box.width()) <= box.height());
                QFont larger = chosen;
                larger.setPixelSize(chosen.pixelSize() + 1);
                label->setFont(larger);
                // The overflow check is waived when the chosen size is already at the cap of a
                // sixteenth of the screen height: 1080 / 16 = 67 px, 600 / 16 = 37 px.
                const bool atMost = chosen.pixelSize() >= screen.height() / 16;
                QVERIFY2(atMost || label->heightForWidth(box.width()) > box.height(),
                         qPrintable(label->objectName()));
                // The label's own font is put back so the next size starts from what the display
                // chose.
                label->setFont(chosen);
            }
        }
    }

    void matchesAreDraggedOntoCourtsAndBetweenThem() {
        const int32_t id = readyMatches().front();
        // From the list (source court 0) onto court 1 with no question, since the match was not on
        // a court.
        page().DropMatch(court(1).CourtID, id, 0);
        QCOMPARE(match(id).BoardCourtID, court(1).CourtID);
        // From court to court it moves without the re-assign question.
        page().DropMatch(court(2).CourtID, id, court(1).CourtID);
        QCOMPARE(match(id).BoardCourtID, court(2).CourtID);
        QVERIFY(dialogs_->Questions.empty());
        // From the list again, it asks first; No leaves it where it is.
        dialogs_->YesNo = {false};
        page().DropMatch(court(0).CourtID, id, 0);
        // find(...) == 0 tests that the question begins with this text.
        QVERIFY(dialogs_->Questions.back().find("This match is currently on a court.") == 0);
        QCOMPARE(match(id).BoardCourtID, court(2).CourtID);
    }

    void theWinnerIsSetFromTheList() {
        const int32_t id = readyMatches().front();
        page().SelectMatch(id);
        // Index 1 in the winner box is team 2, as the check after the click shows.
        page().cboWinner->setCurrentIndex(1);
        page().edtMatchScores->setText("6-1 6-1");
        page().btnSetWinner->click();
        QCOMPARE(match(id).WinnerTeamID, match(id).Team2ID);
        // The typed scores are stored as written.
        QCOMPARE(match(id).Scores, std::string("6-1 6-1"));
        // A decided match leaves the list unless completed matches are shown.
        auto* model = qobject_cast<MatchListModel*>(page().grdMatches->model());
        // RowOf gives -1 for a match the list does not show.
        QCOMPARE(model->RowOf(id), -1);
        // Showing won matches brings the decided match back into the list.
        page().chkShowWon->setChecked(true);
        QVERIFY(model->RowOf(id) >= 0);
    }

    // After a rain delay: the match on court and the played ones stay, the rest start from the time.
    void rescheduleFromTheMenuKeepsWhatIsOnCourt() {
        const int32_t id = readyMatches().front();
        // A match is put on a court first so the reschedule has one to leave alone.
        page().DropMatch(court(0).CourtID, id, 0);
        const DateTime from = DateTime::FromCalendar(2027, 6, 6, 14, 0);
        // The one queued date answers the reschedule prompt for its start time.
        dialogs_->DateTimes = {from};
        window_->findChild<QAction*>("actRescheduleFrom")->trigger();
        // The reschedule is one undo step under this label.
        QCOMPARE(window_->Session().Undo().Labels().back(), std::string("Reschedule From"));
        QCOMPARE(match(id).BoardCourtID, court(0).CourtID);
        int rescheduled = 0;
        tournament().ForEachMatch([&](const Match& m) {
            // Skipped are decided, on-court, waiting and unscheduled (court id 0) matches; every
            // other match must now start at or after the time given.
            if (m.WinnerTeamID != 0 || m.IsOnCourt() || m.WaitingForScore || m.CourtID == 0)
                return;
            ++rescheduled;
            QVERIFY2(m.StartTime >= from, std::to_string(m.MatchID).c_str());
        });
        // At least one match must have been checked, else the loop proves nothing.
        QVERIFY(rescheduled > 0);
        // The board shows the tournament the schedule made.
        QCOMPARE(page().pbCourts->CourtRect(court(0).CourtID).isEmpty(), false);
    }

    // Three events chosen and given priority 2 go below the others; OK writes the priorities.
    void eventPrioritiesAreTypedForSeveralEventsAtOnce() {
        // The dialog is built straight on the tournament and the scripted dialogs and never shown;
        // its widgets are driven directly.
        EventPriorityDialog dialog(tournament(), *dialogs_);
        QCOMPARE(dialog.lstEvents->count(), 5);
        // The first three rows are selected together so one typed value sets all their priorities.
        for (int row = 0; row < 3; ++row)
            dialog.lstEvents->item(row)->setSelected(true);
        dialog.edtPriority->selectAll();
        QTest::keyClicks(dialog.edtPriority, "2");
        // Rows read "(priority) name", ordered by priority: after typing 2, Mixed Doubles at (1)
        // heads the list and Mens Singles shows (2) in row 2.
        QCOMPARE(dialog.lstEvents->item(0)->text(), QString("(1) Mixed Doubles"));
        QCOMPARE(dialog.lstEvents->item(2)->text(), QString("(2) Mens Singles"));
        // After Down, Mens Singles heads the list at priority 1; Up is then clicked before
        // applying.
        dialog.btnDown->click();
        QCOMPARE(dialog.lstEvents->item(0)->text(), QString("(1) Mens Singles"));
        dialog.btnUp->click();
        // Priorities() gives the dialog's values and Apply writes them through the session's
        // edits, doing what OK would.
        dialog.Priorities().Apply(tournament(), window_->Session().Edits());
        QCOMPARE(tournament().Events[0].Priority, 2);
        // Only these two events are checked: Events[0] ends at 2 and Events[3] at 1.
        QCOMPARE(tournament().Events[3].Priority, 1);
    }

    // "View ... in draws tab" on a match's menu opens the Draws page on its draw, with the match chosen.
    void aMatchIsViewedOnItsDraw() {
        const int32_t id = readyMatches().front();
        page().SelectMatch(id);
        // The point is the centre of the match's first cell, where a right click would land.
        const QModelIndex cell = model()->index(model()->RowOf(id), 0);
        const QPoint at = page().grdMatches->visualRect(cell).center();
        // Queued before the menu is requested so it can find the popup the page opens; it triggers
        // the action by its exact text and then closes the menu.
        QTimer::singleShot(50, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions()) {
                if (action->text() == "View Main Draw in draws tab")
                    action->trigger();
            }
            menu->close();
        });
        // Emitting the grid's signal asks for the same menu a right click at that point would.
        emit page().grdMatches->customContextMenuRequested(at);
        // Gives the timer and the page switch time to run before the checks.
        QTest::qWait(50);
        auto* draws = qobject_cast<DrawsPage*>(window_->CurrentPage());
        QVERIFY(draws);
        // The Draws page is on the match's event and has the match selected in its draw view.
        QCOMPARE(draws->CurrentEventID(), tournament().Events[1].EventID);
        QCOMPARE(draws->pbDraw->SelectedMatch(), id);
    }

    // The draws' ranges are edited on the Auto Schedule page, whose options and button run the scheduler.
    void theAutoSchedulePageEditsADrawsRangeAndSchedules() {
        QVERIFY(window_->ShowPageNamed("Auto Schedule"));
        auto* setup = qobject_cast<AutoSchedulePage*>(window_->CurrentPage());
        QVERIFY(setup);
        // Selects chart row 0, range 0, which the checks below read as the first draw's first date
        // range.
        setup->pbChart->Select(0, 0);
        const DateRange& range = tournament().Events[0].Draws[0].DateRanges[0];
        QCOMPARE(setup->cboVenue->currentText(), QString("Galewood Lawn Tennis Club"));
        QCOMPARE(setup->lstCourts->count(), 4);
        QVERIFY(range.HasCourt(court(0).CourtID));
        // Unticking a court removes it from the range at once; the range is read again from the
        // tournament to see it.
        setup->lstCourts->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!tournament().Events[0].Draws[0].DateRanges[0].HasCourt(court(0).CourtID));
        setup->cboRoundLevel->setCurrentIndex(5);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted to run the page's handler.
        emit setup->cboRoundLevel->activated(5);
        QCOMPARE(tournament().Events[0].Draws[0].DateRanges[0].RoundLevel, 5);
        setup->chkIncludeRest->setChecked(true);
        // The rest option is stored on the tournament.
        QVERIFY(tournament().IncludeRestInScheduling);

        // The sample has results: the scheduler asks first.
        dialogs_->YesNo = {true};
        setup->btnGenerateSchedule->click();
        QVERIFY(dialogs_->Questions.back().find("matches have results") != std::string::npos);
        int scheduled = 0;
        // Counts matches given a court by the run; some must have one.
        tournament().ForEachMatch([&](const Match& m) { scheduled += m.CourtID != 0 ? 1 : 0; });
        QVERIFY(scheduled > 0);
        // Scheduling leaves the Auto Schedule page current.
        QVERIFY(qobject_cast<AutoSchedulePage*>(window_->CurrentPage()));
    }

    // The result of scheduling as a grid in time order or as the timeline scrolled with the chart; the
    // choices and the selected range outlive the page.
    void theAutoSchedulePageShowsTheScheduleAsAGridOrTimeline() {
        QVERIFY(window_->ShowPageNamed("Auto Schedule"));
        auto* setup = qobject_cast<AutoSchedulePage*>(window_->CurrentPage());
        QVERIFY(setup);
        setup->rbGridView->click();
        // Grid view switches the stacked result to the schedule grid.
        QCOMPARE(setup->stkResult->currentWidget(), setup->grdSchedule);
        QAbstractItemModel* grid = setup->grdSchedule->model();
        QVERIFY(grid->rowCount() > 0);
        QStringList shown;
        // Only the visible columns are compared; column 0's data is read below as a match id.
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (!setup->grdSchedule->isColumnHidden(column))
                shown << grid->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(shown, QStringList({"Event", "Team 1", "Team 2", "Start Date Time", "Scheduled Venue",
                                     "Scheduled Court"}));
        // Rows must be in non-decreasing start time, each compared with the one before.
        for (int row = 1; row < grid->rowCount(); ++row) {
            const Match& earlier = *tournament().FindMatch(grid->index(row - 1, 0).data().toInt());
            const Match& later = *tournament().FindMatch(grid->index(row, 0).data().toInt());
            QVERIFY(earlier.StartTime <= later.StartTime);
        }

        setup->rbTimelineView->click();
        setup->chkSynchViews->setChecked(true);
        setup->edtDays->setValue(7);
        // Ten hours of chart pixels; with the views synched the timeline follows the chart's
        // scroll.
        setup->pbChart->horizontalScrollBar()->setValue(10 * setup->pbChart->PixelsPerHour());
        QVERIFY(setup->pbTimeline->horizontalScrollBar()->value() > 0);
        // Unsynched, scrolling the chart back to 0 leaves the timeline where it was.
        setup->chkSynchViews->setChecked(false);
        setup->pbChart->horizontalScrollBar()->setValue(0);
        QVERIFY(setup->pbTimeline->horizontalScrollBar()->value() > 0);

        setup->rbGridView->click();
        // Row 1, range 0 is chosen so the kept selection differs from the default.
        setup->pbChart->Select(1, 0);
        QVERIFY(window_->ShowPageNamed("Schedule"));
        QVERIFY(window_->ShowPageNamed("Auto Schedule"));
        // Cast again after the switch instead of reusing setup, so the checks read whatever page
        // is now shown.
        auto* reopened = qobject_cast<AutoSchedulePage*>(window_->CurrentPage());
        QVERIFY(reopened);
        QVERIFY(reopened->rbGridView->isChecked());
        QVERIFY(!reopened->chkSynchViews->isChecked());
        QCOMPARE(reopened->pbChart->SelectedRow(), 1);
        QCOMPARE(reopened->pbChart->SelectedRange(), 0);
    }

    // The testing buttons ask first, then decide every listed match, under one undo level.
    void autoWinAsksThenDecidesTheListedMatches() {
        // The list is filtered to Events[1], the event readyMatches draws from.
        page().cboShowEvent->setCurrentIndex(page().cboShowEvent->findData(tournament().Events[1].EventID));
        const std::vector<int32_t> ready = readyMatches();
        QVERIFY(!ready.empty());
        // The undo depth before the clicks, to show that the No changes nothing.
        const size_t undoLevels = window_->Session().Undo().Labels().size();
        // The queued answers are used in order: No for the random button, Yes for the rank button.
        dialogs_->YesNo = {false, true};
        page().btnAutoWinRandom->click();
        // The question's start and end are fixed; the middle is not checked.
        QVERIFY(dialogs_->Questions.back().starts_with("This will decide the winners of "));
        QVERIFY(dialogs_->Questions.back().ends_with(" at random, for testing. Do you want to continue?"));
        // After No, no undo level is added and every ready match is still undecided.
        QCOMPARE(window_->Session().Undo().Labels().size(), undoLevels);
        for (const int32_t id : ready)
            QCOMPARE(match(id).WinnerTeamID, 0);

        page().chkHighestRankWins->setChecked(true);
        page().btnAutoWinRank->click();
        // After Yes every ready match has a winner, and the whole run is one undo step.
        for (const int32_t id : ready)
            QVERIFY(match(id).WinnerTeamID != 0);
        QCOMPARE(window_->Session().Undo().Labels().back(), std::string("Auto Assign Winner DEBUG"));
    }

    // The board opens as it was left: filters, chosen match and the courts' panel height.
    void theBoardKeepsItsPlaceAndFilters() {
        page().cboShowEvent->setCurrentIndex(page().cboShowEvent->findData(tournament().Events[1].EventID));
        // The last ready match is chosen so the kept selection differs from the list's first row.
        const int32_t chosen = readyMatches().back();
        page().SelectMatch(chosen);
        page().edtCourtsPerRow->setValue(3);
        // Leaving for Players and coming back must restore the event filter, the chosen match and
        // the courts per row.
        QVERIFY(window_->ShowPageNamed("Players"));
        QVERIFY(window_->ShowPageNamed("Schedule"));
        QCOMPARE(page().cboShowEvent->currentData().toInt(), tournament().Events[1].EventID);
        QCOMPARE(page().SelectedMatch(), chosen);
        QCOMPARE(page().edtCourtsPerRow->value(), 3);
    }

    void theEventFilterKeepsOnlyThatEvent() {
        auto* model = qobject_cast<MatchListModel*>(page().grdMatches->model());
        // The unfiltered row count, so the event filter can be shown to drop rows.
        const int all = model->rowCount();
        page().cboShowEvent->setCurrentIndex(page().cboShowEvent->findData(tournament().Events[1].EventID));
        QVERIFY(model->rowCount() > 0);
        // The filter must remove some rows but leave at least one.
        QVERIFY(model->rowCount() < all);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row, 1).data().toString(), QString("Womens Singles"));
    }
};

} // namespace mw::test

MW_GUI_TEST_MAIN(mw::test::SchedulePageTest)
#include "SchedulePageTest.moc"
