/*
 * Tests the schedule look-ups. They cover round levels and match lengths in knock-out draws,
 * spotting players who play back to back, and naming draws whose date ranges end by the
 * tournament's start. They also cover answering range and venue questions by start order, and
 * moving a candidate time forward through a player's availability. The fixture constructor gives
 * every test a 9:00 start and two venues of one court each, and at() names times on that first
 * day.
 */
#include "scheduling/ScheduleLookups.h"
#include "model/Error.h"
#include "unit/generation/GenerationFixture.h"

namespace mw::test {
namespace {

class ScheduleLookupsTest : public GenerationFixture {
protected:
    ScheduleLookupsTest() {
        t.StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
        t.AddVenue("North", "").AddCourt();
        t.AddVenue("South", "").AddCourt();
    }
    // Counts from the start day's midnight, so at(9, 30) is 9:30 on that day.
    DateTime at(int hour, int minute = 0) const {
        return t.StartDate.Date().AddHours(hour).AddMinutes(minute);
    }
};

TEST_F(ScheduleLookupsTest, RoundLevelsCountBackFromTheFinal) {
    struct Case {
        int32_t Teams, Round, Level;
    };
    // 128 slots: 7 rounds; the final is level 5, the round of 64 (round 1) and above level 0.
    const std::vector<Case> cases = {{128, 6, 5}, {128, 5, 4}, {128, 4, 3}, {128, 3, 2}, {128, 2, 1},
                                     {128, 1, 0}, {128, 0, 0}, {4, 1, 5},   {4, 0, 4}};
    // Fills the template table for every size from 4 to 128 by doubling, so each case's draw can
    // be generated.
    for (int32_t n = 4; n <= 128; n *= 2)
        t.TemplateTable[n] = StandardSeeding(n);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Teams) + " teams, round " + std::to_string(c.Round));
        // Each case adds its own uniquely named event, so the events accumulate in t side by side.
        Event& event = singlesEvent(c.Teams, "E" + std::to_string(c.Teams) + "-" + std::to_string(c.Round));
        // One length per level 0 to 5, so a match at level L lasts 10 * (L + 1) minutes; the
        // 4-team final, at level 5, lasts 60.
        event.TimePerMatch = {10, 20, 30, 40, 50, 60};
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        generate(event);
        // The first match of the case's round.
        const Match* match = event.Draws[0].FindMatchAt(c.Round, 0);
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(RoundLevel(*match), c.Level);
        EXPECT_EQ(MatchLength(*match), 10 * (c.Level + 1));
    }
    Event& group = singlesEvent(4, "Group");
    group.AddDraw("Main", 0, 0, Draw::RoundRobin);
    generate(group);
    // The last match of a round robin draw sits at level 0.
    EXPECT_EQ(RoundLevel(group.Draws[0].Matches.back()), 0);
}

// A player whose next match starts when the one before ends plays back to back; a break, a match not
// scheduled or a player not known yet does not count.
TEST_F(ScheduleLookupsTest, PlayersWithoutABreakBetweenMatchesAreFound) {
    Event& group = singlesEvent(4, "Group");
    group.TimePerMatch.fill(30);
    group.AddDraw("Main", 0, 0, Draw::RoundRobin);
    generate(group);
    std::vector<Match*> cells;
    // Only pairings with both teams known count; a 4-team round robin has six of them.
    for (Match& match : group.Draws[0].Matches) {
        if (match.Team1ID != 0 && match.Team2ID != 0)
            cells.push_back(&match);
    }
    ASSERT_EQ(cells.size(), 6u);
    // The first team plays three cells: at 9:00, 9:30 (back to back) and 11:00 (after a break).
    const int32_t first = cells[0]->Team1ID;
    std::vector<Match*> its;
    for (Match* cell : cells) {
        if (cell->Team1ID == first || cell->Team2ID == first)
            its.push_back(cell);
    }
    ASSERT_EQ(its.size(), 3u);
    const DateTime starts[] = {at(9), at(9, 30), at(11)};
    // All three go on court 1; with 30-minute matches the 9:30 start is exactly when the 9:00
    // match ends.
    for (size_t i = 0; i < its.size(); ++i) {
        its[i]->StartTime = starts[i];
        its[i]->CourtID = 1;
    }
    const int32_t player = group.FindTeam(first)->Player1ID;
    std::vector<BackToBack> found = PlayersBackToBack(t);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].PlayerID, player);
    EXPECT_EQ(found[0].Times, 1);
    // rfind at position 0 checks that the text begins with this line.
    EXPECT_EQ(BackToBackText(t).rfind("Playing back to back, with no rest between matches: " +
                                          t.PlayerDisplayName(*t.FindPlayer(player)) + " (once)",
                                      0),
              0u);

    // Off the court, the second match no longer counts.
    its[1]->CourtID = 0;
    for (const BackToBack& b : PlayersBackToBack(t))
        EXPECT_NE(b.PlayerID, player);
    its[1]->CourtID = 1;
    // At 10:00 the third match also starts as the 9:30 one ends, giving a second back-to-back
    // pair.
    its[2]->StartTime = at(10);
    found = PlayersBackToBack(t);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].Times, 2);
}

