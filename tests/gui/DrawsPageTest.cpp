/*
 * Drives the Draws page of a fresh sample window through QtTest. init builds a SampleWindow, keeps
 * its dialogs and shows the Draws page, and cleanup closes it again, so no test sees another's
 * results. Each test queues answers in the dialogs (match results, yes/no replies) before it acts,
 * then reads what was asked and what the tournament now holds. Matches are picked from the shown
 * draw by the two helpers rather than by fixed IDs. They are hit on the canvas at the centre of
 * the rectangle the draw view reports for them.
 */
#include "GuiTestMain.h"
#include "SampleWindow.h"

#include "generation/EventGenerator.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "ui/DrawView.h"
#include "ui/DrawsPage.h"
#include "ui/MainWindow.h"
#include "ui/MatchResultDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWheelEvent>

namespace mw::test {

namespace {

// The first match of the draw with both teams and no result, in match order.
const Match* ReadyMatch(const Draw& draw) {
    // Scans in stored order. A team ID of 0 is an empty slot and a winner ID of 0 means no result,
    // so a match missing a team or already decided is skipped. Returns null when no match is both
    // full and undecided.
    for (const Match& match : draw.Matches) {
        if (match.Team1ID != 0 && match.Team2ID != 0 && match.WinnerTeamID == 0)
            return &match;
    }
    return nullptr;
}

// The match the given one's winner goes on to.
const Match* NextMatch(const Draw& draw, int32_t matchID) {
    // Returns the first match that names matchID as either feeder, or null when no match is fed by
    // it.
    for (const Match& match : draw.Matches) {
        if (match.FeederMatch1ID == matchID || match.FeederMatch2ID == matchID)
            return &match;
    }
    return nullptr;
}

} // namespace

// The Draws page over the sample: results entered by pointer and keyboard reach the tournament through
// the result commands, with their questions.
class DrawsPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample_;
    // Set from sample_ in init, so each test reads the dialogs of its own window.
    ScriptedWindowDialogs* dialogs_ = nullptr;
    // Taken with get() from sample_->Window, so sample_ keeps the window alive and this pointer
    // holds only until cleanup.
    MainWindow* window_ = nullptr;

    MainWindow& window() { return *window_; }
    // Precondition: the current page is the Draws page shown in init, otherwise the cast gives
    // null.
    DrawsPage& page() { return *qobject_cast<DrawsPage*>(window().CurrentPage()); }
    Tournament& tournament() { return window().CurrentTournament(); }
    // Looks the event and draw up again on each call through the page's current IDs, so after a
    // command it gives the draw as the tournament now holds it.
    const Draw& shownDraw() {
        return *tournament().FindEvent(page().CurrentEventID())->FindDraw(page().CurrentDrawID());
    }
    // Mouse and wheel events go to the viewport of the draw view, the widget the matches are
    // painted on.
    QWidget* canvas() { return page().pbDraw->viewport(); }
    // The centre of the rectangle the view reports for the match, so a click there lands on that
    // match whatever the layout.
    QPoint centreOf(int32_t matchID) { return page().pbDraw->MatchRect(matchID).center(); }

private slots:
    // Runs before each test: a new sample window every time.
    void init() {
        sample_ = std::make_unique<SampleWindow>();
        dialogs_ = sample_->Dialogs;
        window_ = sample_->Window.get();
        window_->show();
        // ShowPageNamed reports whether the page was found; every accessor above needs the Draws
        // page current.
        QVERIFY(window_->ShowPageNamed("Draws"));
    }

    // Runs after each test and releases the sample through CloseSampleWindow.
    void cleanup() { CloseSampleWindow(sample_); }

    void aDoubleClickedMatchTakesItsResultAndItsWinnerMovesOn() {
        const Draw& draw = shownDraw();
        QCOMPARE(draw.Name, std::string("Main Draw"));
        const Match* ready = ReadyMatch(draw);
        QVERIFY(ready);
        const int32_t id = ready->MatchID;
        const int32_t winner = ready->Team2ID;
        // A single click only selects: the selection and the match label follow, and no dialog is
        // asked for.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(id));
        QCOMPARE(page().pbDraw->SelectedMatch(), id);
        QCOMPARE(page().lblMatch->text(), QString("Match #%1").arg(id));

        // One queued answer for the dialog the double click opens: Team2 wins with a retirement
        // score.
        dialogs_->MatchResults = {MatchResult{winner, "6-3 2-1 ret."}};
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, centreOf(id));
        // ResultMatches records each match the result dialog was opened for, so exactly one
        // opening is expected.
        QCOMPARE(dialogs_->ResultMatches, std::vector<int32_t>{id});
        const Draw& after = shownDraw();
        const Match* played = after.FindMatch(id);
        QCOMPARE(played->WinnerTeamID, winner);
        QCOMPARE(played->Scores, std::string("6-3 2-1 ret."));
        const Match* next = NextMatch(after, id);
        QVERIFY(next);
        // The winner may be placed in either slot of the next match.
        QVERIFY(next->Team1ID == winner || next->Team2ID == winner);
        // The command is on the undo stack, labelled with the match number.
        QCOMPARE(window().Session().Undo().Labels().back(), "Set Winner Match #" + std::to_string(id));

