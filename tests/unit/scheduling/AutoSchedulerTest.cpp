/*
 * Tests the scheduler that gives each match of a tournament a venue, court and start time, and
 * writes notes explaining every move. The scheduler asks a bookings object which courts are busy.
 * It is handed the start of a run through `Start` and each placement through `Booked`, as
 * `RecordingIndex` shows by overriding both. The equivalence tests run copies of one generated
 * tournament through two bookings implementations and demand identical placements. The fixture
 * tests check validation order, waiting for feeding matches and rest, court delays and types,
 * player clashes and availability, date ranges, priorities, manual matches, cancelling and loops
 * of links. A final test feeds absurd values and requires every run to end.
 */
#include "scheduling/AutoScheduler.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "scheduling/ScheduleIndex.h"
#include "scheduling/ScheduleLookups.h"
#include "unit/generation/GenerationFixture.h"
#include "unit/scheduling/ScanningBookings.h"
#include "unit/scheduling/ScheduleChecks.h"
#include "unit/scheduling/SchedulingTournament.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace mw::test {
namespace {

// The full scan answers for one candidate at a time, so the run with it also walks one delay at a time.
TEST(AutoSchedulerEquivalence, IndexedBookingsScheduleExactlyAsAFullScan) {
    // Every rule must have moved some match somewhere, or the comparison proves little.
    std::map<std::string, int> moves = {
        {"because of match(", 0},           {"is already scheduled at this time.", 0},
        {"was in rest period", 0},          {"would be in a rest period", 0},
        {"was not set as available", 0},    {"Working date range start date time: 06-06-2027", 0},
        {"Match was manually scheduled", 0}};
    // Each seed shapes a different tournament: 3 to 6 events, rest on even seeds, no
    // round-at-a-time every third seed, no gaps every fifth. Played matches come on seeds of 1
    // modulo 4 and manual ones on 2 modulo 4, so never both. Seed 6 gives 5 events, rest, no
    // round-at-a-time, gaps and manual matches.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SchedulingShape shape;
        shape.Seed = seed;
        shape.Events = 3 + static_cast<int32_t>(seed % 4);
        shape.Rest = seed % 2 == 0;
        shape.RoundAtATime = seed % 3 != 0;
        shape.Gaps = seed % 5 != 0;
        shape.Played = seed % 4 == 1;
        shape.Manual = seed % 4 == 2;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::unique_ptr<Tournament> source = BuildSchedulingTournament(shape);
        // Both runs start from identical copies, and the source stays unscheduled.
        Tournament scanned(*source);
        Tournament indexed(*source);
        Progress progress;
        ScanningBookings scanning;
        ScheduleIndex index;
        const std::string scanError =
            ErrorOf([&] { AutoScheduler(scanned, scanning, progress).AutoSchedule(); });
        const std::string indexError =
            ErrorOf([&] { AutoScheduler(indexed, index, progress).AutoSchedule(); });
        // The errors are compared before anything else, so a shared failure is still reported by
        // the next check as not "no error".
        ASSERT_EQ(indexError, scanError);
        EXPECT_EQ(scanError, "no error");
        EXPECT_TRUE(Placements(indexed) == Placements(scanned));
        EXPECT_EQ(BrokenConstraint(indexed), "");
        // Notes are counted across all 24 seeds, and only the totals are checked after the loop,
        // so one seed may miss a rule another covers.
        for (const auto& [number, placed] : Placements(indexed)) {
            for (const std::string& line : placed.Notes) {
                for (auto& [text, count] : moves)
                    count += line.find(text) != std::string::npos ? 1 : 0;
            }
        }
        // Played and manually set matches must end the run scheduled too.
        for (const Event& event : indexed.Events)
            for (const Draw& draw : event.Draws)
                for (const Match& m : draw.Matches)
                    EXPECT_TRUE(m.Scheduled) << m.MatchID;
    }
    for (const auto& [text, count] : moves)
        EXPECT_GT(count, 0) << text;
}

// The index's answers without looking ahead: the scheduler then moves the candidate one delay at a time,
// as the rule is written.
class SteppingIndex : public ScheduleIndex {
public:
    CourtAnswer BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) override {
        // Only SteadyMs changes from the base answer; set to 1, it removes the look-ahead the
        // class comment describes.
        CourtAnswer answer = ScheduleIndex::BusyWith(venueID, courtID, s, x);
        answer.SteadyMs = 1;
        return answer;
    }
};

