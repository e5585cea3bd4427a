/*
 * Tests ScheduleTimeline, which draws scheduled matches as bars on one row per court beneath a
 * time ruler, and builds their hover hints. The fixture sets up one venue with two courts and a
 * one-round knock-out draw. scheduled() adds matches at a minute offset from the timeline start,
 * and Build turns the tournament into a DrawPicture whose match areas and texts the tests inspect.
 */
#include "presentation/ScheduleTimeline.h"

#include "model/Court.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "unit/presentation/FixedFontMetrics.h"

#include <gtest/gtest.h>

#include <memory>

namespace mw::test {
namespace {

// One venue with two courts and a knock-out final of 60 minutes, the timeline starting at 09:00.
class ScheduleTimelineTest : public ::testing::Test {
protected:
    ScheduleTimelineTest() {
        Venue& club = t.AddVenue("Club", "");
        club.AddCourt(Court::SinglesAndDoubles).Name = "Centre";
        club.AddCourt(Court::SinglesAndDoubles).Name = "Two";
        Event& event = t.AddEvent("Open", settings.Start, 0, 0, Event::MensSingles);
        event.TimePerMatch = {30, 30, 30, 30, 45, 60};
        draw = &event.AddDraw("Main", 0, 0, Draw::KnockOut);
        draw->NumberOfRounds = 1;
    }

    // Places a new match at the first venue, the given minutes after the timeline start; court 0
    // leaves it unplaced.
    Match& scheduled(int32_t matchID, int32_t courtID, int64_t minutesFromStart) {
        Match& match = draw->Matches.Add(std::make_unique<Match>(*draw, matchID, 0, matchID));
        match.StartTime = settings.Start.AddMinutes(minutesFromStart);
        match.VenueID = t.Venues[0].VenueID;
        match.CourtID = courtID;
        return match;
    }

    // Returns the first area with that match ID, or null when the match has no bar.
    const MatchArea* area(const DrawPicture& picture, int32_t matchID) {
        for (const MatchArea& a : picture.MatchAreas)
            if (a.MatchID == matchID)
                return &a;
        return nullptr;
    }

    Tournament t;
    // The expected bars below show one pixel per minute across one day from this start.
    TimelineSettings settings{DateTime::FromCalendar(2027, 6, 5, 9, 0), 1, 60, {}};
    Draw* draw = nullptr;
    FixedFontMetrics metrics;
};

TEST_F(ScheduleTimelineTest, EachScheduledMatchIsABarOnItsCourtsRowFromItsStartForItsLength) {
    using TL = ScheduleTimeline;
    scheduled(1, 1, 60);
    scheduled(2, 2, 90);
    // Begun before the timeline starts: cut at its left edge.
    scheduled(3, 1, -20);
    // No court: the scheduler has not placed it, so it is not on the timeline.
    scheduled(4, 0, 120);
    // Outside the day shown.
    scheduled(5, 2, 24 * 60 + 10);

    const DrawPicture picture = TL::Build(t, settings, metrics);
    // Court 1 is the first row and court 2 the second, and each bar is inset 16 pixels from its
    // row's top and bottom. Match 3 begins 20 minutes early, so only its last 40 minutes show.
    const struct {
        int32_t MatchID;
        Rect Bar;
    } cases[] = {
        {1,
         {TL::HeaderWidth + 60, TL::RulerHeight + 16, TL::HeaderWidth + 120,
          TL::RulerHeight + TL::RowHeight - 16}},
        {2,
         {TL::HeaderWidth + 90, TL::RulerHeight + TL::RowHeight + 16, TL::HeaderWidth + 150,
          TL::RulerHeight + 2 * TL::RowHeight - 16}},
        {3,
         {TL::HeaderWidth, TL::RulerHeight + 16, TL::HeaderWidth + 40, TL::RulerHeight + TL::RowHeight - 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MatchID);
        const MatchArea* found = area(picture, c.MatchID);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Area, c.Bar);
        // One pixel inside the bar's corner must hit-test to the same match.
        EXPECT_EQ(picture.MatchAt({c.Bar.Left + 1, c.Bar.Top + 1}), c.MatchID);
    }
    EXPECT_EQ(area(picture, 4), nullptr);
    EXPECT_EQ(area(picture, 5), nullptr);
    // The picture is one day wide at a pixel per minute, with two court rows below the ruler.
    EXPECT_EQ(picture.Bounds, (Rect{0, 0, TL::HeaderWidth + 24 * 60, TL::RulerHeight + 2 * TL::RowHeight}));
    const std::vector<TextPrimitive> texts = picture.All<TextPrimitive>();
    const auto shows = [&](const std::string& s) {
        return std::any_of(texts.begin(), texts.end(), [&](const TextPrimitive& p) { return p.Text == s; });
    };
    // Court headers join the venue and court names, bars are labelled with their length, and the
    // ruler shows the day and each hour.
    EXPECT_TRUE(shows("Club - Centre"));
    EXPECT_TRUE(shows("60 mins"));
    EXPECT_TRUE(shows("Jun 05"));
    EXPECT_TRUE(shows("10:00"));
}

TEST_F(ScheduleTimelineTest, TheHintSaysWhatWasPlayedAndWhyTheSchedulerPutItThere) {
    Match& match = scheduled(1, 1, 60);
    match.ManuallyScheduled = true;
    match.SchedulerNotes = {"Court busy", "Moved to 10:00"};
    // Lines are joined by CR LF, and the team lines are empty because no players are entered. The
    // end is the start plus 60 minutes, and the scheduler notes follow a blank line after the
    // manual note.
    EXPECT_EQ(
        ScheduleTimeline::Hint(t, match),
        "Match ID: 1\r\nEvent: Open\r\nDraw: Main\r\nTeam1: \r\nTeam2: \r\nStart Date/Time: Jun 05, 2027 "
        "10:00\r\nEstimated End/Time: Jun 05, 2027 11:00\r\nThis match was manually scheduled\r\n\r\nAuto "
        "Scheduler Info:\r\nCourt busy\r\nMoved to 10:00");
}

} // namespace
} // namespace mw::test
