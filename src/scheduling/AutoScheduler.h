#pragma once

#include "model/DateTime.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace mw {

class Court;
class DateRange;
class Draw;
class Event;
class Match;
class Player;
class Progress;
class ScheduleBookings;
class Tournament;
class Venue;

// Gives every match of every generated draw a start, a venue and a court, moving each candidate start
// later until the feeding matches have ended, a suitable court is free, no player is booked elsewhere
// or resting, every player is available and the match fits in one of its draw's date ranges. Every
// move is explained in the match's scheduler notes. Failures raise mw::Error with the user's message;
// the tournament is then partly scheduled, so callers run it on a copy (AutoScheduleCopy) or restore
// the snapshot they took.
class AutoScheduler {
public:
    AutoScheduler(Tournament& tournament, ScheduleBookings& bookings, Progress& progress);

    // The whole run; true when it ended normally, also after Cancel.
    bool AutoSchedule();
    // The run on the day: every match that keeps its place (KeepsItsPlace) stays where it is and counts
    // as booked on its court and for its players; every other match is scheduled as AutoSchedule does,
    // with no candidate start before `from`.
    bool RescheduleFrom(DateTime from);
    void ValidateAutoSchedule() const;
    void ResetAutoSchedule(bool overrideManual);
    bool ScheduleNextEventMatch(Event& event);
    bool ScheduleNextDrawMatch(Draw& draw);
    // False when a feeding match is not scheduled yet.
    bool ScheduleMatch(Draw& draw, Match& match);
    const DateRange* DateRangeForMatch(const Match& match) const;
    // A free court of the venue, or null after moving t by the smallest useful delay. `wanted` is the
    // event type asked for; it becomes -1 when the venue has no court of a suitable type.
    const Court* FindFreeCourt(Match& match, DateTime& t, int32_t& wanted, const Venue& venue, DateTime end);
    bool CheckFeedingMatches(Match& match, DateTime& t);
    // Milliseconds to move the candidate by, 0 when no player of the match is booked at that time.
    int64_t PlayerConflictDelay(Match& match, DateTime end, DateTime start);
    void CheckRestPeriods(Match& match, DateTime& t);
    void CheckPlayerAvailability(Match& match, DateTime& t, int32_t length);
    bool FitInDateRange(Match& match, DateTime& t);

private:
    struct EventState {
        bool Done = false;
        size_t Cursor = 0;
    };
    struct DrawState {
        bool Done = false;
        bool RoundComplete = false;
        int32_t CurrentRound = 0;
        // The highest round any match of the draw is in: past it there is nothing left to schedule,
        // whatever the draw's number of rounds says.
        int32_t LastRound = 0;
    };

    // One look at the venue's courts for a candidate: FindFreeCourt without moving the candidate.
    struct CourtPass {
        const Court* Found = nullptr;
        // No court of the venue suits the event.
        bool NoneSuitable = false;
        // What the candidate moves by when no court is free.
        int64_t DelayMs = 0;
        // Every candidate moved later by less than this meets the same courts.
        int64_t SteadyMs = std::numeric_limits<int64_t>::max();
    };
    // The suitable courts of one venue, whether the date range selects them and what each answered
    // during one search for a court, kept while it holds.
    struct CourtMemory {
        struct Seen {
            const Court* At = nullptr;
            bool Selected = false;
            bool Busy = false;
            // The busy match's halved length, the candidate's delay.
            int64_t HalfMs = 0;
            // The answer holds for candidates whose s is before this.
            int64_t UntilMs = std::numeric_limits<int64_t>::min();
        };
        const Venue* At = nullptr;
        const DateRange* Range = nullptr;
        int32_t Wanted = 0;
        std::vector<Seen> Suitable;
    };
    // Where a candidate is: its venue and the date range whose courts it may use, which hold until the
    // candidate reaches an edge of a range.
    struct Place {
        const Venue* At = nullptr;
        const DateRange* Range = nullptr;
        int64_t UntilMs = std::numeric_limits<int64_t>::min();
    };

    void reset(bool overrideManual, bool keepPlayed);
    bool run();
    std::vector<Event*> collectEvents() const;
    std::vector<Draw*> workingDraws(Event& event);
    static size_t drawsAt(const std::vector<Event*>& events);
    std::string stuckMatchMessage(const std::vector<Event*>& events);
    bool roundComplete(const Draw& draw, int32_t round) const;
    const Venue* venueFor(const Match& match, DateTime t);
    Place placeAt(const Match& match, DateTime t);
    // How much later the candidate can move before its venue, its date range or the forever date change.
    int64_t steadyVenueMs(const Match& match, DateTime t);
    const Court* searchCourt(Match& match, DateTime& t, const Venue*& venue, int32_t length);
    // `range` is the draw's range at t, null for a match set by hand.
    CourtPass passCourts(const Match& match, DateTime t, int32_t wanted, const Venue& venue,
                         const DateRange* range, DateTime end, CourtMemory* memory);
    static CourtMemory remember(const Match& match, const Venue& venue, const DateRange* range,
                                int32_t wanted);
    void ask(CourtMemory::Seen& court, int32_t venueID, DateTime s, DateTime x);
    // Ends the run when the candidate has passed the forever date: no later time can suit the match.
    void requireBeforeForever(const Match& match, DateTime t) const;
    DateTime settle(Match& match, DateTime t, int32_t length, const Venue*& venue, const Court*& court);
    std::string playerName(int32_t playerID) const;
    std::string where(const Match& match) const;

    Tournament& tournament_;
    ScheduleBookings& bookings_;
    Progress& progress_;
    const std::vector<DateRange*>& ranges(const Draw& draw);
    const Player* player(int32_t playerID) const;

    // The earliest start a rescheduling run gives.
    std::optional<DateTime> from_;
    // Matches placed and rounds completed so far: a run that stops moving is caught.
    uint64_t steps_ = 0;
    std::unordered_map<const Event*, EventState> events_;
    std::unordered_map<const Draw*, DrawState> draws_;
    // Look-ups that do not change during a run: each draw's ranges by start, players by identifier.
    std::unordered_map<const Draw*, std::vector<DateRange*>> ranges_;
    std::unordered_map<int32_t, const Player*> players_;
};

// A match that has been played, is on a court or waits for its score: rescheduling leaves it where it is.
bool KeepsItsPlace(const Match& match);

// Run the scheduler (the whole run, or rescheduling from a time) with the indexed bookings on a copy of
// the tournament and return the scheduled copy; on failure the error is raised and the source is
// untouched.
std::unique_ptr<Tournament> AutoScheduleCopy(const Tournament& source, Progress& progress);
std::unique_ptr<Tournament> RescheduleCopy(const Tournament& source, DateTime from, Progress& progress);

} // namespace mw