TEST(AutoSchedulerEquivalence, PassingOverBusyCourtsLandsWhereTheOneStepWalkDoes) {
    // Every case uses 10 events of 8 to 32 teams; only the seed, the match lengths and the courts
    // per venue vary.
    const auto shaped = [](uint32_t seed, std::vector<int32_t> minutes, int32_t courts) {
        SchedulingShape shape;
        shape.Seed = seed;
        shape.Events = 10;
        shape.MinTeams = 8;
        shape.MaxTeams = 32;
        shape.Minutes = std::move(minutes);
        shape.CourtsPerVenue = courts;
        return shape;
    };
    struct Case {
        const char* Name;
        SchedulingShape Shape;
    };
    // A 60-minute booking halves to no delay at all, so the next busy court's half sets it: 120 minutes
    // give an hour. Matches set by hand walk too, noting each pass.
    SchedulingShape sixty = shaped(7, {60}, 4);
    // Manual matches make the hand-set walk part of the comparison.
    sixty.Manual = true;
    SchedulingShape sixtyAndMore = shaped(8, {60, 120, 60, 45}, 5);
    // Played matches are mixed in with the varied lengths.
    sixtyAndMore.Played = true;
    SchedulingShape wide = SizedShape(2000);
    wide.CourtsPerVenue = 32;
    const std::vector<Case> cases = {
        {"500 matches", SizedShape(500)},
        {"2,000 matches", SizedShape(2000)},
        {"2,000 matches on 64 courts", wide},
        {"60-minute matches", sixty},
        {"60-minute matches among others", sixtyAndMore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<Tournament> source = BuildSchedulingTournament(c.Shape);
        Tournament stepped(*source);
        Tournament passed(*source);
        Progress progress;
        SteppingIndex stepping;
        ScheduleIndex index;
        const std::string stepError =
            ErrorOf([&] { AutoScheduler(stepped, stepping, progress).AutoSchedule(); });
        const std::string passError = ErrorOf([&] { AutoScheduler(passed, index, progress).AutoSchedule(); });
        // The stepping run must succeed before its placements are worth comparing.
        ASSERT_EQ(stepError, "no error");
        ASSERT_EQ(passError, stepError);
        EXPECT_TRUE(Placements(passed) == Placements(stepped));
        EXPECT_EQ(BrokenConstraint(passed), "");
    }
}

// Bookings in the order the scheduler makes them.
class RecordingIndex : public ScheduleIndex {
public:
    void Start(Tournament& tournament) override {
        ScheduleIndex::Start(tournament);
        // Clearing here keeps the list to one run when the same index serves several runs.
        order.clear();
    }
    void Booked(const Match& match) override {
        // The match is recorded before the base class books it.
        order.push_back(match.MatchID);
        ScheduleIndex::Booked(match);
    }
    std::vector<int32_t> order;
};

// One venue "Club" with two courts; events of 30-minute matches from 05-06-2027 09:00.
class AutoSchedulerTest : public GenerationFixture {
protected:
    AutoSchedulerTest() {
        t.StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
        // A 10-minute rest applies only where a test turns IncludeRestInScheduling on. A 09:30
        // finish then gives 09:40.
        t.RestPeriod = 10;
        t.IncludeRestInScheduling = false;
        Venue& club = t.AddVenue("Club", "");
        club.AddCourt();
        club.AddCourt();
    }

    // Players are named "P<i>" with the event name as last name, and partners "Q<i>". The notes
    // quote them as "P1 Singles". AutoRank follows entry order. The draw is left ungenerated.
    Event& knockOut(int32_t teams, const std::string& name, int32_t type = Event::MensSingles) {
        Event& event = t.AddEvent(name, t.StartDate, 0, 0, type);
        for (int32_t i = 1; i <= teams; ++i) {
            const Player& a = t.AddPlayer("P" + std::to_string(i), name);
            const int32_t partner =
                Event::IsSinglesType(type) ? 0 : t.AddPlayer("Q" + std::to_string(i), name).PlayerID;
            event.AddTeam(0, a.PlayerID, partner).AutoRank = i;
        }
        event.TimePerMatch.fill(30);
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        return event;
    }

    void schedule() {
        // Only draws without matches are generated, so draws a test generated or edited keep their
        // matches between runs.
        for (Event& event : t.Events) {
            if (!event.Draws.empty() && event.Draws[0].Matches.empty())
                generate(event);
        }
        // The fixture's own index is reused, so its recorded order describes the latest run.
        AutoScheduler(t, index, progress).AutoSchedule();
    }

    // The event's first match with both teams (two entries meet in a final after two byes).
    static Match& playable(const Event& event) {
        Match* match = event.Draws[0].Matches.FindFirst([](const Match& m) { return m.IsReady(); });
        EXPECT_NE(match, nullptr);
        return *match;
    }

    static std::string at(const Match& m) { return m.StartTime.Format("dd-mm-yyyy hh:nn"); }
    static bool noted(const Match& m, const std::string& text) {
        return std::find(m.SchedulerNotes.begin(), m.SchedulerNotes.end(), text) != m.SchedulerNotes.end();
    }

    RecordingIndex index;
    Progress progress;
};

// Each case breaks a copy in one way and sets every first match to 1 July before running. After
// the expected message, that time must still be there, showing the checks fail before any match is
// reset. The cases follow the order the checks run: venues, courts, events, a range's venue, a
// range's courts.
TEST_F(AutoSchedulerTest, ValidationFailsInOrderBeforeAnythingIsReset) {
    struct Case {
        std::function<void(Tournament&)> Break;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {[](Tournament& x) { x.Venues.Clear(); },
         "Please add at least one venue before trying to auto schedule"},
        {[](Tournament& x) { x.AddVenue("Empty", ""); },
         "Please add at least one court to each venue before trying to auto schedule"},
        {[](Tournament& x) { x.Events.Clear(); },
         "Please add at least one event before trying to auto schedule"},
        {[](Tournament& x) { x.Events[0].Draws[0].DateRanges[0].VenueID = 0; },
         "Please make sure each date range has a venue selected.\r\nOpen-Main does not have a venue "
         "assigned"},
        {[](Tournament& x) { x.Events[0].Draws[0].DateRanges[0].Courts.clear(); },
         "Please make sure each date range has at least one court selected for the venue.\r\nOpen-Main has a "
         "date "
         "range with 0 courts selected"},
    };
    knockOut(4, "Open");
    generate(t.Events[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        Tournament copy(t);
        c.Break(copy);
        // With the events cleared there is nothing to set or check, and only the message counts.
        for (Event& event : copy.Events)
            event.Draws[0].Matches[0].StartTime = DateTime::FromCalendar(2027, 7, 1, 10);
        ScheduleIndex fresh;
        EXPECT_EQ(ErrorOf([&] { AutoScheduler(copy, fresh, progress).AutoSchedule(); }), c.Message);
        for (const Event& event : copy.Events)
            EXPECT_EQ(event.Draws[0].Matches[0].StartTime, DateTime::FromCalendar(2027, 7, 1, 10));
    }
}

// Four teams give two semi-finals at 09:00 on the two courts. The final waits for match 1 to end
// at 09:30, or with rest for 09:30 plus 10 minutes.
TEST_F(AutoSchedulerTest, RoundsWaitForTheirFeedingMatchesAndTheirRest) {
    struct Case {
        bool Rest;
        std::string FinalAt;
        std::string Why;
    };
    const std::vector<Case> cases = {
        {false, "05-06-2027 09:30", "Match start time set to 05-06-2027 09:30 because of match(1)"},
        {true, "05-06-2027 09:40",
         "Match start time set to 05-06-2027 09:40 because a team from match 1 would be in a rest period"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FinalAt);
        t.Events.Clear();
        t.IncludeRestInScheduling = c.Rest;
        knockOut(4, "Open");
        schedule();
        const Draw& main = t.Events[0].Draws[0];
        const Match& semi1 = main.Matches[0];
        const Match& semi2 = main.Matches[1];
        const Match& final = main.Matches[2];
        EXPECT_EQ(at(semi1), "05-06-2027 09:00");
        EXPECT_EQ(at(semi2), "05-06-2027 09:00");
        EXPECT_NE(semi1.CourtID, semi2.CourtID);
        EXPECT_EQ(semi1.VenueID, t.Venues[0].VenueID);
        EXPECT_EQ(at(final), c.FinalAt);
        // The first note is always the working range start, and the last is the court check that
        // placed it.
        EXPECT_EQ(final.SchedulerNotes.front(), "Working date range start date time: 05-06-2027 09:00");
        EXPECT_TRUE(noted(final, c.Why));
        EXPECT_EQ(final.SchedulerNotes.back(),
                  "Match scheduled for " + c.FinalAt + " after checking court availablility");
    }
}

TEST_F(AutoSchedulerTest, CourtDelayCandidatesFollowTheBusyMatch) {
    struct Case {
        int32_t BlockerMinutes;
        bool FirstCourtSelected;
        int64_t MovedMinutes;
    };
    // Court 2 is busy from 09:00; court 1 is free unless left out of the date range.
    const std::vector<Case> cases = {
        {90, false, 15}, // court 1 not selected: the match length (30) gives way to the halved 90 minutes
        {60, false, 0},  // 60 minutes halve to 0, which moves by one minute
        {30, false, 15}, // 30 minutes halve to 15
    };
    Event& open = knockOut(2, "Open");
    Event& blocker = knockOut(2, "Blocker");
    generate(open);
    generate(blocker);
    Draw& draw = open.Draws[0];
    Match& match = draw.Matches[0];
    Match& busy = blocker.Draws[0].Matches[0];
    const Venue& club = t.Venues[0];
    // The court found for a 30-minute match wanted at 09:00, and where the candidate went.
    struct CourtSearch {
        const Court* Found;
        DateTime Candidate;
        bool operator==(const CourtSearch&) const = default;
    };
    // A fresh index is started on the tournament each time so it sees the blocker's current
    // booking. FindFreeCourt moves the candidate it is given and returns the court, or null when
    // none is free.
    const auto searchAt9 = [&] {
        ScheduleIndex bookings;
        bookings.Start(t);
        AutoScheduler scheduler(t, bookings, progress);
        CourtSearch result{nullptr, t.StartDate};
        int32_t wanted = open.EventType;
        result.Found =
            scheduler.FindFreeCourt(match, result.Candidate, wanted, club, t.StartDate.AddMinutes(30));
        return result;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.BlockerMinutes) + " minutes");
        // The blocker occupies court 2 from 09:00 for the case's length, and the draw may use
        // court 2 alone.
        blocker.TimePerMatch.fill(c.BlockerMinutes);
        busy.Scheduled = true;
        busy.StartTime = t.StartDate;
        busy.CourtID = club.Courts[1].CourtID;
        busy.VenueID = club.VenueID;
        draw.DateRanges[0].Courts = {club.Courts[1].CourtID};
        // No court is found, and the candidate moves by the case's minutes, or by one minute where
        // the halving gives 0.
        EXPECT_EQ(searchAt9(),
                  (CourtSearch{nullptr, t.StartDate.AddMinutes(c.MovedMinutes == 0 ? 1 : c.MovedMinutes)}));
        // With both courts selected the first one is simply free.
        draw.DateRanges[0].Courts = {club.Courts[0].CourtID, club.Courts[1].CourtID};
        EXPECT_EQ(searchAt9(), (CourtSearch{&club.Courts[0], t.StartDate}));
    }
    // The busy court alone, with every court selected: K stays at one minute below a 90-minute match.
    blocker.TimePerMatch.fill(90);
    draw.DateRanges[0].Courts = {club.Courts[1].CourtID};
    t.Venues[0].Courts[0].CourtType = Court::NextAvailable;
    EXPECT_EQ(searchAt9(), (CourtSearch{nullptr, t.StartDate.AddMinutes(1)}));
}

