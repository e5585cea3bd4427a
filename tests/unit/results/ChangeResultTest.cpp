/*
 * Checks ChangeResult, ResultsUndoneBy and ReplayResults: changing or clearing a logged result,
 * listing the later results that change removes, and rebuilding the draws from the generated
 * snapshot and the result log. Most tests play an event out through the fixture, change one
 * result, then compare the draws, the log and the schedule with what they were before. The
 * fixture's generate takes the snapshot that replay starts from, so it runs before any result is
 * entered.
 */
#include "results/ChangeResult.h"
#include "unit/results/ResultFixture.h"

#include <algorithm>
#include <map>

namespace mw::test {
namespace {

// Adds an eight-seed setup with a full schedule, a helper that plays every ready match to the end,
// and a way to capture the schedule for comparison.
class ChangeResultTest : public ResultFixture {
protected:
    // Eight seeds with a plate for first-match losers and a third-place match; every match gets a
    // start time, a venue and a court of its own.
    Event& eightWithPlate() {
        t.Generate34Match = true;
        Event& event = eventWithMain(8);
        subDraw(event, "Plate", 1, Draw::KnockOut);
        generate(event);
        int32_t hour = 0;
        for (Draw& draw : event.Draws) {
            for (Match& m : draw.Matches) {
                // Matches that have no start time keep none; only those that have one get a new
                // time, venue and court.
                if (m.StartTime == DateTime())
                    continue;
                // Pre-increment gives the first scheduled match an hour after the event's start on
                // court 1, the next two hours on court 2, and so on, so each court number is
                // unique.
                m.StartTime = event.StartDate.AddMinutes(60 * ++hour);
                m.VenueID = 1;
                m.CourtID = hour;
            }
        }
        return event;
    }

    // Plays every match that is ready, team 1 winning, until nothing is left.
    static void playOut(Event& event) {
        // Repeats whole passes until one plays nothing, since a result can make a match earlier in
        // the list ready.
        for (bool played = true; played;) {
            played = false;
            for (Draw& draw : event.Draws) {
                for (Match& m : draw.Matches) {
                    if (m.WinnerTeamID == 0 && m.IsReady()) {
                        playFor(m, 1);
                        played = true;
                    }
                }
            }
        }
    }

