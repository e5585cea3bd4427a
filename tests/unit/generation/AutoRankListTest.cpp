/*
 * Tests for the ranking list that seeds an event before its draw is generated. A list is built
 * from an event and a random source. Open loads the teams, moves then edit the officially ranked
 * part and the unranked part, and Accept writes ranks and seeds back to the event. The helpers
 * read the working order, ranks and seeds (AutoRank), and scripted or seeded random sources make
 * the order of unranked teams known in advance. Preview tests check a temporary first-round draw
 * built from the working order, which leaves the tournament as it was.
 */
#include "generation/AutoRankList.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace mw;

namespace {

// Hands out the given numbers over and over, so the random order of a test is known in advance.
AutoRankList::RandomSource scripted(std::vector<uint32_t> values) {
    // The counter wraps with modulo, so a one-value list repeats that value for every team. The
    // list needs at least one value, and every call here passes one.
    return
        [values = std::move(values), next = size_t{0}]() mutable { return values[next++ % values.size()]; };
}

AutoRankList::RandomSource seeded(uint32_t seed) {
    // A Mersenne Twister with a fixed seed repeats its sequence, so two lists with seed 1 shuffle
    // alike, while seeds 1 and 2 are expected to differ.
    return [engine = std::mt19937(seed)]() mutable { return static_cast<uint32_t>(engine()); };
}

class AutoRankListTest : public ::testing::Test {
protected:
    // Templates for 4 and 8 slots only, so events of up to 8 teams can be previewed, and 9 teams,
    // which need 16 slots, fail.
    AutoRankListTest() { t.TemplateTable = {{4, {1, 4, 3, 2}}, {8, {1, 8, 5, 4, 3, 6, 7, 2}}}; }

    // A singles team whose player is called `name` ("name Lee" on screen).
    Team& addTeam(Event& event, const std::string& name, int32_t rank) {
        // Second player ID 0 makes this a singles team.
        return event.AddTeam(rank, t.AddPlayer(name, "Lee").PlayerID, 0);
    }

    // The singles event of the seeding cases: officially ranked 2 and 1 mixed among four unranked.
    Event& mixedEvent() {
        Event& event = t.AddEvent("Open", t.StartDate, 0, 0, Event::MensSingles);
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        // The event order Ua, R2, Ub, R1, Uc, Ud mixes ranked teams among unranked ones, so
        // opening must pull R1 and R2 to the front. The IDs are kept in fixture fields so the
        // tests can spell out expected orders.
        ua = addTeam(event, "Ua", 0).TeamID;
        r2 = addTeam(event, "R2", 2).TeamID;
        ub = addTeam(event, "Ub", 0).TeamID;
        r1 = addTeam(event, "R1", 1).TeamID;
        uc = addTeam(event, "Uc", 0).TeamID;
        ud = addTeam(event, "Ud", 0).TeamID;
        return event;
    }

    // A singles event with teams S1..Sn officially ranked 1..n.
    Event& rankedEvent(int32_t teams) {
        Event& event = t.AddEvent("Open", t.StartDate, 0, 0, Event::MensSingles);
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        for (int32_t i = 1; i <= teams; ++i)
            addTeam(event, "S" + std::to_string(i), i);
        return event;
    }

    static std::vector<int32_t> order(const AutoRankList& list) {
        std::vector<int32_t> ids;
        for (const Team& team : list.Teams())
            ids.push_back(team.TeamID);
        return ids;
    }

    static std::vector<int32_t> unrankedOrder(const AutoRankList& list) {
        std::vector<int32_t> ids;
        for (const Team& team : list.Teams()) {
            if (team.Rank == 0)
                ids.push_back(team.TeamID);
        }
        return ids;
    }

    // (team, official rank, seed) in working order: everything a move may change.
    static std::vector<std::vector<int32_t>> state(const AutoRankList& list) {
        std::vector<std::vector<int32_t>> rows;
        for (const Team& team : list.Teams())
            rows.push_back({team.TeamID, team.Rank, team.AutoRank});
        return rows;
    }

    // After every operation the seeds must run 1, 2, 3, … down the whole working order, ranked
    // part first.
    static void expectSeedsOneToN(const AutoRankList& list) {
        int32_t expected = 1;
        for (const Team& team : list.Teams())
            EXPECT_EQ(team.AutoRank, expected++);
    }