// Court 1 takes singles only and court 2 is next-available. The singles final must land on court
// 1.
TEST_F(AutoSchedulerTest, CourtTypesDecideWhoMayPlayWhere) {
    t.Venues[0].Courts[0].CourtType = Court::SinglesOnly;
    t.Venues[0].Courts[1].CourtType = Court::NextAvailable;
    knockOut(2, "Singles");
    schedule();
    EXPECT_EQ(playable(t.Events[0]).CourtID, t.Venues[0].Courts[0].CourtID);

    Event& doubles = knockOut(2, "Doubles", Event::MensDoubles);
    generate(doubles);
    // The doubles match finds no court of its type at the club, so the run throws with the match
    // number and venue.
    EXPECT_EQ(ErrorOf([&] { schedule(); }),
              "Match #" + std::to_string(playable(doubles).MatchID) +
                  " in Doubles-Main is trying to be schedule at Club which does not "
                  "have any of the proper type of courts");
}

TEST_F(AutoSchedulerTest, APlayerIsNeverBookedTwiceAtOnce) {
    Event& singles = knockOut(2, "Singles");
    Event& doubles = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MensDoubles);
    doubles.TimePerMatch.fill(30);
    // P1 of the singles event also plays in the first doubles team, so the doubles match must wait
    // until 09:30, when the singles match ends.
    const int32_t shared = singles.Teams[0].Player1ID;
    doubles.AddTeam(0, shared, t.AddPlayer("Dan", "Partner").PlayerID).AutoRank = 1;
    doubles.AddTeam(0, t.AddPlayer("Eve", "Other").PlayerID, t.AddPlayer("Fay", "Other").PlayerID).AutoRank =
        2;
    doubles.AddDraw("Main", 0, 0, Draw::KnockOut);
    schedule();
    const Match& first = playable(singles);
    const Match& second = playable(doubles);
    EXPECT_EQ(at(first), "05-06-2027 09:00");
    EXPECT_EQ(at(second), "05-06-2027 09:30");
    EXPECT_TRUE(noted(second,
                      "Could not schedule match at 05-06-2027 09:00 because player P1 Singles is already "
                      "scheduled at this time."));

    // Any overlap is a conflict, also a booked match that starts in the candidate's last minute.
    Match& booked = playable(doubles);
    // Windows are half-open: a booked match starting at 09:29 meets 09:00 to 09:30, but one
    // starting at 09:30 does not.
    booked.StartTime = t.StartDate.AddMinutes(29);
    EXPECT_TRUE(PlayersOverlap(booked, t.StartDate, t.StartDate.AddMinutes(30)));
    booked.StartTime = t.StartDate.AddMinutes(30);
    EXPECT_FALSE(PlayersOverlap(booked, t.StartDate, t.StartDate.AddMinutes(30)));
}

