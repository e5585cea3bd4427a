/*
 * Tests making a schedule again from a given time: a tournament is auto-scheduled, its morning is
 * played out, then RescheduleFrom or RescheduleCopy places the rest. The large test runs the same
 * reschedule on two copies, one booked through ScheduleIndex and one through ScanningBookings. It
 * requires equal placements, unchanged fields for every match that keeps its place, no broken
 * constraint, and every other placed match starting at or after the time. The small fixture shows
 * on one court how a match that is played, on court or waiting for its score holds its slot and
 * pushes the next match back.
 */
#include "model/Progress.h"
#include "results/AdvanceWinner.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleIndex.h"
#include "unit/generation/GenerationFixture.h"
#include "unit/scheduling/ScanningBookings.h"
#include "unit/scheduling/ScheduleChecks.h"
#include "unit/scheduling/SchedulingTournament.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace mw::test {
namespace {

// The desk's morning: of the matches scheduled before `from` that have both teams, those before the
// last hour are played, and of those in it one in three waits for its score and the others are on court.
// The matches whose teams are not known yet were never called.
void playMorning(Tournament& t, DateTime from) {
    // turn counts every match that passes the filter, played ones too, so the one-in-three choice
    // depends on the order events, draws and matches are stored.
    int32_t turn = 0;
    for (Event& event : t.Events) {
        for (Draw& draw : event.Draws) {
            for (Match& m : draw.Matches) {
                // Skipped: matches missing a team, already decided, or starting at or after from.
                if (!m.IsReady() || m.WinnerTeamID != 0 || m.StartTime >= from)
                    continue;
                ++turn;
                // More than an hour before from, the match is recorded as played with team 2 as
                // winner.
                if (m.StartTime < from.AddHours(-1))
                    AdvanceWinner(draw, m, m.Team2ID, AdvanceMode::Record, "6-4 6-4");
                else if (turn % 3 == 0)
                    m.WaitingForScore = true;
                else {
                    // On court where it was scheduled, with its court start equal to its scheduled
                    // start.
                    m.BoardVenueID = m.VenueID;
                    m.BoardCourtID = m.CourtID;
                    m.CourtStartTime = m.StartTime;
                }
            }
        }
    }
}

// The schedule fields of every match that keeps its place.
std::map<int32_t, Placed> keptPlaces(const Tournament& t) {
    std::map<int32_t, Placed> kept;
    t.ForEachMatch([&](const Match& m) {
        if (KeepsItsPlace(m))
            kept[m.MatchID] = {m.StartTime, m.VenueID, m.CourtID, m.SchedulerNotes};
    });
    return kept;
}

TEST(RescheduleFrom, KeepsWhatIsPlayedOrOnCourtAndPlacesTheRestFromTheTime) {
    struct Case {
        const char* Name;
        SchedulingShape Shape;
        int32_t FromHour;
    };
    SchedulingShape rested;
    rested.Seed = 11;
    rested.Events = 8;
    rested.Manual = true;
    SchedulingShape busy;
    busy.Seed = 12;
    busy.Events = 10;
    busy.CourtsPerVenue = 4;
    busy.Rest = false;
    busy.Gaps = false;
    const std::vector<Case> cases = {
        {"rest, availability gaps and times set by hand, after lunch", rested, 14},
        {"four courts on one long range, mid-afternoon", busy, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Progress progress;
        const std::unique_ptr<Tournament> scheduled =
            AutoScheduleCopy(*BuildSchedulingTournament(c.Shape), progress);
        const DateTime from = scheduled->StartDate.Date().AddHours(c.FromHour);
        playMorning(*scheduled, from);
        const std::map<int32_t, Placed> kept = keptPlaces(*scheduled);
        // More than three kept matches, so that comparing them before and after tests something.
        ASSERT_GT(kept.size(), 3u);

        // Two copies of one morning, each rescheduled with a different booking store, must end
        // with the same placements.
        Tournament indexed(*scheduled);
        Tournament scanned(*scheduled);
        ScheduleIndex index;
        ScanningBookings scanning;
        ASSERT_EQ(ErrorOf([&] { AutoScheduler(indexed, index, progress).RescheduleFrom(from); }), "no error");
        ASSERT_EQ(ErrorOf([&] { AutoScheduler(scanned, scanning, progress).RescheduleFrom(from); }),
                  "no error");
        EXPECT_TRUE(Placements(indexed) == Placements(scanned));
        EXPECT_TRUE(keptPlaces(indexed) == kept);
        EXPECT_EQ(BrokenConstraint(indexed), "");
        int32_t moved = 0;
        indexed.ForEachMatch([&](const Match& m) {
            // Only matches placed again are checked; kept ones, ones with no start and unscheduled
            // ones are skipped.
            if (KeepsItsPlace(m) || m.StartTime == DateTime() || !m.Scheduled)
                return;
            EXPECT_GE(m.StartTime, from) << "match " << m.MatchID;
            // Counts matches whose second scheduler note says they were placed because the
            // schedule was made again; at least one must exist.
            moved += m.SchedulerNotes.size() > 1 &&
                             m.SchedulerNotes[1].find("made again from then") != std::string::npos
                         ? 1
                         : 0;
        });
        EXPECT_GT(moved, 0);
    }
}

// One venue with one court and two events of one 30-minute match each, scheduled: A's match at 09:00,
// B's at 09:30.
class RescheduleSmallTest : public GenerationFixture {
protected:
    RescheduleSmallTest() {
        // Starting at 09:00 puts the 30-minute slots at 09:00, 09:30 and so on.
        t.StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
        t.AddVenue("Club", "").AddCourt();
        for (const char* name : {"A", "B"}) {
            Event& event = singlesEvent(2, name);
            event.TimePerMatch.fill(30);
            event.AddDraw("Main", 0, 0, Draw::KnockOut);
            generate(event);
        }
        Progress progress;
        scheduled_ = AutoScheduleCopy(t, progress);
    }

    Match& matchOf(Tournament& of, size_t event) {
        // The match with both teams known in the event's first draw; with two players this is the
        // draw's only match.
        return *of.Events[event].Draws[0].Matches.FindFirst([](const Match& m) { return m.IsReady(); });
    }
    static std::string at(const Match& m) {
        return m.StartTime.Format("hh:nn") + " court " + std::to_string(m.CourtID);
    }

    std::unique_ptr<Tournament> scheduled_;
};

TEST_F(RescheduleSmallTest, WhatIsPlayedOnCourtOrWaitingHoldsItsCourt) {
    struct Case {
        const char* Name;
        std::function<void(Match&)> Day;
        std::string A, B;
    };
    // Rescheduled from 09:40, A has not been called yet.
    const std::vector<Case> cases = {
        {"B on court", [](Match& b) { b.BoardCourtID = b.CourtID; }, "10:00 court 1", "09:30 court 1"},
        {"B waiting for its score", [](Match& b) { b.WaitingForScore = true; }, "10:00 court 1",
         "09:30 court 1"},
        {"B played", [](Match& b) { b.WinnerTeamID = b.Team1ID; }, "10:00 court 1", "09:30 court 1"},
        {"B not called either", [](Match&) {}, "09:40 court 1", "10:10 court 1"},
    };
    // The first schedule must put A at 09:00 and B at 09:30 on the one court, or the expected
    // times below prove nothing.
    ASSERT_EQ(at(matchOf(*scheduled_, 0)), "09:00 court 1");
    ASSERT_EQ(at(matchOf(*scheduled_, 1)), "09:30 court 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case changes only B, in its own copy of the scheduled day.
        Tournament day(*scheduled_);
        c.Day(matchOf(day, 1));
        Progress progress;
        // From 09:40, A's 09:00 slot is past. If B holds 09:30 to 10:00, A goes to 10:00;
        // otherwise A starts at 09:40 and B follows 30 minutes later at 10:10.
        const std::unique_ptr<Tournament> rescheduled =
            RescheduleCopy(day, DateTime::FromCalendar(2027, 6, 5, 9, 40), progress);
        const Match& a = matchOf(*rescheduled, 0);
        EXPECT_EQ(at(a), c.A);
        EXPECT_EQ(at(matchOf(*rescheduled, 1)), c.B);
        // A's second scheduler note gives the reschedule time as the reason for its new start.
        EXPECT_EQ(a.SchedulerNotes[1],
                  "Match start time set to 05-06-2027 09:40 because the schedule is made again from then");
    }
}

} // namespace
} // namespace mw::test