    Tournament t;
    int32_t ua = 0, ub = 0, uc = 0, ud = 0, r1 = 0, r2 = 0;
};

TEST_F(AutoRankListTest, FirstOpeningOrdersUnrankedTeamsByTheRandomNumbersAndReopeningKeepsThatOrder) {
    Event& event = mixedEvent();
    {
        // Unranked teams draw in event order: Ua 40, Ub 10, Uc 30, Ud 20.
        AutoRankList list(event, scripted({40, 10, 30, 20}));
        list.Open();
        // Ranked teams come first by rank, then the unranked ones by ascending drawn number: Ub
        // 10, Ud 20, Uc 30, Ua 40.
        EXPECT_EQ(order(list), (std::vector<int32_t>{r1, r2, ub, ud, uc, ua}));
        expectSeedsOneToN(list);
        EXPECT_EQ(list.RankedTexts(), (std::vector<std::string>{"R1 Lee (1)", "R2 Lee (2)"}));
        EXPECT_EQ(list.UnrankedTexts(), (std::vector<std::string>{"Ub Lee", "Ud Lee", "Uc Lee", "Ua Lee"}));
        list.Accept();
    }
    // Numbers that would give event order if they were drawn.
    AutoRankList reopened(event, scripted({1, 2, 3, 4}));
    reopened.Open();
    // Same order as the first opening, because reopening follows the seeds that Accept saved.
    EXPECT_EQ(order(reopened), (std::vector<int32_t>{r1, r2, ub, ud, uc, ua}));
    expectSeedsOneToN(reopened);
}

TEST_F(AutoRankListTest, RandomizeReordersOnlyTheUnrankedTeams) {
    Event& event = mixedEvent();
    AutoRankList first(event, seeded(1));
    AutoRankList second(event, seeded(2));
    AutoRankList again(event, seeded(1));
    // Each list randomizes once. R1 and R2 stay first with ranks 1 and 2, and only the four
    // unranked teams are permuted.
    for (AutoRankList* list : {&first, &second, &again}) {
        list->Open();
        list->Randomize();
        const std::vector<int32_t> ids = order(*list);
        EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 2), (std::vector<int32_t>{r1, r2}));
        EXPECT_TRUE(
            std::is_permutation(ids.begin() + 2, ids.end(), std::vector<int32_t>{ua, ub, uc, ud}.begin()));
        EXPECT_EQ(list->Teams()[0].Rank, 1);
        EXPECT_EQ(list->Teams()[1].Rank, 2);
        expectSeedsOneToN(*list);
    }
    EXPECT_NE(unrankedOrder(first), unrankedOrder(second));
    EXPECT_EQ(unrankedOrder(first), unrankedOrder(again));

    // A second Randomize on the same list is expected to change the order again, since the engine
    // has moved on.
    const std::vector<int32_t> before = unrankedOrder(first);
    first.Randomize();
    EXPECT_NE(unrankedOrder(first), before);
}

TEST_F(AutoRankListTest, MovesWithinTheListsSwapNeighbours) {
    Event& event = mixedEvent();
    AutoRankList list(event, scripted({40, 10, 30, 20})); // R1 R2 | Ub Ud Uc Ua
    list.Open();

    // MoveUp and MoveDown index the unranked part only. Unranked index 1 is Ud, the fourth team
    // overall, and it swaps with Ub above it.
    EXPECT_TRUE(list.MoveUp(1));
    EXPECT_EQ(order(list), (std::vector<int32_t>{r1, r2, ud, ub, uc, ua}));
    expectSeedsOneToN(list);

    // Unranked index 2 is now Uc, which swaps with Ua below it.
    EXPECT_TRUE(list.MoveDown(2));
    EXPECT_EQ(order(list), (std::vector<int32_t>{r1, r2, ud, ub, ua, uc}));
    expectSeedsOneToN(list);

    // Ranked moves swap R1 and R2 and renumber the official ranks by position, so R2 now shows
    // (1).
    EXPECT_TRUE(list.RankedMoveDown(0));
    EXPECT_EQ(order(list), (std::vector<int32_t>{r2, r1, ud, ub, ua, uc}));
    EXPECT_EQ(list.RankedTexts(), (std::vector<std::string>{"R2 Lee (1)", "R1 Lee (2)"}));
    expectSeedsOneToN(list);

    EXPECT_TRUE(list.RankedMoveUp(1));
    EXPECT_EQ(list.RankedTexts(), (std::vector<std::string>{"R1 Lee (1)", "R2 Lee (2)"}));
}