TEST_F(AutoSchedulerTest, UnavailablePlayersMoveTheirMatches) {
    knockOut(2, "Open");
    Player& late = *t.FindPlayer(t.Events[0].Teams[1].Player1ID);
    late.Availability.Clear();
    // The player is unavailable from 09:00 to 12:00 and available from 12:01 on, so the match is
    // moved to 12:01.
    late.Availability.Add(
        std::make_unique<PlayerDateRange>(late, t.StartDate, t.StartDate.AddHours(3), false));
    late.Availability.Add(std::make_unique<PlayerDateRange>(late, t.StartDate.AddHours(3).AddMinutes(1),
                                                            DateTime::Forever(), true));
    schedule();
    const Match& match = playable(t.Events[0]);
    EXPECT_EQ(at(match), "05-06-2027 12:01");
    EXPECT_TRUE(noted(
        match, "Match start time set to 05-06-2027 12:01 because player P2 Open was not set as available"));

    // Never available: the run fails and the tournament it was given stays as it was.
    late.Availability.Delete(1);
    const DateTime before = match.StartTime;
    // AutoScheduleCopy works on a copy, which is why the fixture's match keeps its 12:01 start
    // after the failure.
    EXPECT_EQ(ErrorOf([&] { AutoScheduleCopy(t, progress); }),
              "Error trying to find next date range for player P2 Open");
    EXPECT_EQ(match.StartTime, before);
}

