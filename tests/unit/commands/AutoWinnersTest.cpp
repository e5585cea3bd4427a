/*
 * Tests AutoWinners::Assign on an eight-team knock-out built by ResultFixture. Winners are decided
 * by rank or at random, only for listed matches, under a single undo label, and only after a
 * rights check and a Yes/No question recorded by ScriptedEditPrompts. The fixture lists the draw's
 * match ids sorted by round, so the matches that feed a match come before it. A fixed linear
 * congruential random source restarts from the same value on each call, which makes random
 * outcomes repeatable.
 */
#include "commands/AutoWinners.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Security.h"
#include "unit/results/ResultFixture.h"

#include <algorithm>

namespace mw::test {
namespace {

// An eight-team knock-out whose teams are ranked 1 to 8 by the draw; the list holds every match, first
// round first, as the court board lists them by start.
class AutoWinnersTest : public ResultFixture {
protected:
    // The generated function fills listed, which is why listed is declared before event.
    AutoWinnersTest() : event(generated("Open Singles")) {}

    Event& generated(const std::string& name) {
        Event& e = eventWithMain(8, name);
        generate(e);
        Draw& draw = e.Draws[0];
        listed.clear();
        for (const Match& match : draw.Matches)
            listed.push_back(match.MatchID);
        // The sort orders by round only; matches within one round may end up in any order.
        std::sort(listed.begin(), listed.end(),
                  [&](int32_t a, int32_t b) { return draw.FindMatch(a)->Round < draw.FindMatch(b)->Round; });
        return e;
    }

    Draw& main() { return event.Draws[0]; }
    // The source starts at 7 on every call and advances next = next * 1103515245 + 12345 modulo
    // 2^32, so each Assign sees the same sequence; the return value is the number of matches
    // decided.
    int32_t assign(AutoWinners::Rule rule, bool highestRankWins = true) {
        uint32_t next = 7;
        const AutoWinners::RandomSource random = [&next] { return next = next * 1103515245u + 12345u; };
        return AutoWinners::Assign(t, listed, rule, highestRankWins, random, edit);
    }

    // Filled while the event is made, so declared before it.
    std::vector<int32_t> listed;
    Event& event;
    ScriptedEditPrompts edit;
};

TEST_F(AutoWinnersTest, RankDecidesTheWholeDrawUnderOneUndoLevel) {
    struct Case {
        bool HighestRankWins;
        int32_t Champion;
    };
    // The highest rank winning makes seed 1 champion; the lowest rank winning makes seed 8
    // champion.
    for (const Case c : {Case{true, 1}, Case{false, 8}}) {
        SCOPED_TRACE(c.HighestRankWins);
        const Event& e = generated(c.HighestRankWins ? "Highest" : "Lowest");
        // Clears the answers and recordings left by an earlier case.
        edit = {};

        // An eight-team knock-out has 4 + 2 + 1 = 7 matches to decide.
        EXPECT_EQ(assign(AutoWinners::Rule::Rank, c.HighestRankWins), 7);

        EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Auto Assign Winner DEBUG"});
        EXPECT_EQ(e.Draws[0].WinnerTeamID, seedID(e, c.Champion));
        for (const Match& match : e.Draws[0].Matches)
            EXPECT_EQ(match.Scores, "6-4 6-4") << match.MatchID;
        EXPECT_EQ(edit.Questions,
                  std::vector<std::string>{"This will decide the winners of 7 matches by rank, "
                                           "for testing. Do you want to continue?"});
    }
}

TEST_F(AutoWinnersTest, AnEnteredRankComesBeforeTheDrawsOwnOrder) {
    // Ranks entered on teams 8 and 1 override the draw's own order, so seed 8 wins the draw.
    seed(event, 8).Rank = 1;
    seed(event, 1).Rank = 2;
    assign(AutoWinners::Rule::Rank);
    EXPECT_EQ(main().WinnerTeamID, seedID(event, 8));
}

TEST_F(AutoWinnersTest, RandomDecidesOnlyListedMatchesAndLeavesDecidedOnesAlone) {
    Match& decided = at(main(), 0, 0);
    // This match already has a winner, team 2, so Assign must leave it alone.
    playFor(decided, 2);
    const int32_t keptWinner = decided.WinnerTeamID;
    // The listed ids are sorted by round, so the last one is the final.
    listed.pop_back(); // the final stays open

    // 5 is the three open first-round matches plus the two semi-finals; the decided match and the
    // unlisted final are left out.
    EXPECT_EQ(assign(AutoWinners::Rule::Random), 5);

    // The count asked about holds the semi-finals whose teams only the first round gives.
    EXPECT_EQ(edit.Questions, std::vector<std::string>{"This will decide the winners of 5 matches at random, "
                                                       "for testing. Do you want to continue?"});
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Auto Assign Winners DEBUG"});
    EXPECT_EQ(at(main(), 0, 0).WinnerTeamID, keptWinner);
    // The final receives both teams from the decided semi-finals but gets no winner, since it was
    // not listed.
    const Match& final = at(main(), 2, 0);
    EXPECT_NE(final.Team1ID, 0);
    EXPECT_NE(final.Team2ID, 0);
    EXPECT_EQ(final.WinnerTeamID, 0);
    EXPECT_EQ(main().WinnerTeamID, 0);
    EXPECT_FALSE(edit.Notices.empty());
}

TEST_F(AutoWinnersTest, ARefusedRightOrAnsweringNoChangesNothing) {
    struct Case {
        const char* Name;
        bool Right;
        bool Answer;
    };
    // The first case refuses the right and would answer Yes; the second grants the right and
    // answers No.
    for (const Case c : {Case{"right refused", false, true}, Case{"answered No", true, false}}) {
        SCOPED_TRACE(c.Name);
        edit = {};
        edit.RightGranted = c.Right;
        edit.DefaultAnswer = c.Answer;
        EXPECT_EQ(assign(AutoWinners::Rule::Random), 0);
        EXPECT_EQ(edit.RightsChecked, std::vector<int32_t Security::*>{&Security::SchedulerSetWinner});
        // The question is asked only once the right is granted; in both cases nothing is decided
        // and nothing is recorded.
        EXPECT_EQ(edit.Questions.size(), c.Right ? 1u : 0u);
        EXPECT_TRUE(edit.UndoLabels.empty());
        EXPECT_TRUE(edit.Notices.empty());
        for (const Match& match : main().Matches)
            EXPECT_EQ(match.WinnerTeamID, 0);
    }
}

} // namespace
} // namespace mw::test