TEST_F(AutoRankListTest, MovesAtTheEndsOrWithABadIndexDoNothing) {
    Event& event = mixedEvent();
    AutoRankList list(event, scripted({40, 10, 30, 20})); // 2 ranked, 4 unranked
    list.Open();
    const auto before = state(list);
    const std::vector<std::string> linesBefore = list.PreviewLines();

    struct Case {
        const char* name;
        std::function<bool()> move;
    };
    // Each case either moves the first or last entry of a part past its end or uses an index at or
    // beyond the part's size (4 unranked, 2 ranked).
    const Case cases[] = {
        {"first unranked up", [&] { return list.MoveUp(0); }},
        {"last unranked down", [&] { return list.MoveDown(3); }},
        {"unranked up past the end", [&] { return list.MoveUp(4); }},
        {"unranked down past the end", [&] { return list.MoveDown(9); }},
        {"first ranked up", [&] { return list.RankedMoveUp(0); }},
        {"last ranked down", [&] { return list.RankedMoveDown(1); }},
        {"ranked up past the end", [&] { return list.RankedMoveUp(2); }},
        {"to ranked past the end", [&] { return list.MoveToRanked(4); }},
        {"to auto rank past the end", [&] { return list.MoveToAutoRank(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.move());
        // A refused move must leave ranks, seeds and the preview untouched, not only return false.
        EXPECT_EQ(state(list), before);
        EXPECT_EQ(list.PreviewLines(), linesBefore);
    }
}

TEST_F(AutoRankListTest, MovingToTheRankedListMakesTheTeamTheLastRanked) {
    Event& event = mixedEvent();
    AutoRankList list(event, scripted({40, 10, 30, 20})); // R1 R2 | Ub Ud Uc Ua
    list.Open();

    // Unranked index 2 is Uc. It joins the ranked part last, with rank 3, and the remaining
    // unranked teams keep their relative order.
    ASSERT_TRUE(list.MoveToRanked(2));
    EXPECT_EQ(list.RankedTexts(), (std::vector<std::string>{"R1 Lee (1)", "R2 Lee (2)", "Uc Lee (3)"}));
    EXPECT_EQ(list.UnrankedTexts(), (std::vector<std::string>{"Ub Lee", "Ud Lee", "Ua Lee"}));
    EXPECT_EQ(list.RankedCount(), 3u);
    expectSeedsOneToN(list);
}

TEST_F(AutoRankListTest, MovingRankOneToTheAutoListRenumbersTheOthersFromOne) {
    Event& event = rankedEvent(4);
    // S1 to S3 stay ranked 1 to 3, and S4 is unranked.
    event.Teams[3].Rank = 0; // S4 unranked
    // One scripted value serves every unranked team, so the test does not assert where S1 lands
    // among them.
    AutoRankList list(event, scripted({7}));
    list.Open();

    // With S1 gone, S2 and S3 are renumbered 1 and 2, and S1 joins the unranked part.
    ASSERT_TRUE(list.MoveToAutoRank(0));
    EXPECT_EQ(list.RankedTexts(), (std::vector<std::string>{"S2 Lee (1)", "S3 Lee (2)"}));
    const std::vector<std::string> unranked = list.UnrankedTexts();
    EXPECT_EQ(unranked.size(), 2u);
    EXPECT_NE(std::find(unranked.begin(), unranked.end(), "S1 Lee"), unranked.end());
    EXPECT_EQ(list.Teams()[0].Rank, 1);
    EXPECT_EQ(list.Teams()[1].Rank, 2);
    expectSeedsOneToN(list);
}

TEST_F(AutoRankListTest, AnIncompleteDoublesTeamIsLeftOutAndLosesItsRanks) {
    Event& event = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MensDoubles);
    event.AddDraw("Main", 0, 0, Draw::KnockOut);
    const auto player = [&](const std::string& name) { return t.AddPlayer(name, "Lee").PlayerID; };
    event.AddTeam(1, player("Al"), player("Bo"));
    // A rank-2 team with no second player.
    Team& half = event.AddTeam(2, player("Cy"), 0);
    event.AddTeam(0, player("Di"), player("Ed"));
    event.AddTeam(0, player("Fe"), player("Gu"));

    AutoRankList list(event, scripted({5, 6}));
    list.Open();
    // Opening clears the incomplete team's rank and seed on the event itself, before any Accept,
    // and leaves it out of the list.
    EXPECT_EQ(half.Rank, 0);
    EXPECT_EQ(half.AutoRank, 0);
    EXPECT_EQ(list.Teams().size(), 3u);
    const std::vector<int32_t> ids = order(list);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), half.TeamID), 0);
    EXPECT_EQ(list.RankedTexts(), (std::vector<std::string>{"Al Lee & Bo Lee (1)"}));
    EXPECT_EQ(list.UnrankedTexts(), (std::vector<std::string>{"Di Lee & Ed Lee", "Fe Lee & Gu Lee"}));
    expectSeedsOneToN(list);
}

