#pragma once

#include "model/DateTime.h"

#include <cstdint>

namespace mw {

class Event;
class Match;
class Tournament;

// What one court's bookings say about a candidate from s to x.
struct CourtAnswer {
    // The first booked match (in tournament order) busy between s and x, or null when the court is free.
    const Match* Busy = nullptr;
    // The busy match's length in minutes.
    int32_t BusyMinutes = 0;
    // For every candidate moved later (s and x together) by less than this, the court stays free, or busy
    // first with a match of the same length, which is all the scheduler's delay depends on; 1 when the
    // bookings do not look ahead, so that the scheduler moves on one delay at a time.
    int64_t SteadyMs = 1;
};

// What the automatic scheduler asks about matches already booked while it tests a candidate time.
// Every answer is "the first such match in tournament order" (events, draws, matches as stored), so
// the notes and delays do not depend on how the bookings are kept: ScheduleIndex keeps indexes, and
// the tests keep a form that scans the whole tournament for every question.
class ScheduleBookings {
public:
    virtual ~ScheduleBookings() = default;
    // Called once the run has reset the tournament (and ordered every draw's matches by number).
    virtual void Start(Tournament& tournament) = 0;
    // Called when a match has been given its start, venue and court.
    virtual void Booked(const Match& match) = 0;
    // The event's match of that number, or null.
    virtual Match* FindMatch(const Event& event, int32_t matchID) = 0;
    // The court of the venue between s and x (CourtBusy).
    virtual CourtAnswer BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) = 0;
    // The first other scheduled match sharing a player with `match` that overlaps [start, end).
    virtual const Match* PlayerConflict(const Match& match, DateTime start, DateTime end) = 0;
    // The first other scheduled match of the player, started before t, whose end plus the rest period
    // is later than t.
    virtual const Match* RestingFrom(const Match& match, int32_t playerID, DateTime t, int64_t restMs) = 0;
};

// The rules the two forms share.

// A booked match from a to b (its start + 1 second to its end - 1 second) keeps the court busy for a
// candidate from s to x (start + 1 second to end - 1 second).
bool CourtBusy(DateTime a, DateTime b, DateTime s, DateTime x);
// Whether a match counts as booked on a court: scheduled (or set by hand), with a start and a court.
bool IsCourtBooking(const Match& match);
// The venue a booked match is at. A run books only the matches it places, whose venue is their draw's
// range's at their start (their own when set by hand), and those it leaves where they are.
int32_t BookedVenue(const Match& match);
// Whether a match counts for player conflicts and rest: scheduled and with a start.
bool IsPlayerBooking(const Match& match);
// Any overlap of [start, end) with the booked match's time is a conflict.
bool PlayersOverlap(const Match& booked, DateTime start, DateTime end);
bool Rests(const Match& booked, DateTime t, int64_t restMs);
bool HasPlayer(const Match& match, int32_t playerID);

} // namespace mw