TEST_F(AutoSchedulerTest, AMatchThatDoesNotFitMovesToTheNextDateRange) {
    knockOut(4, "Open");
    // One court is left. Semi 1 plays 09:00 to 09:30, and semi 2 would end at 10:00, after the
    // morning range closes at 09:45, so it moves to the range starting at 11:00.
    t.Venues[0].Courts.Delete(1);
    generate(t.Events[0]);
    Draw& main = t.Events[0].Draws[0];
    DateRange& morning = main.DateRanges[0];
    morning.End = t.StartDate.AddMinutes(45);
    main.DateRanges.Add(
        std::make_unique<DateRange>(main, t.StartDate.AddHours(2), DateTime::Forever(), &t.Venues[0]));
    schedule();
    const Match& second = main.Matches[1];
    EXPECT_EQ(at(main.Matches[0]), "05-06-2027 09:00");
    EXPECT_EQ(at(second), "05-06-2027 11:00");
    EXPECT_TRUE(noted(second, "Working date range start date time: 05-06-2027 11:00"));

    // With no range after the gap there is nowhere to go.
    main.DateRanges.Delete(1);
    EXPECT_EQ(ErrorOf([&] { schedule(); }), "Error trying to find next date range for match #2");
}

TEST_F(AutoSchedulerTest, AWalkOverBusyCourtsTakesTheVenueOfTheRangeItReaches) {
    // The club's two courts are busy from 09:00 to 10:30; from 10:00 the draw plays at the park.
    Event& blocker = knockOut(4, "Blocker");
    // Two 90-minute blocker semi-finals hold both club courts until 10:30. Open, at priority 2, is
    // placed after them.
    blocker.TimePerMatch.fill(90);
    Event& open = knockOut(2, "Open");
    open.Priority = 2;
    const Venue& park = t.AddVenue("Park", "");
    t.Venues[1].AddCourt();
    generate(blocker);
    generate(open);
    Draw& draw = open.Draws[0];
    // Open's club range ends at 10:00 and the park range starts then, so the final is placed in
    // the park at 10:00 rather than waiting for the club.
    draw.DateRanges[0].End = t.StartDate.AddHours(1);
    draw.DateRanges.Add(
        std::make_unique<DateRange>(draw, t.StartDate.AddHours(1), DateTime::Forever(), &park));
    schedule();
    const Match& match = playable(open);
    EXPECT_EQ(at(match), "05-06-2027 10:00");
    EXPECT_EQ(match.VenueID, park.VenueID);
}