    // Start time, venue and court of a match, compared as a whole through the defaulted
    // operator==.
    struct Where {
        DateTime StartTime;
        int32_t VenueID, CourtID;
        bool operator==(const Where&) const = default;
    };
    // Maps each match number in every draw to its place in the schedule.
    static std::map<int32_t, Where> schedule(const Event& event) {
        std::map<int32_t, Where> result;
        for (const Draw& draw : event.Draws) {
            for (const Match& m : draw.Matches)
                result[m.MatchID] = {m.StartTime, m.VenueID, m.CourtID};
        }
        return result;
    }
};

TEST_F(ChangeResultTest, ChangingAFirstRoundWinnerRederivesEverythingDownstream) {
    Event& event = eightWithPlate();
    playOut(event);
    Draw& main = event.Draws[0];
    Draw& plate = event.Draws[1];
    ASSERT_EQ(main.WinnerTeamID, seedID(event, 1));
    ASSERT_NE(plate.WinnerTeamID, 0);
    const auto before = schedule(event);
    const int32_t first = at(main, 0, 0).MatchID;
    const int32_t oldWinner = seedID(event, 1);
    // Seed 8 becomes the winner of position 0 in place of seed 1.
    const int32_t newWinner = seedID(event, 8);
    const int32_t other = at(main, 0, 1).MatchID;
    // Results that did not follow from position 0: the other three first-round matches and the
    // other semi-final.
    const std::vector<int32_t> untouched = {other, at(main, 0, 2).MatchID, at(main, 0, 3).MatchID,
                                            at(main, 1, 1).MatchID};

    ChangeResult(event, first, newWinner);

    const Match& semi = at(main, 1, 0);
    EXPECT_EQ(semi.Team1ID, newWinner);
    EXPECT_EQ(semi.Team2ID, at(main, 0, 1).WinnerTeamID);
    EXPECT_EQ(semi.WinnerTeamID, 0);
    const Match& final = at(main, 2, 0);
    // Slot 1 of the final waited on semi 0, now undecided, so it is empty again; slot 2, from semi
    // 1, stays.
    EXPECT_EQ(final.Team1ID, 0);
    EXPECT_EQ(final.Team2ID, at(main, 1, 1).WinnerTeamID);
    EXPECT_EQ(main.WinnerTeamID, 0);
    // The results the old winner went on to win leave the log; the others stay, in order.
    EXPECT_EQ(record(event, first)->TeamID, newWinner);
    EXPECT_EQ(record(event, semi.MatchID), nullptr);
    EXPECT_EQ(record(event, final.MatchID), nullptr);
    for (const int32_t number : untouched) {
        ASSERT_NE(record(event, number), nullptr) << number;
        EXPECT_EQ(event.FindMatch(number)->WinnerTeamID, record(event, number)->TeamID);
    }
    // The old winner now plays the plate, in the slot its loss fills.
    const Match* platePlace = plate.Matches.FindFirst(
        [&](const Match& m) { return m.Team1ID == oldWinner || m.Team2ID == oldWinner; });
    ASSERT_NE(platePlace, nullptr);
    EXPECT_EQ(plate.Matches.FindFirst(
                  [&](const Match& m) { return m.Team1ID == newWinner || m.Team2ID == newWinner; }),
              nullptr);
    for (const DrawException& r : event.Exceptions)
        EXPECT_NE(r.TeamID, newWinner == r.TeamID && r.MatchID != first ? newWinner : -1);
    EXPECT_EQ(schedule(event), before) << "start times, venues and courts survive";
}

// What a change will take away is told exactly, before it is made: the results that then leave the log.
TEST_F(ChangeResultTest, TheResultsAChangeUndoesAreKnownBeforeItIsMade) {
    struct Case {
        const char* Name;
        int32_t Round, Position; // of the main draw's match changed
        bool Reset;              // else its loser is made the winner; a same winner is the last case
        bool SameWinner;
        bool UndoesSome;
    };
    // Changing the final undoes nothing because no match takes its winner or loser; repeating the
    // same winner undoes nothing either.
    const Case cases[] = {
        {"a first-round winner changed", 0, 0, false, false, true},
        {"a first-round match reset", 0, 1, true, false, true},
        {"a semi-final winner changed", 1, 0, false, false, true},
        {"the final's winner changed", 2, 0, false, false, false},
        {"the same winner again", 0, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Event& event = eightWithPlate();
        playOut(event);
        const Match& changed = at(event.Draws[0], c.Round, c.Position);
        const int32_t matchID = changed.MatchID;
        // The changed match's loser, which becomes the new winner unless the case resets or
        // repeats.
        const int32_t loser = changed.WinnerTeamID == changed.Team1ID ? changed.Team2ID : changed.Team1ID;
        const int32_t winner = c.Reset ? 0 : c.SameWinner ? changed.WinnerTeamID : loser;
        const std::vector<int32_t> before = loggedMatches(event);

        // ResultsUndoneBy only reports; the log must be the same afterwards.
        const std::vector<int32_t> undone = ResultsUndoneBy(event, matchID, winner);
        EXPECT_EQ(loggedMatches(event), before) << "nothing changes yet";
        EXPECT_EQ(!undone.empty(), c.UndoesSome);

        ChangeResult(event, matchID, winner);
        std::vector<int32_t> dropped;
        const std::vector<int32_t> after = loggedMatches(event);
        // Records gone after the change, in log order, leaving out the changed match, whose own
        // record is rewritten rather than dropped; they must equal the reported list exactly,
        // order included.
        for (const int32_t number : before) {
            if (number != matchID && std::find(after.begin(), after.end(), number) == after.end())
                dropped.push_back(number);
        }
        EXPECT_EQ(undone, dropped);
    }
}

TEST_F(ChangeResultTest, ResetClearsTheMatchAndTheResultsThatFollowedFromIt) {
    Event& event = eightWithPlate();
    Draw& main = event.Draws[0];
    Match& first = at(main, 0, 0);
    const int32_t firstID = first.MatchID;
    // Played in this order, the log holds positions 0 and 1, semi 0, then position 2.
    playFor(first, 1);
    playFor(at(main, 0, 1), 1);
    const int32_t semiID = at(main, 1, 0).MatchID;
    playFor(at(main, 1, 0), 1);
    playFor(at(main, 0, 2), 2);
    // Notes on a match that loses its result must survive the reset.
    at(main, 1, 0).Notes = "long rally";

    // The score is cleared by hand before the reset, and must stay empty afterwards.
    event.FindMatch(firstID)->Scores.clear();
    ChangeResult(event, firstID, 0);

    const Match& reset = *event.FindMatch(firstID);
    EXPECT_EQ(reset.WinnerTeamID, 0);
    EXPECT_TRUE(reset.Scores.empty());
    const Match& semi = *event.FindMatch(semiID);
    EXPECT_EQ(semi.Team1ID, 0);
    // Semi 0 keeps only position 1's winner, its team 1.
    EXPECT_EQ(semi.Team2ID, at(main, 0, 1).Team1ID);
    EXPECT_EQ(semi.WinnerTeamID, 0);
    EXPECT_EQ(semi.Notes, "long rally");
    // The reset match and the semi that followed from it leave the log; positions 1 and 2 stay, in
    // order.
    EXPECT_EQ(loggedMatches(event), (std::vector<int32_t>{at(main, 0, 1).MatchID, at(main, 0, 2).MatchID}));
    // The losers of the matches that still stand are in the plate; the reset match's is not.
    int32_t inPlate = 0;
    for (const Match& m : event.Draws[1].Matches)
        inPlate += (m.Team1ID != 0) + (m.Team2ID != 0);
    // Positions 1 and 2 each sent one loser to the plate: two filled sides in all.
    EXPECT_EQ(inPlate, 2);
}

TEST_F(ChangeResultTest, ResetOfAMatchWithAnEmptySlotDropsItsRecord) {
    Event& event = eventWithMain(6);
    generate(event);
    Draw& main = event.Draws[0];
    // Seed 1 waits in round 1 for the winner of 5 v 4; a person gives it the match anyway.
    Match& quarter = at(main, 1, 0);
    ASSERT_EQ(quarter.Team2ID, 0);
    const int32_t quarterID = quarter.MatchID;
    // Seed 1 is given the match while its opponent is still to come, which logs a record before
    // the feeder's.
    play(quarter, quarter.Team1ID);
    ChangeResult(event, quarterID, 0);
    EXPECT_EQ(record(event, quarterID), nullptr);
    // Otherwise its early place in the log would replay it before the match it waits for.
    playFor(at(main, 0, 1), 2);
    Match& again = *event.FindMatch(quarterID);
    ASSERT_TRUE(again.IsReady());
    // This time team 2, seed 4 from position 1, wins; the replay must keep that result rather than
    // the removed one.
    play(again, again.Team2ID);
    ReplayResults(event);
    EXPECT_EQ(event.FindMatch(quarterID)->WinnerTeamID, seedID(event, 4));
}

// Replay must rebuild results without touching draw settings: a name, cleared date ranges, a round
// robin winner set by hand, the selected match, and a draw removed after generation.
TEST_F(ChangeResultTest, ReplayKeepsDrawSettingsAndLeavesDeletedDrawsDeleted) {
    t.Generate34Match = false;
    Event& event = eventWithMain(4);
    Draw& group = subDraw(event, "Group", 1, Draw::RoundRobin);
    Draw& spare = subDraw(event, "Spare", 2, Draw::KnockOut);
    generate(event);
    Draw& main = event.Draws[0];
    playFor(at(main, 0, 0), 1);
    // A record for match 9999, which no draw holds, must still be there after the replay.
    event.Exceptions.Add(std::make_unique<DrawException>(event, 9999, 1, "w/o"));
    main.Name = "Championship";
    main.DateRanges.Clear();
    group.WinnerTeamID = seedID(event, 4);
    // SelectedMatch points into the draw's matches; after replay it must point at the match with
    // the same number in the rebuilt list.
    main.SelectedMatch = &at(main, 0, 1);
    const int32_t selected = main.SelectedMatch->MatchID;
    event.Draws.Remove(&spare);

    ReplayResults(event);

    ASSERT_EQ(event.Draws.size(), 2u);
    EXPECT_EQ(event.Draws[0].Name, "Championship");
    EXPECT_TRUE(event.Draws[0].DateRanges.empty());
    EXPECT_EQ(event.Draws[1].WinnerTeamID, seedID(event, 4)) << "a round robin winner is chosen by hand";
    ASSERT_NE(main.SelectedMatch, nullptr);
    EXPECT_EQ(main.SelectedMatch->MatchID, selected);
    EXPECT_EQ(main.SelectedMatch, main.FindMatch(selected));
    EXPECT_NE(record(event, 9999), nullptr) << "a record of a match that does not exist is kept";
    // The logged first-round result is replayed, so seed 1 is back in round 1.
    EXPECT_EQ(at(main, 1, 0).Team1ID, seedID(event, 1));
}

TEST_F(ChangeResultTest, AChangedResultTakesItsMatchOffTheCourt) {
    Event& event = eventWithMain(4);
    generate(event);
    Draw& main = event.Draws[0];
    const int32_t id = at(main, 0, 0).MatchID;
    play(at(main, 0, 0), at(main, 0, 0).Team1ID);
    Match& back = *event.FindMatch(id);
    back.BoardVenueID = 1;
    back.BoardCourtID = 2;
    // A second, undecided match is put on court 3 so the test can see that only the changed match
    // leaves its court.
    at(main, 0, 1).BoardVenueID = 1;
    at(main, 0, 1).BoardCourtID = 3;
    ChangeResult(event, id, back.Team2ID);
    EXPECT_FALSE(event.FindMatch(id)->IsOnCourt());
    EXPECT_EQ(at(main, 0, 1).BoardCourtID, 3) << "an undecided match stays where it is";
}

TEST_F(ChangeResultTest, ChangedScoreReplacesTheLoggedOne) {
    Event& event = eventWithMain(4);
    generate(event);
    Draw& main = event.Draws[0];
    const int32_t id = at(main, 0, 0).MatchID;
    play(at(main, 0, 0), at(main, 0, 0).Team1ID, "6-0 6-0");
    // A score passed with the change replaces both the match's score and the logged one.
    ChangeResult(event, id, event.FindMatch(id)->Team2ID, std::string("0-6 0-6"));
    EXPECT_EQ(event.FindMatch(id)->Scores, "0-6 0-6");
    EXPECT_EQ(record(event, id)->Score, "0-6 0-6");
    ChangeResult(event, id, event.FindMatch(id)->Team1ID);
    EXPECT_EQ(event.FindMatch(id)->Scores, "0-6 0-6") << "without a new score the logged one stays";
}

} // namespace
} // namespace mw::test