        // The arrow to the right goes to the match the winner went on to; Enter opens it; Cancel
        // changes nothing.
        QTest::keyClick(page().pbDraw, Qt::Key_Right);
        QCOMPARE(page().pbDraw->SelectedMatch(), next->MatchID);
        // std::nullopt is the queued Cancel, so the next match must keep WinnerTeamID 0.
        dialogs_->MatchResults = {std::nullopt};
        QTest::keyClick(page().pbDraw, Qt::Key_Return);
        QCOMPARE(dialogs_->ResultMatches.back(), next->MatchID);
        QCOMPARE(shownDraw().FindMatch(next->MatchID)->WinnerTeamID, 0);
    }

    void setWinnerAsksForAMissingScoreAndResetClearsTheResult() {
        const Match* ready = ReadyMatch(shownDraw());
        const int32_t id = ready->MatchID;
        const int32_t winner = ready->Team1ID;
        page().SelectMatch(id);
        // The winner box holds team IDs as item data, so findData selects Team1.
        page().cboWinner->setCurrentIndex(page().cboWinner->findData(winner));
        page().edtMatchScores->clear();
        const std::string noScore =
            "No score has been entered are you sure you still want to set the winner?";
        // The one queued No refuses the no-score question, and no winner is set.
        dialogs_->YesNo = {false};
        page().btnSetWinner->click();
        QCOMPARE(dialogs_->Questions.back(), noScore);
        QCOMPARE(shownDraw().FindMatch(id)->WinnerTeamID, 0);

        // With a score entered no question is raised; the two spaces come back as one in the
        // stored score.
        page().edtMatchScores->setText("6-4  6-4");
        page().btnSetWinner->click();
        QCOMPARE(shownDraw().FindMatch(id)->WinnerTeamID, winner);
        QCOMPARE(shownDraw().FindMatch(id)->Scores, std::string("6-4 6-4"));
        // Once decided, the match label names the winner.
        QVERIFY(page().lblMatch->text().contains("won by"));

        // A corrected score of a decided match is kept without asking.
        page().edtMatchScores->selectAll();
        QTest::keyClicks(page().edtMatchScores, "6-4 7-6(3)");
        // Return in the score field commits the corrected text to the match.
        QTest::keyClick(page().edtMatchScores, Qt::Key_Return);
        QCOMPARE(shownDraw().FindMatch(id)->Scores, std::string("6-4 7-6(3)"));

        // Yes agrees to the reset, which clears winner and score and is put on the undo stack
        // under its own label.
        dialogs_->YesNo = {true};
        page().btnResetMatch->click();
        QCOMPARE(dialogs_->Questions.back(),
                 std::string("Are you sure you want to reset this match and all dependent matches?"));
        QCOMPARE(shownDraw().FindMatch(id)->WinnerTeamID, 0);
        QCOMPARE(shownDraw().FindMatch(id)->Scores, std::string(""));
        QCOMPARE(window().Session().Undo().Labels().back(), "Reset Match #" + std::to_string(id));
    }

    // A change of winner that takes a later result with it asks first and then says what went.
    void aChangedWinnerNamesTheLaterResultsItUndoes() {
        const Match* ready = ReadyMatch(shownDraw());
        const int32_t id = ready->MatchID;
        const int32_t winner = ready->Team1ID;
        const int32_t other = ready->Team2ID;
        // First result: Team1 wins the ready match, which sends it on to the next match.
        page().SelectMatch(id);
        page().cboWinner->setCurrentIndex(page().cboWinner->findData(winner));
        page().edtMatchScores->setText("6-4 6-4");
        page().btnSetWinner->click();
        const Match* next = NextMatch(shownDraw(), id);
        QVERIFY(next);
        const int32_t nextID = next->MatchID;
        page().SelectMatch(nextID);
        page().cboWinner->setCurrentIndex(page().cboWinner->findData(winner));
        page().edtMatchScores->setText("6-1 6-1");
        // The other team may not be known yet: the lone team is confirmed.
        dialogs_->YesNo = {true};
        page().btnSetWinner->click();
        QCOMPARE(shownDraw().FindMatch(nextID)->WinnerTeamID, winner);

        page().SelectMatch(id);
        page().cboWinner->setCurrentIndex(page().cboWinner->findData(other));
        // Two answers for two clicks: No refuses the change the first time, Yes accepts it the
        // second.
        dialogs_->YesNo = {false, true};
        page().btnSetWinner->click();
        // The question lists each later result the change would take away, by match number.
        QVERIFY(dialogs_->Questions.back().find("takes away these results played after it:\n#" +
                                                std::to_string(nextID)) != std::string::npos);
        // Refused, the first result stands.
        QCOMPARE(shownDraw().FindMatch(id)->WinnerTeamID, winner);
        page().btnSetWinner->click();
        QCOMPARE(shownDraw().FindMatch(id)->WinnerTeamID, other);
        // Accepted, the first match goes to the other team and the next match loses its result.
        QCOMPARE(shownDraw().FindMatch(nextID)->WinnerTeamID, 0);
        // The status bar panel names each result that was removed.
        QCOMPARE(window().findChild<QLabel*>("sbarPanel1")->text(),
                 QString("Results that no longer stand: #%1").arg(nextID));
    }

    void aFinishedRoundRobinOffersTheFirstOfItsStandings() {
        Tournament& t = tournament();
        // A new men's singles event of three entrants with one round robin draw. The generator
        // fills its cells, and the page is refreshed before it can show the new draw.
        Event& group = t.AddEvent("Veterans Group", t.StartDate, 0, 0, Event::MensSingles);
        for (int32_t playerID = 1; playerID <= 3; ++playerID)
            group.AddTeam(0, playerID, 0);
        group.AddDraw("Group", 0, 0, Draw::RoundRobin);
        ScriptedGenerationPrompts prompts;
        MissingPartnerMemory memory;
        QVERIFY(EventGenerator(t, prompts, memory).GenerateOneEvent(group));
        page().RefreshView();
        QVERIFY(page().ShowDraw(group.EventID, group.Draws[0].DrawID));

        // The first entrant wins both of its matches, then the last cell is played.
        std::vector<std::pair<int32_t, int32_t>> results;
        // Of the cells only those with Round below Position are kept, three for three entrants.
        // The winner is Team1 when Round is 0 and Team2 otherwise.
        for (const Match& cell : group.Draws[0].Matches) {
            if (cell.Round < cell.Position)
                results.emplace_back(cell.MatchID, cell.Round == 0 ? cell.Team1ID : cell.Team2ID);
        }
        QCOMPARE(results.size(), size_t(3));
        // The winner of the first kept cell is the entrant expected to head the standings.
        const int32_t first = results[0].second;
        // Yes answers the standings question raised once the group is complete.
        dialogs_->YesNo = {true};
        for (const auto& [matchID, winner] : results) {
            dialogs_->MatchResults = {MatchResult{winner, "6-2 6-2"}};
            QTest::mouseDClick(canvas(), Qt::LeftButton, {}, centreOf(matchID));
        }
        // Each double click opened the result dialog once.
        QCOMPARE(dialogs_->ResultMatches.size(), size_t(3));
        QVERIFY(dialogs_->Questions.back().find("first in the standings") != std::string::npos);
        QCOMPARE(shownDraw().WinnerTeamID, first);
        // The draw winner box shows the same team through its item data.
        QCOMPARE(page().cboDrawWinner->currentData().toInt(), first);
    }

    // A decided match opens with its result split into the sets and the ending, and gives it back
    // unchanged; a walkover needs no sets.
    void theResultWindowReadsBackWhatItStored() {
        // The sample's first morning has a retirement in the men's singles.
        const Match* retired = nullptr;
        // Keeps the last match whose score is exactly this retirement text.
        for (const Match& m : shownDraw().Matches)
            retired = m.Scores == "6-1 2-0 ret." ? &m : retired;
        QVERIFY(retired);
        const Event& event = *shownDraw().Owner;
        // The dialog is built straight from the event and the match, outside the page, so its
        // fields can be read without showing it.
        MatchResultDialog dialog(event, *retired);
        // The stored score is split: the sets go to the sets field, and the ret. ending checks the
        // retired button.
        QCOMPARE(dialog.edtSets->text(), QString("6-1 2-0"));
        QVERIFY(dialog.rbRetired->isChecked());
        QVERIFY(dialog.rbTeam1->isChecked());
        QCOMPARE(dialog.Result().WinnerTeamID, retired->Team1ID);
        QCOMPARE(dialog.Result().Score, std::string("6-1 2-0 ret."));
        // With the sets cleared and walkover checked, Result gives w/o, and the stored-as label
        // shows the same text.
        dialog.edtSets->clear();
        dialog.rbWalkover->setChecked(true);
        QCOMPARE(dialog.Result().Score, std::string("w/o"));
        QCOMPARE(dialog.lblStored->text(), QString("Stored as: w/o"));
    }

    void ctrlWheelZooms() {
        const QPoint at = canvas()->rect().center();
        // One notch, a delta of 120, with Ctrl held. Both the zoom spin box and the view are
        // expected to read 110 afterwards.
        QWheelEvent wheel(at, canvas()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &wheel);
        QCOMPARE(page().spnZoom->value(), 110);
        QCOMPARE(page().pbDraw->Zoom(), 110);
    }
};

} // namespace mw::test

// Expands to main() from GuiTestMain.h, which runs this class offscreen with private settings and
// runtime folders.
MW_GUI_TEST_MAIN(mw::test::DrawsPageTest)
#include "DrawsPageTest.moc"