TEST_F(AutoSchedulerTest, PrioritiesInterleaveEventsOfOneLevelBeforeTheNext) {
    // Each four-team event has three matches. With RoundAtATime off, events of one priority take
    // turns match by match.
    t.RoundAtATime = false;
    for (const char* name : {"A", "B", "C"})
        knockOut(4, name);
    t.Events[2].Priority = 2;
    schedule();
    // A's matches are 1-3, B's 4-6, C's 7-9.
    EXPECT_EQ(index.order, (std::vector<int32_t>{1, 4, 2, 5, 3, 6, 7, 8, 9}));

    // A priority below 1 counts as 1 rather than never being reached.
    t.Events[2].Priority = 0;
    index.order.clear();
    schedule();
    EXPECT_EQ(index.order, (std::vector<int32_t>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
}

// With OverrideManual off, a manual match keeps its time and gets a note, but it must have a
// venue. With the override on, it is placed like any other match and loses its manual flag.
TEST_F(AutoSchedulerTest, ManuallyScheduledMatchesKeepTheirTimeUnlessOverridden) {
    knockOut(2, "Open");
    generate(t.Events[0]);
    Match& match = playable(t.Events[0]);
    const DateTime afternoon = t.StartDate.AddHours(5);
    match.StartTime = afternoon;
    match.ManuallyScheduled = true;
    match.VenueID = t.Venues[0].VenueID;
    t.OverrideManual = false;
    schedule();
    EXPECT_EQ(match.StartTime, afternoon);
    EXPECT_TRUE(noted(match, "Match was manually scheduled"));

    match.VenueID = 0;
    EXPECT_EQ(ErrorOf([&] { schedule(); }),
              "Match #" + std::to_string(match.MatchID) +
                  " in Open-Main\r\nThis match is manually scheduled but does not have a "
                  "venue set.\r\nPlease go to the draws tab and set a venue or check the "
                  "override manually scheduled matches option.");
    t.OverrideManual = true;
    schedule();
    EXPECT_EQ(at(match), "05-06-2027 09:00");
    EXPECT_FALSE(match.ManuallyScheduled);
}
// Cancelled is const, so its poll count must be mutable; it reports true from the third poll on.
// The run still returns true, after one booking.
TEST_F(AutoSchedulerTest, CancelEndsTheRunAndALoopOfLinksIsReported) {
    // Cancel after the first round of event steps: the run ends normally with work left.
    struct CancelAfterOne : Progress {
        mutable int Polls = 0;
        bool Cancelled() const override { return ++Polls > 2; }
    } cancel;
    t.RoundAtATime = false;
    knockOut(4, "Open");
    generate(t.Events[0]);
    EXPECT_TRUE(AutoScheduler(t, index, cancel).AutoSchedule());
    EXPECT_EQ(index.order.size(), 1u);

    // A semi-final linked by hand to the final it feeds can never be placed.
    Draw& main = t.Events[0].Draws[0];
    // Semi 1 loses its first team and is fed by the final, which is fed by the semis, so neither
    // can come first.
    main.Matches[0].Team1ID = 0;
    main.Matches[0].FeederMatch1ID = main.Matches[2].MatchID;
    EXPECT_EQ(ErrorOf([&] { schedule(); }),
              "Match #1 in Open-Main cannot be scheduled: it waits for a match that cannot "
              "be scheduled before it.");
}

} // namespace
} // namespace mw::test