TEST_F(AutoRankListTest, PreviewShowsTheFirstRoundWithByes) {
    struct Case {
        int32_t teams;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2, {"S1 Lee (1) gets a BYE", "S2 Lee (2) gets a BYE"}},
        {3, {"S1 Lee (1) gets a BYE", "S3 Lee (3) vs. S2 Lee (2)"}},
        // Ranks 6, 7 and 8 sit in three different first-round matches.
        {5,
         {"S1 Lee (1) gets a BYE", "S5 Lee (5) vs. S4 Lee (4)", "S3 Lee (3) gets a BYE",
          "S2 Lee (2) gets a BYE"}},
    };
    // With the 4-slot template 1,4,3,2, three teams give 1 against the absent 4 (a bye) and 3
    // against 2. Five teams use the 8-slot template 1,8,5,4,3,6,7,2, so only 5 against 4 is
    // played.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teams);
        // Each case adds a new event to the same tournament, so earlier cases' events stay in
        // place.
        AutoRankList list(rankedEvent(c.teams), scripted({1}));
        list.Open();
        EXPECT_EQ(list.PreviewLines(), c.lines);
    }
}

TEST_F(AutoRankListTest, PreviewIsNumberedFromOneWithoutTouchingTheTournament) {
    Event& event = rankedEvent(5);
    // A match left from an earlier generation holds the tournament's highest number.
    Match& old = event.Draws[0].Matches.Add(std::make_unique<Match>(event.Draws[0], 40, 0, 0));
    old.Team1ID = event.Teams[0].TeamID;
    const int32_t nextBefore = t.NextMatchID();
    const size_t eventsBefore = t.Events.size();

    AutoRankList list(event, scripted({1}));
    list.Open();
    // Swapping the top two shows that the preview follows the working order, not the ranks stored
    // on the event.
    ASSERT_TRUE(list.RankedMoveDown(0));
    EXPECT_EQ(list.PreviewLines().front(), "S2 Lee (1) gets a BYE");

    EXPECT_EQ(t.NextMatchID(), nextBefore);
    EXPECT_EQ(t.Events.size(), eventsBefore);
    ASSERT_EQ(event.Draws[0].Matches.size(), 1u);
    EXPECT_EQ(event.Draws[0].Matches[0].MatchID, 40);

    ASSERT_NE(list.PreviewEvent(), nullptr);
    ASSERT_NE(list.PreviewDraw(), nullptr);
    std::vector<int32_t> numbers;
    for (const Match& match : list.PreviewDraw()->Matches)
        numbers.push_back(match.MatchID);
    // Five teams in an 8-slot knockout give 4 + 2 + 1 = 7 matches, numbered from 1 within the
    // preview's own draw.
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(AutoRankListTest, PreviewFailureShowsTheMessageInsteadOfTheDraw) {
    // Nine teams need a 16-slot template, which the fixture lacks. The preview's single line is
    // then the generation error, and no preview event or draw is kept.
    AutoRankList list(rankedEvent(9), scripted({1}));
    list.Open();
    EXPECT_EQ(
        list.PreviewLines(),
        (std::vector<std::string>{"Error generating temp draw:The draw generation template file does not "
                                  "support draws of size 16.\r\nPlease edit the file and add this number if "
                                  "you wish to continue.\r\n"}));
    EXPECT_EQ(list.PreviewEvent(), nullptr);
    EXPECT_EQ(list.PreviewDraw(), nullptr);
}

TEST_F(AutoRankListTest, OnlyAcceptWritesTheRanksBack) {
    Event& event = mixedEvent();
    const auto eventState = [&] {
        std::vector<std::vector<int32_t>> rows;
        for (const Team& team : event.Teams)
            rows.push_back({team.TeamID, team.Rank, team.AutoRank});
        return rows;
    };
    const auto untouched = eventState();
    {
        // This list is destroyed without Accept, so its move to the ranked part never reaches the
        // event.
        AutoRankList cancelled(event, scripted({40, 10, 30, 20}));
        cancelled.Open();
        cancelled.MoveToRanked(0);
    }
    EXPECT_EQ(eventState(), untouched);

    AutoRankList list(event, scripted({40, 10, 30, 20})); // R1 R2 | Ub Ud Uc Ua
    list.Open();
    // Unranked index 0 is Ub, which becomes rank 3 with seed 3. Ud, Uc and Ua then take seeds 4, 5
    // and 6.
    list.MoveToRanked(0);
    list.Accept();
    // Event order stays; each team carries its rank and seed from the list.
    EXPECT_EQ(eventState(), (std::vector<std::vector<int32_t>>{
                                {ua, 0, 6}, {r2, 2, 2}, {ub, 3, 3}, {r1, 1, 1}, {uc, 0, 5}, {ud, 0, 4}}));
}

} // namespace
