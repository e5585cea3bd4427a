/*
 * Tests round-robin groups, whose matches form a teams-by-teams grid with round as row and
 * position as column. Only cells above the diagonal hold pairings, and the rest stay empty. The
 * second test uses a group under a knock-out draw, fed by its losers, and a knock-out draw under
 * the group.
 */
#include "generation/KnockOutDraw.h"
#include "unit/generation/GenerationFixture.h"

namespace mw::test {
namespace {

class RoundRobinDrawTest : public GenerationFixture {};

TEST_F(RoundRobinDrawTest, GridHoldsEveryPairingOnceAboveTheDiagonal) {
    for (const int32_t teams : {2, 4}) {
        SCOPED_TRACE(std::to_string(teams) + " teams");
        Event& event = singlesEvent(teams, "RR" + std::to_string(teams));
        // Seeds play no part: entrants follow the team order.
        event.Teams[0].AutoRank = teams;
        Draw& draw = event.AddDraw("Group", 0, 0, Draw::RoundRobin);
        // Read before generation, this gives the ID the group's first match will take.
        const int32_t first = t.NextMatchID();
        generate(event);
        ASSERT_EQ(static_cast<int32_t>(draw.Matches.size()), teams * teams);
        EXPECT_EQ(draw.NumberOfRounds, teams);
        int32_t index = 0;
        // Cells fill row by row: with 4 teams index 6 is round 1, position 2, which pairs Teams[1]
        // with Teams[2].
        for (const Match& m : draw.Matches) {
            EXPECT_EQ(m.MatchID, first + index);
            EXPECT_EQ(m.Round, index / teams);
            EXPECT_EQ(m.Position, index % teams);
            ++index;
            if (m.Position > m.Round) {
                EXPECT_EQ(m.Team1ID, event.Teams[static_cast<size_t>(m.Round)].TeamID);
                EXPECT_EQ(m.Team2ID, event.Teams[static_cast<size_t>(m.Position)].TeamID);
                EXPECT_EQ(m.StartTime, event.StartDate);
                EXPECT_EQ(RoundName(draw, m), "Round Robin");
            } else {
                EXPECT_EQ(m.Team1ID + m.Team2ID, 0);
                EXPECT_EQ(m.StartTime, DateTime());
            }
        }
    }
}

TEST_F(RoundRobinDrawTest, SubDrawLinksEachFeedingMatchToItsRowAndColumn) {
    // Five teams in eight slots: one first-round match with two teams and two second-round matches in
    // which the seeds play first, so three matches feed the group.
    Event& event = singlesEvent(5);
    Draw& main = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    Draw& group = event.AddDraw("Group", 1, main.DrawID, Draw::RoundRobin);
    Draw& under = event.AddDraw("Under group", 1, group.DrawID, Draw::KnockOut);
    generate(event);
    const std::vector<Match*> feeding = FeedingMatches(event, group);
    ASSERT_EQ(feeding.size(), 3u);
    ASSERT_EQ(group.Matches.size(), 9u);
    for (const Match& m : group.Matches) {
        if (m.Position > m.Round) {
            // Row and column index the feeding list as they index the team list in a plain group.
            EXPECT_EQ(m.FeederMatch1ID, feeding[static_cast<size_t>(m.Round)]->MatchID);
            EXPECT_EQ(m.FeederMatch2ID, feeding[static_cast<size_t>(m.Position)]->MatchID);
        } else {
            EXPECT_EQ(m.FeederMatch1ID + m.FeederMatch2ID, 0);
        }
    }
    EXPECT_TRUE(under.Matches.empty()) << "draws under a round robin are never built";
}

} // namespace
} // namespace mw::test