namespace mw::test {
namespace {

// Values no window lets an organiser type, but a file can hold: every run ends, either placing the
// matches or saying why it cannot, and no match collects notes without bound.
TEST(AutoSchedulerBounds, AbsurdValuesEndTheRunWithItsReason) {
    // Every case that needs a draw works on the first event's first draw.
    const auto firstDraw = [](Tournament& t) -> Draw& { return t.Events[0].Draws[0]; };
    struct Case {
        const char* Name;
        std::function<void(Tournament&)> Break;
        // A part of the reason the run gives, or empty when it places every match.
        std::string Reason;
    };
    const std::vector<Case> cases = {
        {"matches a hundred million minutes long",
         [](Tournament& t) {
             for (Event& event : t.Events)
                 event.TimePerMatch.fill(100'000'000);
         },
         "Error trying to find next date range"},
        {"a rest of a hundred million minutes",
         [](Tournament& t) {
             t.IncludeRestInScheduling = true;
             t.RestPeriod = 100'000'000;
         },
         "cannot be scheduled: no time before 01-01-2150 00:00"},
        {"the largest priority there is",
         [](Tournament& t) { t.Events[0].Priority = std::numeric_limits<int32_t>::max(); }, ""},
        {"two billion rounds",
         [&](Tournament& t) { firstDraw(t).NumberOfRounds = std::numeric_limits<int32_t>::max(); }, ""},
        {"a date range that ends before it starts",
         [&](Tournament& t) {
             for (DateRange& range : firstDraw(t).DateRanges)
                 range.End = range.Start.AddHours(-5);
         },
         "Error trying to find next date range"},
        {"a date range starting in 1821",
         [&](Tournament& t) { firstDraw(t).DateRanges[0].Start = DateTime::FromCalendar(1821, 6, 5, 9); },
         ""},
        {"a player available for one minute, never again",
         [](Tournament& t) {
             Player& player = t.Players[0];
             player.Availability.Clear();
             player.Availability.Add(
                 std::make_unique<PlayerDateRange>(player, t.StartDate, t.StartDate.AddMinutes(1), true));
         },
         "Error trying to find next date range for player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a fresh three-event tournament of at most eight teams per event.
        auto t = BuildSchedulingTournament({.Events = 3, .MaxTeams = 8});
        c.Break(*t);
        Progress progress;
        std::unique_ptr<Tournament> scheduled;
        // AutoScheduleCopy returns the scheduled copy, which stays null when the run throws.
        const std::string reason = ErrorOf([&] { scheduled = AutoScheduleCopy(*t, progress); });
        if (c.Reason.empty()) {
            EXPECT_EQ(reason, "no error");
            ASSERT_NE(scheduled, nullptr);
            // A run that succeeds must leave no match with more than 101 notes.
            scheduled->ForEachMatch([](const Match& m) { EXPECT_LE(m.SchedulerNotes.size(), 101u); });
        } else {
            // Only part of the reason is matched, so the case text may leave out match numbers and
            // names.
            EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
        }
    }
}

} // namespace
} // namespace mw::test
