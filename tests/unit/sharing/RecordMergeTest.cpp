/*
 * Tests three-way merging with MergeInto. It folds a desk's record (ours, compared with base) into
 * the server's copy (current), and lists in renumbered the child records that had to take other
 * numbers. Versions copies one starting tournament three times, so each case can edit the three on
 * their own. The player cases check merging field by field. EventMergeTest builds an eight-team
 * knockout singles event plus three walk-ins in no team, then checks walk-ins entered at two
 * desks, results of different matches, a redrawn event replacing the old draws, and Distance
 * between versions of an event.
 */
#include "sharing/RecordMerge.h"

#include "commands/ResultCommands.h"
#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Security.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace mw::test {
namespace {

// One tournament as three versions of it: what two desks started from (base), what the server holds after
// another desk's change (current), and what the desk sends (ours).
struct Versions {
    // Each version is built from start and owned on its own, so an edit to one of them reaches
    // neither of the others.
    explicit Versions(const Tournament& start)
        : base(std::make_unique<Tournament>(start)), current(std::make_unique<Tournament>(start)),
          ours(std::make_unique<Tournament>(start)) {}
    std::unique_ptr<Tournament> base, current, ours;
};

TEST(RecordMergeTest, ADesksChangesOfAPlayerAreMergedFieldByField) {
    Tournament start;
    // Ann starts with City Leeds and Club Galewood, and every case begins a fresh Versions from
    // that state.
    Player& ann = start.AddPlayer("Ann", "Lee");
    ann.City = "Leeds";
    ann.Club = "Galewood";
    struct Case {
        const char* Name;
        // Another desk's change, which the server holds; seen: whether the desk had it when it changed.
        std::function<void(Player&)> Theirs;
        bool Seen;
        std::function<void(Player&)> Ours;
        std::function<void(const Player&)> Check;
    };
    const Case cases[] = {
        {"other fields both stand", [](Player& p) { p.City = "York"; }, false,
         [](Player& p) { p.Club = "Ashby"; },
         [](const Player& p) {
             EXPECT_EQ(p.City, "York");
             EXPECT_EQ(p.Club, "Ashby");
         }},
        {"one field: the desk merged last wins", [](Player& p) { p.City = "York"; }, false,
         [](Player& p) { p.City = "Hull"; }, [](const Player& p) { EXPECT_EQ(p.City, "Hull"); }},
        {"a field the desk left stays as the other desk set it", [](Player& p) { p.Paid = true; }, false,
         [](Player& p) { p.Notes = "late"; },
         [](const Player& p) {
             EXPECT_TRUE(p.Paid);
             EXPECT_EQ(p.Notes, "late");
         }},
        {"a value the desk saw and put back as it was", [](Player& p) { p.City = "York"; }, true,
         [](Player& p) { p.City = "Leeds"; }, [](const Player& p) { EXPECT_EQ(p.City, "Leeds"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Versions v(start);
        // The other desk's change goes to current only, so base and ours still hold Ann as she
        // started.
        c.Theirs(v.current->Players[0]);
        // When the desk had seen the change, base and ours get it too. In the last case base and
        // current then hold York while ours holds Leeds, so ours differs from base and its Leeds
        // wins.
        if (c.Seen) {
            c.Theirs(v.base->Players[0]);
            c.Theirs(v.ours->Players[0]);
        }
        c.Ours(v.ours->Players[0]);
        std::vector<ChildRenumbered> renumbered;
        // The merged record is written into current, which is what Check reads.
        MergeInto(v.current->Players[0], v.base->Players[0], v.ours->Players[0], true, renumbered);
        c.Check(v.current->Players[0]);
    }
}

// An event two desks work on at once: walk-ins entered at both, results of different matches.
class EventMergeTest : public ::testing::Test {
protected:
    EventMergeTest() {
        start.StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
        LoadGenerateTemplate(start);
        Event& singles = start.AddEvent("Singles", start.StartDate, 0, 0, Event::MensSingles);
        // Players at indices 0 to 7 are the eight seeds; the three walk-ins added below sit at
        // indices 8 to 10 and are in no team, which the walk-in tests rely on.
        for (int i = 1; i <= 8; ++i)
            singles.AddTeam(i, start.AddPlayer("Seed", std::to_string(i)).PlayerID, 0);
        singles.AddDraw("Main", 0, 0, Draw::KnockOut);
        ScriptedGenerationPrompts prompts;
        MissingPartnerMemory memory;
        EventGenerator generator(start, prompts, memory);
        generator.GenerateEvent(singles, false);
        EventGenerator::TakeGeneratedSnapshot(singles);
        for (int i = 1; i <= 3; ++i)
            start.AddPlayer("Walk", std::to_string(i));
    }

    // Records Team1 as winner with a fixed score through the result command, under the scheduler's
    // permission; a refusal stops the test.
    static void win(Event& event, int32_t matchID) {
        ScriptedEditPrompts prompts;
        const Match& match = *event.FindMatch(matchID);
        ASSERT_TRUE(ResultCommands::SetWinner(event, matchID, match.Team1ID, "6-1 6-1",
                                              &Security::SchedulerSetWinner, prompts));
    }

    // Collects the round-0 matches of the first draw in their stored order; at() throws if index
    // is past the last one.
    static int32_t firstRound(const Event& event, size_t index) {
        std::vector<int32_t> matches;
        for (const Match& match : event.Draws[0].Matches) {
            if (match.Round == 0)
                matches.push_back(match.MatchID);
        }
        return matches.at(index);
    }

    // Only the first event is merged, and the returned list says which of its child records were
    // renumbered.
    std::vector<ChildRenumbered> merge(Versions& v) {
        std::vector<ChildRenumbered> renumbered;
        MergeInto(v.current->Events[0], v.base->Events[0], v.ours->Events[0], true, renumbered);
        return renumbered;
    }

    Tournament start;
};

TEST_F(EventMergeTest, WalkInsEnteredAtTwoDesksUnderOneNumberAreBothEnteredOnce) {
    Versions v(start);
    const int32_t walk1 = start.Players[8].PlayerID;
    const int32_t walk2 = start.Players[9].PlayerID;
    const int32_t walk3 = start.Players[10].PlayerID;
    // One desk enters walk-ins 1 and 3, the other 3 and 2: the same walk-in entered at both desks is one
    // entry, whatever its number at each.
    v.current->Events[0].AddTeam(0, walk1, 0);
    v.current->Events[0].AddTeam(0, walk3, 0);
    v.ours->Events[0].AddTeam(0, walk3, 0);
    v.ours->Events[0].AddTeam(0, walk2, 0);
    const std::vector<ChildRenumbered> renumbered = merge(v);

    const Event& merged = v.current->Events[0];
    // Each walk-in ends up in exactly one team: walk3 is not entered twice, and neither walk1 nor
    // walk2 is lost.
    for (const int32_t player : {walk1, walk2, walk3})
        EXPECT_EQ(std::count_if(merged.Teams.begin(), merged.Teams.end(),
                                [&](const Team& team) { return team.HasPlayer(player); }),
                  1)
            << player;
    // Both of ours' new team numbers were used at current for other players, and the test expects
    // two renumberings reported, the first of a team.
    ASSERT_EQ(renumbered.size(), 2u);
    EXPECT_EQ(renumbered[0].What, ChildRenumbered::Kind::Team);
    // LastTeamID must reach at least the team count, so the next team added cannot reuse a merged
    // number.
    EXPECT_GE(merged.LastTeamID, static_cast<int32_t>(merged.Teams.size()));
}

TEST_F(EventMergeTest, ResultsOfDifferentMatchesBothStandAndARedrawnEventIsTakenWhole) {
    Versions v(start);
    const int32_t first = firstRound(start.Events[0], 0);
    const int32_t second = firstRound(start.Events[0], 1);
    // Each side records a result in a different first-round match.
    win(v.current->Events[0], first);
    win(v.ours->Events[0], second);
    merge(v);
    const Event& merged = v.current->Events[0];
    EXPECT_NE(merged.FindMatch(first)->WinnerTeamID, 0);
    EXPECT_NE(merged.FindMatch(second)->WinnerTeamID, 0);
    // Both winners meet in the next round, each in the slot its result gave it.
    const Match* next = merged.Draws[0].Matches.FindFirst(
        [&](const Match& m) { return m.FeederMatch1ID == first || m.FeederMatch2ID == first; });
    ASSERT_NE(next, nullptr);
    const std::set<int32_t> slots{next->Team1ID, next->Team2ID};
    EXPECT_TRUE(slots.count(merged.FindMatch(first)->WinnerTeamID));
    EXPECT_TRUE(slots.count(merged.FindMatch(second)->WinnerTeamID));
    // This merge is expected to leave exactly two exceptions; the redrawn merge below is expected
    // to leave none.
    EXPECT_EQ(merged.Exceptions.size(), 2u);

    // A desk that drew the event afresh: its draws replace the old ones, results and all.
    Versions redrawn(start);
    win(redrawn.current->Events[0], first);
    Event& fresh = redrawn.ours->Events[0];
    // Dropping the last team and generating again gives ours draws that differ from those the
    // server's result was entered on.
    fresh.Teams.Delete(fresh.Teams.size() - 1);
    ScriptedGenerationPrompts prompts;
    MissingPartnerMemory memory;
    EventGenerator(*redrawn.ours, prompts, memory).GenerateEvent(fresh, false);
    EventGenerator::TakeGeneratedSnapshot(fresh);
    merge(redrawn);
    EXPECT_EQ(redrawn.current->Events[0].Exceptions.size(), 0u);
    // A distance of 0 means the merged event equals the fresh one, so the result the server held
    // is gone.
    EXPECT_EQ(Distance(redrawn.current->Events[0], fresh, true), 0u);
}

TEST_F(EventMergeTest, AVersionHoldingAnotherDesksEntryUnderTheSameNumberIsFarFromTheDesks) {
    Tournament withOther(start);
    // Both versions add a team from the same number but for different walk-ins, at indices 8 and
    // 9.
    withOther.Events[0].AddTeam(0, start.Players[8].PlayerID, 0);
    Tournament mine(start);
    mine.Events[0].AddTeam(0, start.Players[9].PlayerID, 0);
    // The desk entered its walk-in on the version without the other desk's: that one is the closer.
    EXPECT_LT(Distance(mine.Events[0], start.Events[0], true),
              Distance(mine.Events[0], withOther.Events[0], true));
    // A version is at distance 0 from itself.
    EXPECT_EQ(Distance(mine.Events[0], mine.Events[0], true), 0u);
}

} // namespace
} // namespace mw::test
