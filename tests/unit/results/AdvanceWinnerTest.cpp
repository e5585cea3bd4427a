/*
 * Checks that AdvanceWinner moves a decided match's winner on, sends losers to the third-place
 * match or to sub draws, and keeps one log record per result, read back through the fixture's
 * record and loggedMatches. Each test builds a seeded singles event with a main knock-out draw and
 * adds any sub draws before generate, so they are generated with it. Results are entered with play
 * or playFor, which call AdvanceWinner in Record mode. The match at round r, position p is
 * expected to feed round r + 1, position p / 2, as team 1 when p is even.
 */
#include "unit/results/ResultFixture.h"

namespace mw::test {
namespace {

// Adds nothing to ResultFixture; it only names the suite.
class AdvanceWinnerTest : public ResultFixture {};

TEST_F(AdvanceWinnerTest, FirstRoundWinnersTakeTheirSlotInTheNextRound) {
    Event& event = eventWithMain(8);
    generate(event);
    const Draw& main = event.Draws[0];
    // Eight slots give four first-round matches, positions 0 to 3; positions 2 and 3 both feed
    // round 1 position 1.
    for (int32_t p = 0; p < 4; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        Match& first = at(main, 0, p);
        // The match is put on a board court so the test can see recording its result take it off
        // again.
        first.BoardVenueID = 1;
        first.BoardCourtID = 2;
        const int32_t winner = first.Team2ID;
        // play returns the match the winner moved into, which must be exactly round 1's match at p
        // / 2.
        const Match* next = play(first, winner, "7-5");
        ASSERT_EQ(next, &at(main, 1, p / 2));
        // Even positions fill team 1 and odd ones team 2: for p = 3 the winner lands in round 1
        // position 1, team 2.
        EXPECT_EQ(p % 2 == 0 ? next->Team1ID : next->Team2ID, winner);
        EXPECT_EQ(first.WinnerTeamID, winner);
        EXPECT_EQ(first.Scores, "7-5");
        EXPECT_FALSE(first.IsOnCourt());
        EXPECT_EQ(first.BoardVenueID, 0);
        ASSERT_NE(record(event, first.MatchID), nullptr);
        EXPECT_EQ(record(event, first.MatchID)->TeamID, winner);
    }
    // A decided match is not advanced again, and the log keeps one record per match.
    EXPECT_EQ(play(at(main, 0, 0), at(main, 0, 0).Team1ID), nullptr);
    // Team 2 won position 0 in the loop, so the refused replay for team 1 must not have
    // overwritten the second-round slot.
    EXPECT_EQ(at(main, 1, 0).Team1ID, at(main, 0, 0).Team2ID);
    // Four first-round results give four records; the refused call added none.
    EXPECT_EQ(loggedMatches(event).size(), 4u);
}

TEST_F(AdvanceWinnerTest, FinalDecidesTheDrawAndSemiFinalLosersMeetForThirdPlace) {
    // Generate34Match makes generation add a third-place match as the draw's last match.
    t.Generate34Match = true;
    Event& event = eventWithMain(8);
    generate(event);
    Draw& main = event.Draws[0];
    for (int32_t p = 0; p < 4; ++p)
        playFor(at(main, 0, p), 1);
    // Semi 0 is won by team 1 and semi 1 by team 2, so these are the two teams that will lose.
    const int32_t semiLoser1 = at(main, 1, 0).Team2ID;
    const int32_t semiLoser2 = at(main, 1, 1).Team1ID;
    playFor(at(main, 1, 0), 1);
    playFor(at(main, 1, 1), 2);
    Match& third = main.Matches.back();
    ASSERT_TRUE(third.ThirdPlaceMatch);
    // Semi 0's loser fills slot 1 of the third-place match and semi 1's loser fills slot 2.
    EXPECT_EQ(third.Team1ID, semiLoser1);
    EXPECT_EQ(third.Team2ID, semiLoser2);
    EXPECT_EQ(third.WinnerTeamID, 0);

    // The third-place match leads to no next match, so play returns null.
    EXPECT_EQ(play(third, semiLoser2), nullptr);
    EXPECT_EQ(main.WinnerTeamID, 0) << "third place does not win the draw";
    Match& final = at(main, 2, 0);
    // Only the final, round 2 of three, sets the draw's winner.
    play(final, final.Team2ID);
    EXPECT_EQ(main.WinnerTeamID, final.Team2ID);
}

TEST_F(AdvanceWinnerTest, LoneSemiFinalLoserTakesThirdPlaceAsALoggedBye) {
    t.Generate34Match = true;
    // Three teams in four slots leave semi-final position 0 without an opponent, so only position
    // 1 can send a loser to third place.
    Event& event = eventWithMain(3);
    generate(event);
    Draw& main = event.Draws[0];
    Match& semi = at(main, 0, 1);
    Match& third = main.Matches.back();
    ASSERT_TRUE(third.ThirdPlaceMatch);
    ASSERT_EQ(third.FeederMatch1ID, 0) << "the bye semi-final feeds nobody";
    ASSERT_EQ(third.FeederMatch2ID, semi.MatchID);

    const int32_t loser = semi.Team1ID;
    // Team 2 wins, so team 1 is the lone third-place team; with no feeder left on its other side
    // it is expected to win at once with the score bye, logged right after the semi.
    playFor(semi, 2);
    EXPECT_EQ(third.Team2ID, loser);
    EXPECT_EQ(third.WinnerTeamID, loser);
    EXPECT_EQ(third.Scores, "bye");
    ASSERT_NE(record(event, third.MatchID), nullptr);
    EXPECT_EQ(record(event, third.MatchID)->Score, "bye");
    EXPECT_EQ(loggedMatches(event), (std::vector<int32_t>{semi.MatchID, third.MatchID}));
    // A third-place bye still leaves the draw without a winner.
    EXPECT_EQ(main.WinnerTeamID, 0);
}

TEST_F(AdvanceWinnerTest, SemiFinalWonWithoutAnOpponentSendsNobodyToThirdPlace) {
    t.Generate34Match = true;
    // Six teams in eight slots: seeds 1 and 2 skip round 0 and wait in round 1.
    Event& event = eventWithMain(6);
    generate(event);
    Draw& main = event.Draws[0];
    Match& semi1 = at(main, 1, 0);
    Match& semi2 = at(main, 1, 1);
    Match& third = main.Matches.back();
    ASSERT_EQ(semi1.Team2ID, 0) << "seed 1 waits for the winner of 5 v 4";
    // Seed 1 is given its semi by walkover before it has an opponent; with no loser, the test
    // expects the link to third place to be dropped and third place left undecided.
    play(semi1, semi1.Team1ID, "w/o");
    EXPECT_EQ(third.FeederMatch1ID, 0);
    EXPECT_EQ(third.WinnerTeamID, 0);

    // Team 1 of round 0 position 2 wins and moves into semi 1, so that semi can be played next.
    playFor(at(main, 0, 2), 1);
    const int32_t loser = semi2.Team2ID;
    // Semi 1's loser is then alone in third place and, as in the three-team case, goes through as
    // a logged bye.
    playFor(semi2, 1);
    EXPECT_EQ(third.WinnerTeamID, loser);
    EXPECT_EQ(third.Scores, "bye");
    ASSERT_NE(record(event, third.MatchID), nullptr);
}

// Six teams in eight slots: seeds 1 and 2 start in round 1 (entry round 1); the others in round 0.
TEST_F(AdvanceWinnerTest, LosersDropByTheirOwnMatchCount) {
    struct Case {
        std::string name;
        bool bowl;           // a sub draw for second-match losers exists
        int topSeedWinsSlot; // slot of the round-1 match that wins
        std::string expected;
    };
    // The plate has roundDrop 1 and takes first-match losers; the bowl has roundDrop 2 and takes
    // second-match losers. Seed 1 plays its first match in round 1, so which team loses decides
    // the draw.
    const std::vector<Case> cases = {
        {"bye seed loses its first match", true, 2, "Plate"},
        {"round-0 winner loses its second match", true, 1, "Bowl"},
        {"no draw for second-match losers", false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing the case name as the event name gives each case an event of its own.
        Event& event = eventWithMain(6, c.name);
        const int32_t mainID = event.Draws[0].DrawID;
        Draw& plate = subDraw(event, "Plate", 1, Draw::KnockOut, mainID);
        Draw* bowl = c.bowl ? &subDraw(event, "Bowl", 2, Draw::KnockOut, mainID) : nullptr;
        generate(event);
        Draw& main = event.Draws[0];
        // EntryRound 1 marks seed 1 as starting in round 1, so its match there is its first.
        ASSERT_EQ(seed(event, 1).EntryRound, 1);

        playFor(at(main, 0, 1), 2); // 5 v 4: seed 4 goes on, seed 5 to the plate
        playFor(at(main, 0, 2), 1); // 3 v 6: seed 6 to the plate
        Match& quarter = at(main, 1, 0);
        ASSERT_EQ(quarter.Team1ID, seedID(event, 1));
        // Before the result, a plate match already names the quarter as a feeder, because seed 1
        // could lose its first match there.
        Match* waiting = plate.Matches.FindFirst([&](const Match& m) {
            return m.FeederMatch1ID == quarter.MatchID || m.FeederMatch2ID == quarter.MatchID;
        });
        ASSERT_NE(waiting, nullptr) << "the plate expects the loser of seed 1's first match";
        // Team 1 is seed 1: slot 1 winning makes seed 4 (already past round 0) the loser, and slot
        // 2 winning makes seed 1 the loser.
        const int32_t loser = c.topSeedWinsSlot == 1 ? quarter.Team2ID : quarter.Team1ID;
        playFor(quarter, c.topSeedWinsSlot);

        // Returns the match of a draw that holds the loser, or null.
        const auto holds = [&](const Draw& draw) {
            return draw.Matches.FindFirst(
                [&](const Match& m) { return m.Team1ID == loser || m.Team2ID == loser; });
        };
        EXPECT_EQ(holds(plate) != nullptr, c.expected == "Plate");
        if (bowl) {
            EXPECT_EQ(holds(*bowl) != nullptr, c.expected == "Bowl");
        }
        if (c.expected == "Plate") {
            // A team dropped into the plate takes on the entry round of the slot it fills.
            EXPECT_EQ(event.FindTeam(loser)->EntryRound, holds(plate)->SlotEntryRound);
        }
        if (c.expected != "Plate") {
            // The plate slot that waited for seed 1's loss gives up; its other team goes through.
            EXPECT_NE(waiting->FeederMatch1ID, quarter.MatchID);
            EXPECT_NE(waiting->FeederMatch2ID, quarter.MatchID);
            // Whichever side of the waiting plate match is filled; when neither is, there is no
            // team to go through and the checks are skipped.
            const int32_t other = waiting->Team1ID != 0 ? waiting->Team1ID : waiting->Team2ID;
            if (other != 0) {
                EXPECT_EQ(waiting->WinnerTeamID, other);
                EXPECT_EQ(waiting->Scores, "bye");
                EXPECT_EQ(record(event, waiting->MatchID), nullptr) << "byes are not logged";
            }
        }
    }
}

TEST_F(AdvanceWinnerTest, RoundRobinSubDrawTakesALoserInRowAndColumnAtOnce) {
    Event& event = eventWithMain(8);
    Draw& group = subDraw(event, "Group", 1, Draw::RoundRobin);
    generate(event);
    Draw& main = event.Draws[0];
    // A loser whose match is neither the first nor the last feeder plays in a row and in a column.
    std::vector<std::pair<Match*, int>> slots;
    // Collects each group cell that names the played match as a feeder, paired with the slot (1 or
    // 2) it feeds.
    const auto slotsOf = [&](const Match& played) {
        slots.clear();
        for (Match& cell : group.Matches) {
            if (cell.FeederMatch1ID == played.MatchID)
                slots.emplace_back(&cell, 1);
            if (cell.FeederMatch2ID == played.MatchID)
                slots.emplace_back(&cell, 2);
        }
    };
    const auto inSlot = [&](int slot) {
        return std::count_if(slots.begin(), slots.end(), [&](const auto& s) { return s.second == slot; });
    };
    Match* chosen = nullptr;
    // Searches the four first-round matches for one that feeds slot 1 of some cell and slot 2 of
    // another.
    for (int32_t p = 0; p < 4 && !chosen; ++p) {
        slotsOf(at(main, 0, p));
        if (inSlot(1) > 0 && inSlot(2) > 0)
            chosen = &at(main, 0, p);
    }
    ASSERT_NE(chosen, nullptr);
    Match& played = *chosen;
    ASSERT_GT(inSlot(1), 0);
    ASSERT_GT(inSlot(2), 0);

    const int32_t loser = played.Team1ID;
    // Team 2 wins, so team 1 is the loser expected in every collected cell.
    playFor(played, 2);
    for (const auto& [cell, slot] : slots) {
        SCOPED_TRACE("cell " + std::to_string(cell->MatchID));
        EXPECT_EQ(slot == 1 ? cell->Team1ID : cell->Team2ID, loser);
        // The filled side must drop its feeder link while the other side keeps its own, leaving
        // each cell undecided.
        EXPECT_EQ(slot == 1 ? cell->FeederMatch1ID : cell->FeederMatch2ID, 0);
        EXPECT_NE(slot == 1 ? cell->FeederMatch2ID : cell->FeederMatch1ID, 0)
            << "the opponent is still to come";
        EXPECT_EQ(cell->WinnerTeamID, 0);
    }
}

TEST_F(AdvanceWinnerTest, ByesPassTheSubDrawLinkOnOneMatchAtATime) {
    // Sixteen slots; the two matches after seed 1's first one lose their other side, so seed 1 goes
    // through both as byes and its second real match is the final.
    Event& event = eventWithMain(16);
    Draw& bowl = subDraw(event, "Bowl", 2, Draw::KnockOut);
    generate(event);
    Draw& main = event.Draws[0];
    Match& first = at(main, 0, 0);
    Match& quarter = at(main, 1, 0);
    Match& semi = at(main, 2, 0);
    Match& final = at(main, 3, 0);
    // Clearing the second feeders by hand leaves the quarter and the semi each with one side that
    // will never be filled.
    quarter.FeederMatch2ID = 0;
    semi.FeederMatch2ID = 0;
    // Returns the bowl match waiting for the loser of m, or null.
    const auto waitingFor = [&](const Match& m) {
        return bowl.Matches.FindFirst(
            [&](const Match& b) { return b.FeederMatch1ID == m.MatchID || b.FeederMatch2ID == m.MatchID; });
    };
    // The bowl, with roundDrop 2, waits at first for the loser of the quarter, seed 1's second
    // match.
    Match* bowlSlot = waitingFor(quarter);
    ASSERT_NE(bowlSlot, nullptr);

    const int32_t top = seedID(event, 1);
    // One recorded result is expected to carry seed 1 through the quarter and semi as byes into
    // the final, moving the bowl link on each time until it waits on the final.
    play(first, top);
    EXPECT_EQ(quarter.WinnerTeamID, top);
    EXPECT_EQ(quarter.Scores, "bye");
    EXPECT_EQ(semi.WinnerTeamID, top);
    EXPECT_EQ(final.Team1ID, top);
    EXPECT_EQ(waitingFor(final), bowlSlot);
    EXPECT_EQ(waitingFor(quarter), nullptr);
    EXPECT_EQ(waitingFor(semi), nullptr);
    // The test expects seed 1's entry round to read 2 after the two byes.
    EXPECT_EQ(seed(event, 1).EntryRound, 2);
    // Only the real match is logged; neither bye adds a record.
    EXPECT_EQ(loggedMatches(event), (std::vector<int32_t>{first.MatchID}));
}

TEST_F(AdvanceWinnerTest, QuietAdvanceStaysInsideTheDraw) {
    Event& event = eventWithMain(8);
    Draw& plate = subDraw(event, "Plate", 1, Draw::KnockOut);
    generate(event);
    Draw& main = event.Draws[0];
    Match& first = at(main, 0, 0);
    const int32_t loser = first.Team2ID;
    // Quiet mode with an empty score: the winner still moves into round 1, but nothing is logged
    // and the loser does not reach the plate.
    AdvanceWinner(main, first, first.Team1ID, AdvanceMode::Quiet, "");
    EXPECT_EQ(at(main, 1, 0).Team1ID, first.Team1ID);
    EXPECT_TRUE(event.Exceptions.empty());
    EXPECT_EQ(
        plate.Matches.FindFirst([&](const Match& m) { return m.Team1ID == loser || m.Team2ID == loser; }),
        nullptr);
}

} // namespace
} // namespace mw::test