// A draw with matches whose ranges all end by the tournament's start (or that has none) is named
// before scheduling; a range reaching past the start, or a draw without matches, is not.
TEST_F(ScheduleLookupsTest, DrawsWhoseRangesMissTheTournamentAreNamed) {
    // Midnight at the start of the day before the tournament's first day.
    const DateTime dayBefore = t.StartDate.Date().AddHours(-24);
    struct Case {
        const char* name;
        std::vector<std::pair<DateTime, DateTime>> ranges;
        bool generated;
        std::string listed;
    };
    const std::vector<Case> cases = {
        {"forever from before the start", {{dayBefore, DateTime::Forever()}}, true, ""},
        {"ends a minute into the tournament", {{dayBefore, at(9, 1)}}, true, ""},
        {"ends as it starts",
         {{dayBefore, at(9)}},
         true,
         "Early - Main (ends " + at(9).Format("dd-mm-yyyy hh:mm am/pm") + ")"},
        {"the later of two ranges counts",
         {{dayBefore, dayBefore.AddHours(8)}, {dayBefore.AddHours(-20), at(8)}},
         true,
         "Early - Main (ends " + at(8).Format("dd-mm-yyyy hh:mm am/pm") + ")"},
        {"no range", {}, true, "Early - Main (no date range)"},
        {"not generated", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events are cleared so each case sees only its own draw.
        t.Events.Clear();
        Event& event = singlesEvent(4, "Early");
        Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
        if (c.generated)
            generate(event);
        // Ranges are replaced after generation so only the case's own ranges count.
        draw.DateRanges.Clear();
        for (const auto& [start, end] : c.ranges)
            draw.DateRanges.Add(std::make_unique<DateRange>(draw, start, end, &t.Venues[0]));

        const std::string question = DrawsOutsideTheTournamentQuestion(t);
        // When no draw is listed, the question is empty too.
        if (c.listed.empty()) {
            EXPECT_TRUE(DrawsOutsideTheTournament(t).empty());
            EXPECT_EQ(question, "");
            continue;
        }
        EXPECT_EQ(DrawsOutsideTheTournament(t), std::vector<const Draw*>{&draw});
        // The listed draw follows a CRLF, then a blank line, then the offer to generate anyway.
        EXPECT_EQ(question,
                  "These draws have no date range on the tournament's days (it starts " +
                      t.StartDate.Format("dd-mm-yyyy hh:mm am/pm") +
                      "), so their matches cannot be scheduled then:\r\n" + c.listed +
                      "\r\n\r\nChange their ranges on the Auto Schedule page. Generate the schedule "
                      "anyway?");
    }
}

TEST_F(ScheduleLookupsTest, DrawRangesAnswerByStartOrder) {
    Event& event = singlesEvent(2);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    draw.DateRanges.Clear();
    // Stored out of order: the look-ups go by start.
    draw.DateRanges.Add(std::make_unique<DateRange>(draw, at(14), DateTime::Forever(), &t.Venues[1]));
    draw.DateRanges.Add(std::make_unique<DateRange>(draw, at(9), at(12), &t.Venues[0]));
    EXPECT_EQ(VenueAt(draw, at(9)), t.Venues[0].VenueID);
    EXPECT_EQ(VenueAt(draw, at(12)), 0) << "the end itself belongs to no venue";
    EXPECT_EQ(RangeContaining(draw, at(12)), draw.DateRanges.At(1)) << "but lies in its range";
    EXPECT_EQ(RangeContaining(draw, at(13)), nullptr);
    EXPECT_EQ(VenueAt(draw, at(15)), t.Venues[1].VenueID);
    // 10:00 lies in the 9:00 range, yet the answer is the 14:00 range, the next one to start after
    // 10:00.
    EXPECT_EQ(NextRangeFrom(draw, at(10)), draw.DateRanges.At(0));
    EXPECT_EQ(NextRangeFrom(draw, at(15)), draw.DateRanges.At(0))
        << "nothing later: the range that goes forever";
}

TEST_F(ScheduleLookupsTest, PlayerAvailabilityMovesToTheNextAvailableRange) {
    Player& player = t.AddPlayer("Ann", "Lee");
    player.Availability.Clear();
    // Available 9:00 to 10:00, unavailable 10:01 to 13:00, and available from 13:01 on.
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, at(9), at(10), true));
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, at(10, 1), at(13), false));
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, at(13, 1), DateTime::Forever(), true));
    struct Case {
        DateTime Start;
        int32_t Minutes;
        bool Fits;
        DateTime After;
    };
    const std::vector<Case> cases = {
        {at(9), 60, true, at(9)},          // ends one second before the range does
        {at(9, 30), 45, false, at(13, 1)}, // runs into the unavailable stretch
        {at(11), 30, false, at(13, 1)},    // starts inside it
        {at(15), 600, true, at(15)},       // inside the range that goes forever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start.Format("hh:nn"));
        // FitPlayerAvailability takes the time by reference and moves it to the next available
        // start when the match does not fit.
        DateTime t0 = c.Start;
        EXPECT_EQ(FitPlayerAvailability(player, c.Minutes, t0), c.Fits);
        EXPECT_EQ(t0, c.After);
    }
    // No available range after the candidate at all.
    player.Availability.Delete(2);
    DateTime late = at(11);
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message, then rethrows so EXPECT_THROW still sees the
                // Error.
                FitPlayerAvailability(player, 30, late);
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), "Error trying to find next date range for player Ann Lee");
                throw;
            }
        },
        Error);
}

} // namespace
} // namespace mw::test
