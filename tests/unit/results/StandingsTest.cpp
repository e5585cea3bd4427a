/*
 * Tests three ways score text is handled and the group standings built from it. `ReadScoreText`
 * turns typed text into winner-first sets and an ending, or into nothing when it is not a score.
 * `NormalScoreText` and `ScoreWithOutcome` rewrite text into the stored form. `StandingsTest`
 * generates a round robin for each case and maps grid places to team IDs through the grid's cells.
 * It then enters each result by playing the cell between two places and compares the order
 * `Standings` returns.
 */
#include "ResultFixture.h"

#include "results/ScoreText.h"
#include "results/Standings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// One row of the reading table: the typed text, whether it must read as a score, the expected
// (winner games, loser games) pairs, and the ending, which is Played unless a row names another.
struct ScoreCase {
    std::string Text;
    bool Readable;
    std::vector<std::pair<int, int>> Sets;
    ScoreText::Outcome Ending = ScoreText::Outcome::Played;
};

TEST(ScoreText, ReadsSetsWithTheWinnersGamesFirstAndTheOutcome) {
    using O = ScoreText::Outcome;
    // A tie-break in brackets is dropped from the pairs. Text is unreadable when words other than
    // an outcome follow the sets, an outcome comes before them, a number or bracket is missing, a
    // tie-break is not a number, a set has 1000 games, or a colon separates the games. An outcome
    // word alone reads, with no sets.
    const std::vector<ScoreCase> cases = {
        {"6-4 3-6 10-8", true, {{6, 4}, {3, 6}, {10, 8}}},
        {"  7-6(5)   6-7(10) 6-0 ", true, {{7, 6}, {6, 7}, {6, 0}}},
        {"6-3 2-1 ret.", true, {{6, 3}, {2, 1}}, O::Retired},
        {"6-3 Retired", true, {{6, 3}}, O::Retired},
        {"w/o", true, {}, O::Walkover},
        {"Walkover", true, {}, O::Walkover},
        {"", false, {}},
        {"bye", false, {}},
        {"ret.", true, {}, O::Retired},
        {"6-4 won easily", false, {}},
        {"ret. 6-4", false, {}},
        {"6-", false, {}},
        {"-4", false, {}},
        {"6-4(", false, {}},
        {"7-6(x)", false, {}},
        {"1000-1", false, {}},
        {"6:4", false, {}},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE("\"" + c.Text + "\"");
        const std::optional<ScoreText> score = ReadScoreText(c.Text);
        // ASSERT returns from the whole test, so a readability mismatch also skips every later
        // row.
        ASSERT_EQ(score.has_value(), c.Readable);
        // Unreadable text has no sets or ending to compare.
        if (!score)
            continue;
        // Flattening to pairs lets one EXPECT compare the full list and print both sides on
        // failure.
        std::vector<std::pair<int, int>> sets;
        for (const ScoreText::Set& set : score->Sets)
            sets.emplace_back(set.WinnerGames, set.LoserGames);
        EXPECT_EQ(sets, c.Sets);
        EXPECT_EQ(score->Ending, c.Ending);
    }
}

TEST(ScoreText, IsStoredWrittenOneWayWhenItReadsAsAScore) {
    // Readable text is stored trimmed, with single spaces and the short outcome forms: "retired"
    // and "RET" become "ret.", "Walkover" becomes "w/o". Text that is not a score, including empty
    // text, is stored unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"6-3  2-1 retired", "6-3 2-1 ret."},
        {" 7-6(5) 6-4 ", "7-6(5) 6-4"},
        {"Walkover", "w/o"},
        {"RET", "ret."},
        {"bye", "bye"},
        {"good game", "good game"},
        {"", ""},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(NormalScoreText(typed), stored) << "\"" << typed << "\"";
}

