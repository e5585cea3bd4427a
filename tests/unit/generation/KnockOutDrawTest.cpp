/*
 * Tests knock-out generation through the shared fixture: each test builds a seeded singles event,
 * adds one or more draws, runs the generator, then looks matches up by round and position. Bye
 * placement follows the seeding template, and the tests check bracket numbering and feeder links,
 * round names and the third-place match. Sub-draws hang under a parent draw and are fed by the
 * losers of chosen matches in it. Two further cases cover templates that pair two absent ranks and
 * a template without the needed size.
 */
#include "generation/KnockOutDraw.h"
#include "model/Error.h"
#include "unit/generation/GenerationFixture.h"

#include <set>

namespace mw::test {
namespace {

class KnockOutDrawTest : public GenerationFixture {};

TEST_F(KnockOutDrawTest, SeedingTemplateMatchesTheKnownLines) {
    // Traced for 8: from {1, 4, 3, 2}, m is 4 and partners sum to 9, so 1 gives 1,8; 4 gives 5,4;
    // 3 gives 3,6; 2 gives 7,2.
    EXPECT_EQ(StandardSeeding(4), (std::vector<int32_t>{1, 4, 3, 2}));
    EXPECT_EQ(StandardSeeding(8), (std::vector<int32_t>{1, 8, 5, 4, 3, 6, 7, 2}));
}

TEST_F(KnockOutDrawTest, ByesMoveSeedsToTheirFirstRealMatch) {
    struct Case {
        int32_t teams, size;
        std::vector<int32_t> byeSeeds; // seeds that start in round 1
        std::vector<std::pair<int32_t, int32_t>> firstRound;
    };
    // Slots pair in template order, and a seed facing an absent rank has a bye. For 5 teams in 8
    // slots the pairs are (1,8),(5,4),(3,6),(7,2), so 1, 3 and 2 skip round 0 and only 5 v 4 is
    // played.
    const std::vector<Case> cases = {
        {2, 4, {1, 2}, {}},
        {3, 4, {1}, {{3, 2}}},
        {4, 4, {}, {{1, 4}, {3, 2}}},
        {5, 8, {1, 2, 3}, {{5, 4}}},
        {12, 16, {1, 2, 3, 4}, {{9, 8}, {5, 12}, {11, 6}, {7, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.teams) + " teams");
        Event& event = singlesEvent(c.teams, "E" + std::to_string(c.teams));
        Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
        generate(event);

        // A bracket of size slots has size - 1 matches, and emptied bye matches still count.
        EXPECT_EQ(static_cast<int32_t>(draw.Matches.size()), c.size - 1);
        std::vector<std::pair<int32_t, int32_t>> pairs;
        // Pairs are collected in match order, so they must follow the template's slot order as
        // well as its contents.
        for (const Match* m : live(draw, 0)) {
            pairs.emplace_back(event.FindTeam(m->Team1ID)->AutoRank, event.FindTeam(m->Team2ID)->AutoRank);
            EXPECT_EQ(m->StartTime, event.StartDate);
        }
        EXPECT_EQ(pairs, c.firstRound);
        for (int32_t rank = 1; rank <= c.teams; ++rank) {
            const bool bye = std::find(c.byeSeeds.begin(), c.byeSeeds.end(), rank) != c.byeSeeds.end();
            // EntryRound is the round of a team's first real match: 1 after a bye, 0 otherwise.
            EXPECT_EQ(seed(event, rank).EntryRound, bye ? 1 : 0) << "seed " << rank;
        }
        // A bye match stays in the list, emptied, so numbering and painting stay regular.
        for (const Match& m : draw.Matches) {
            // Live round-0 matches hold two teams, so a missing Team1 marks a bye, which gets no
            // start time.
            if (m.Round == 0 && m.Team1ID == 0) {
                EXPECT_EQ(m.StartTime, DateTime()) << m.MatchID;
            }
        }
    }
}

// Three teams use four slots. Slot 1 faces absent rank 4, so seed 1 goes straight into the final's
// first side, and the second side waits for 3 v 2.
TEST_F(KnockOutDrawTest, ThreeTeamsPutTheTopSeedInTheFinal) {
    Event& event = singlesEvent(3);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    generate(event);
    ASSERT_EQ(draw.NumberOfRounds, 2);
    const Match& final = *draw.FindMatchAt(1, 0);
    EXPECT_EQ(final.Team1ID, seedID(event, 1));
    EXPECT_EQ(final.Team2ID, 0);
    // The final still names the emptied bye match as a feeder, which keeps the feeder layout
    // regular.
    EXPECT_EQ(final.FeederMatch1ID, draw.FindMatchAt(0, 0)->MatchID);
    EXPECT_EQ(final.FeederMatch2ID, draw.FindMatchAt(0, 1)->MatchID);
    // Names count back from the last round, so with two rounds round 0 is the semi-finals.
    EXPECT_EQ(RoundName(draw, final), "Finals");
    EXPECT_EQ(RoundName(draw, *draw.FindMatchAt(0, 1)), "Semi-Finals");
}

// Sixteen teams fill sixteen slots with no byes: 15 matches over 4 rounds, since 8 + 4 + 2 + 1 =
// 15.
TEST_F(KnockOutDrawTest, BracketShapeNumbersAndRoundNames) {
    Event& event = singlesEvent(16);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    generate(event);
    ASSERT_EQ(draw.Matches.size(), 15u);
    EXPECT_EQ(draw.NumberOfRounds, 4);
    int32_t expectedNumber = draw.Matches[0].MatchID;
    // Match IDs run consecutively in list order, and the match at (r, p) is fed by (r-1, 2p) and
    // (r-1, 2p+1).
    for (const Match& m : draw.Matches) {
        EXPECT_EQ(m.MatchID, expectedNumber++);
        if (m.Round > 0) {
            EXPECT_EQ(m.FeederMatch1ID, draw.FindMatchAt(m.Round - 1, 2 * m.Position)->MatchID);
            EXPECT_EQ(m.FeederMatch2ID, draw.FindMatchAt(m.Round - 1, 2 * m.Position + 1)->MatchID);
        }
    }
    EXPECT_EQ(RoundName(draw, *draw.FindMatchAt(0, 0)), "Round Of 16");
    EXPECT_EQ(RoundName(draw, *draw.FindMatchAt(1, 0)), "Quater-Finals");
    // Nothing has been played, so the draw has no winner yet.
    EXPECT_EQ(draw.WinnerTeamID, 0);
}

// With Generate34Match set, the 8-team main draw gets its 7 bracket matches plus one more,
// appended last.
TEST_F(KnockOutDrawTest, ThirdPlaceMatchIsFedByTheSemiFinals) {
    t.Generate34Match = true;
    Event& event = singlesEvent(8);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    Draw& plate = event.AddDraw("Plate", 1, 0, Draw::KnockOut);
    plate.ParentDrawID = draw.DrawID;
    generate(event);
    ASSERT_EQ(draw.Matches.size(), 8u);
    const Match& third = draw.Matches.back();
    EXPECT_TRUE(third.ThirdPlaceMatch);
    EXPECT_EQ(third.Round, 2);
    // The third-place match shares the final's round but sits at position 4, beyond the final's
    // position 0.
    EXPECT_EQ(third.Position, 4);
    EXPECT_EQ(third.FeederMatch1ID, draw.FindMatchAt(1, 0)->MatchID);
    EXPECT_EQ(third.FeederMatch2ID, draw.FindMatchAt(1, 1)->MatchID);
    // The semi-final winners still go to the final; the third-place match only takes the losers.
    EXPECT_EQ(draw.FindNextMatch(draw.FindMatchAt(1, 0)->MatchID), draw.FindMatchAt(2, 0));
    for (const Match& m : plate.Matches)
        EXPECT_FALSE(m.ThirdPlaceMatch) << "only main draws get the match for third place";

    // Generate34Match is still set. Two teams use four slots, so both semi-finals are byes and the
    // third-place match gets no feeders and no start time.
    Event& pair = singlesEvent(2, "Pair");
    Draw& small = pair.AddDraw("Main", 0, 0, Draw::KnockOut);
    generate(pair);
    const Match& empty = small.Matches.back();
    ASSERT_TRUE(empty.ThirdPlaceMatch);
    EXPECT_EQ(empty.FeederMatch1ID + empty.FeederMatch2ID, 0) << "no semi-final is played";
    EXPECT_EQ(empty.StartTime, DateTime());
}

// Twelve teams in sixteen slots give byes to seeds 1 to 4. A sub-draw entered at 1 takes each
// team's first real match: the four live round-0 matches plus the four round-1 matches where the
// seeds first play.
TEST_F(KnockOutDrawTest, RoundOneSubDrawTakesFirstMatchesOfEveryTeam) {
    Event& event = singlesEvent(12);
    Draw& main = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    Draw& plate = event.AddDraw("Plate", 1, main.DrawID, Draw::KnockOut);
    generate(event);

    std::set<int32_t> expected;
    for (const Match* m : live(main, 0))
        expected.insert(m->MatchID);
    for (int32_t position = 0; position < 4; ++position)
        expected.insert(main.FindMatchAt(1, position)->MatchID);
    const std::vector<Match*> feeding = FeedingMatches(event, plate);
    std::set<int32_t> found;
    for (const Match* m : feeding)
        found.insert(m->MatchID);
    EXPECT_EQ(found, expected);
    // Eight feeding matches give eight losers, so the plate has 8 slots and 7 matches.
    EXPECT_EQ(EventGenerator::DrawSize(event, plate), 8);
    ASSERT_EQ(plate.Matches.size(), 7u);
    // Every first-round plate match waits for two losers of the main draw.
    for (const Match* m : live(plate, 0)) {
        EXPECT_TRUE(expected.count(m->FeederMatch1ID)) << m->MatchID;
        EXPECT_TRUE(expected.count(m->FeederMatch2ID)) << m->MatchID;
    }
    EXPECT_EQ(live(plate, 0).size(), 4u);
    // The best-ranked feeding match takes seed 1's slot and the worst faces it, as in the template.
    ASSERT_EQ(feeding.size(), 8u);
    // Like the template pair 1 v 8, position 0 joins the first and last entries of the feeding
    // list.
    EXPECT_EQ(plate.FindMatchAt(0, 0)->FeederMatch1ID, feeding.front()->MatchID);
    EXPECT_EQ(plate.FindMatchAt(0, 0)->FeederMatch2ID, feeding.back()->MatchID);
}

// Entered at 2, the sub-draw takes the losers of each team's second match. A first-round loser has
// no second match, so only live matches of rounds 1 and 2 count.
TEST_F(KnockOutDrawTest, RoundTwoSubDrawTakesEveryTeamsSecondMatch) {
    Event& event = singlesEvent(12);
    Draw& main = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    Draw& bowl = event.AddDraw("Bowl", 2, main.DrawID, Draw::KnockOut);
    generate(event);
    std::set<int32_t> found;
    for (const Match* m : FeedingMatches(event, bowl))
        found.insert(m->MatchID);
    // Unseeded teams play their second match in round 1, the seeds with byes in round 2.
    std::set<int32_t> expected;
    for (int32_t round : {1, 2}) {
        for (const Match* m : live(main, round))
            expected.insert(m->MatchID);
    }
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(bowl.Matches.empty());
}

// Eight teams fill the main draw with no byes, so the plate gets four losers: four slots and three
// matches. The cup under the plate takes the losers of the plate's two first-round matches.
TEST_F(KnockOutDrawTest, SubDrawUnderASubDrawIsFedByItsFirstRound) {
    Event& event = singlesEvent(8);
    Draw& main = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    Draw& plate = event.AddDraw("Plate", 1, main.DrawID, Draw::KnockOut);
    Draw& cup = event.AddDraw("Cup", 1, plate.DrawID, Draw::KnockOut);
    generate(event);
    ASSERT_EQ(plate.Matches.size(), 3u);
    const std::vector<Match*> feeding = FeedingMatches(event, cup);
    ASSERT_EQ(feeding.size(), 2u);
    EXPECT_EQ(feeding[0]->Owner, &plate);
    EXPECT_EQ(feeding[0]->Round, 0);
    EXPECT_EQ(feeding[1]->Round, 0);
    // Two losers in a four-slot draw: both first-round matches are byes and they meet in the final.
    ASSERT_EQ(cup.Matches.size(), 3u);
    const Match& final = *cup.FindMatchAt(1, 0);
    std::set<int32_t> feeders = {final.FeederMatch1ID, final.FeederMatch2ID};
    // Compared as a set, because the test does not fix which side each feeder takes.
    EXPECT_EQ(feeders, (std::set<int32_t>{feeding[0]->MatchID, feeding[1]->MatchID}));
    // Both cup finalists arrive with their first cup match in round 1.
    EXPECT_EQ(final.SlotEntryRound, 1);
    // The bye matches hold neither a team nor a feeder, so live finds none.
    EXPECT_TRUE(live(cup, 0).empty());
}

TEST_F(KnockOutDrawTest, TemplatePairingTwoAbsentRanksLeavesNoMatchWaiting) {
    // Five teams in eight slots with templates that pair two absent ranks in one first-round match.
    struct Case {
        std::vector<int32_t> seeding;
        std::vector<std::pair<int32_t, int32_t>> entryRounds; // seed, round of its first real match
    };
    const std::vector<Case> cases = {
        // 6 v 7 never plays: the winner of 1 v 2 passes through round 1.
        {{1, 2, 6, 7, 3, 4, 8, 5}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}},
        // Seed 1 has a bye into a round-1 match whose other side never plays: it goes on to round 2.
        {{1, 8, 6, 7, 2, 5, 3, 4}, {{1, 2}, {2, 0}, {5, 0}, {3, 0}, {4, 0}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // The 8-slot template is replaced for each case before that case's event is generated.
        t.TemplateTable[8] = cases[i].seeding;
        Event& event = singlesEvent(5, "E" + std::to_string(i));
        Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
        generate(event);
        for (const auto& [rank, round] : cases[i].entryRounds)
            EXPECT_EQ(seed(event, rank).EntryRound, round) << "seed " << rank;
        // No match still to be played lacks a way to fill a side: each side has a team or a feeder,
        // or the match is a pass-through whose single feeder's winner goes on.
        for (const Match& m : draw.Matches) {
            // Matches with no start time are not to be played, and matches with a winner are
            // decided, so neither needs a way to fill its sides.
            if (m.StartTime == DateTime() || m.WinnerTeamID != 0)
                continue;
            const bool side1 = m.Team1ID != 0 || m.FeederMatch1ID != 0;
            const bool side2 = m.Team2ID != 0 || m.FeederMatch2ID != 0;
            EXPECT_TRUE(side1 || side2) << "match " << m.MatchID << " can never be played";
            // A team waiting on a side that has neither a team nor a feeder would never get an
            // opponent.
            const bool stranded = (m.Team1ID != 0 && !side2) || (m.Team2ID != 0 && !side1);
            EXPECT_FALSE(stranded) << "match " << m.MatchID << " holds a team that waits for ever";
        }
    }
}

TEST_F(KnockOutDrawTest, MissingTemplateSizeStopsTheDraw) {
    // Six teams need eight slots, and size 8 is removed from the template table.
    t.TemplateTable.erase(8);
    Event& event = singlesEvent(6);
    event.AddDraw("Main", 0, 0, Draw::KnockOut);
    EventGenerator generator(t, prompts, memory);
    try {
        generator.ValidateEvent(event, true);
        FAIL() << "validation must refuse the size";
    } catch (const Error& e) {
        // The message is compared whole, \r\n line ends included.
        EXPECT_STREQ(e.what(),
                     "The draw generation template file does not support draws of size 8.\r\nPlease edit "
                     "the file and add this number if you wish to continue.\r\n");
    }
}

} // namespace
} // namespace mw::test