// The sets text is normalised before the chosen outcome's short form is appended, and Played
// appends nothing, so blank sets with Played store an empty string.
TEST(ScoreTextTest, AnOutcomeChosenApartIsWrittenAfterTheSets) {
    using Outcome = ScoreText::Outcome;
    const struct {
        const char* Sets;
        Outcome Ending;
        const char* Stored;
    } cases[] = {
        {"6-4 3-6 10-8", Outcome::Played, "6-4 3-6 10-8"},
        {"6-3  2-1", Outcome::Retired, "6-3 2-1 ret."},
        {"", Outcome::Retired, "ret."},
        {"", Outcome::Walkover, "w/o"},
        {"  ", Outcome::Played, ""},
        // The outcome chosen wins over one typed with the sets.
        {"6-3 2-1 ret.", Outcome::Played, "6-3 2-1"},
        {"6-3 ret.", Outcome::Walkover, "6-3 w/o"},
        // A note is kept as typed.
        {"bye", Outcome::Played, "bye"},
        {"injured ", Outcome::Retired, "injured ret."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreWithOutcome(c.Sets, c.Ending), c.Stored) << "\"" << c.Sets << "\"";
}

// One result of a group: the places in the grid of the winner and the loser, and the score text.
struct Result {
    // Grid places, counted from 0, not team IDs; `enter` turns them into a cell and a winning
    // team.
    int Winner;
    int Loser;
    std::string Score;
};

// The expected order is given as grid places because team IDs exist only after the group is
// generated.
struct GroupCase {
    const char* Name;
    int Teams;
    std::vector<Result> Results;
    // The grid places in standing order.
    std::vector<int> Order;
};

class StandingsTest : public ResultFixture {
protected:
    // A round robin of `teams` singles teams, generated; place i of the grid holds the i-th team.
    Draw& group(int teams) {
        // Each call makes a new event, so the returned draw belongs to that event alone.
        Event& event = singlesEvent(teams);
        event.AddDraw("Group", 0, 0, Draw::RoundRobin);
        generate(event);
        return event.Draws[0];
    }

    static int32_t teamAt(const Draw& draw, int place) {
        // A place's team is read from its cell against another place: place 0 pairs with place 1,
        // and every other place pairs with place 0. This needs a group of at least two.
        const int other = place == 0 ? 1 : 0;
        // Cells are addressed lower place first. In such a cell the lower place holds Team1ID and
        // the higher holds Team2ID. For place 2 the cell is (0, 2), and Team2ID is returned.
        const Match& cell = place < other ? at(draw, place, other) : at(draw, other, place);
        return place < other ? cell.Team1ID : cell.Team2ID;
    }

    static void enter(Draw& draw, const Result& result) {
        // Results may name the winner at either place. For {2, 0, ...} the cell (0, 2) is played,
        // with the team at place 2 recorded as winner.
        const int low = std::min(result.Winner, result.Loser);
        const int high = std::max(result.Winner, result.Loser);
        play(at(draw, low, high), teamAt(draw, result.Winner), result.Score);
    }
};

TEST_F(StandingsTest, OrderGoesByWinsThenTheMatchOfTwoLevelTeamsThenSetsGamesAndRank) {
    const std::vector<GroupCase> cases = {
        {"wins alone", 3, {{0, 1, "6-0 6-0"}, {0, 2, "6-0 6-0"}, {1, 2, "6-0 6-0"}}, {0, 1, 2}},
        // Each wins once: sets are level, games decide.
        {"a three-way tie", 3, {{0, 1, "6-4 6-4"}, {1, 2, "6-0 6-0"}, {2, 0, "6-0 6-0"}}, {1, 2, 0}},
        // 0 and 1 have two wins with 1 better on games, 3 and 2 one win with 2 better on games: each
        // pair is settled by its own match.
        {"two level teams",
         4,
         {{0, 1, "7-6 7-6"},
          {2, 0, "6-0 6-0"},
          {0, 3, "7-6 7-6"},
          {1, 2, "6-0 6-0"},
          {1, 3, "6-0 6-0"},
          {3, 2, "6-4 6-4"}},
         {0, 1, 3, 2}},
        // A score that cannot be read counts the win alone; a walkover has no sets.
        {"unread scores", 3, {{2, 0, "w/o"}, {1, 0, "won easily"}, {1, 2, "6-2 6-2"}}, {1, 2, 0}},
        {"nothing played", 3, {}, {0, 1, 2}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing the events keeps one case's draw and results out of the next.
        t.Events.Clear();
        Draw& draw = group(c.Teams);
        for (const Result& result : c.Results)
            enter(draw, result);
        std::vector<int32_t> expected;
        for (const int place : c.Order)
            expected.push_back(teamAt(draw, place));
        std::vector<int32_t> order;
        for (const StandingRow& row : Standings(draw))
            order.push_back(row.TeamID);
        EXPECT_EQ(order, expected);
    }
}

// Place 0 beats 1 by 6-4 3-6 7-6(5), taking 2 sets and 16 games to 1 set and 16 games. Place 2
// then beats 0 by 6-1 2-1 ret., where the unfinished 2-1 still counts as a set to the winner: 2
// sets and 8 games to 0 sets and 2 games. So place 0 has 2 played, 2-3 sets and 18-24 games.
TEST_F(StandingsTest, RowsCountMatchesSetsAndGamesFromBothSides) {
    Draw& draw = group(3);
    enter(draw, {0, 1, "6-4 3-6 7-6(5)"});
    enter(draw, {2, 0, "6-1 2-1 ret."});
    const std::vector<StandingRow> rows = Standings(draw);
    ASSERT_EQ(rows.size(), 3u);
    // An absent row is recorded as a failure, and a zeroed row is returned so the remaining checks
    // still run.
    const auto row = [&](int place) {
        for (const StandingRow& r : rows)
            if (r.TeamID == teamAt(draw, place))
                return r;
        ADD_FAILURE() << "no row for place " << place;
        return StandingRow{};
    };
    const StandingRow first = row(0);
    EXPECT_EQ((std::vector<int>{first.Played, first.Won, first.Lost, first.SetsFor, first.SetsAgainst,
                                first.GamesFor, first.GamesAgainst}),
              (std::vector<int>{2, 1, 1, 2, 3, 18, 24}));
    const StandingRow second = row(1);
    EXPECT_EQ((std::vector<int>{second.Played, second.Won, second.Lost, second.SetsFor, second.SetsAgainst,
                                second.GamesFor, second.GamesAgainst}),
              (std::vector<int>{1, 0, 1, 1, 2, 16, 16}));
    EXPECT_EQ(row(2).SetsFor, 2);
    EXPECT_EQ(row(2).GamesFor, 8);
}

// Teams level on everything keep the official ranks' order, an unranked team last.
TEST_F(StandingsTest, OfficialRankSettlesTeamsLevelOnEverything) {
    Draw& draw = group(3);
    const Event& event = *draw.Owner;
    // With no results entered, every team is level. Rank 0 is the unranked team, and the expected
    // order puts it after ranks 1 and 2.
    event.FindTeam(teamAt(draw, 0))->Rank = 0;
    event.FindTeam(teamAt(draw, 1))->Rank = 2;
    event.FindTeam(teamAt(draw, 2))->Rank = 1;
    std::vector<int32_t> order;
    for (const StandingRow& row : Standings(draw))
        order.push_back(row.TeamID);
    EXPECT_EQ(order, (std::vector<int32_t>{teamAt(draw, 2), teamAt(draw, 1), teamAt(draw, 0)}));
}

TEST_F(StandingsTest, AKnockOutDrawHasNone) {
    // Standings apply only to round robins, so a generated knock-out main draw yields an empty
    // list.
    Event& event = eventWithMain(4);
    generate(event);
    EXPECT_TRUE(Standings(event.Draws[0]).empty());
}

} // namespace
} // namespace mw::test
