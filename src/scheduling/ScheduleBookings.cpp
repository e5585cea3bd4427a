/*
 * Holds the booking rules that the automatic scheduler's two booking forms share, which keeps
 * their answers the same.
 */
#include "scheduling/ScheduleBookings.h"

#include "model/Event.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>

namespace mw {

// The booking's window overlaps the candidate's in one of three ways: it starts inside the
// candidate, it covers the candidate, or it ends inside the candidate, touching included.
bool CourtBusy(DateTime a, DateTime b, DateTime s, DateTime x) {
    return (a >= s && b > s && a < x) || (a <= s && s < b && x <= b && a < x) || (a <= s && s <= b && b < x);
}

bool IsCourtBooking(const Match& match) {
    return (match.Scheduled || match.ManuallyScheduled) && match.StartTime > DateTime() && match.CourtID != 0;
}

int32_t BookedVenue(const Match& match) {
    return match.VenueID;
}

bool IsPlayerBooking(const Match& match) {
    return match.Scheduled && match.StartTime > DateTime();
}

bool PlayersOverlap(const Match& booked, DateTime start, DateTime end) {
    const DateTime bookedEnd = booked.StartTime.AddMs(MinutesMs(MatchLength(booked)));
    return start < bookedEnd && booked.StartTime < end;
}

// Only a match that started before t counts, so a booking starting at t itself never counts as
// rest.
bool Rests(const Match& booked, DateTime t, int64_t restMs) {
    return booked.StartTime < t && booked.StartTime.AddMs(MinutesMs(MatchLength(booked)) + restMs) > t;
}

bool HasPlayer(const Match& match, int32_t playerID) {
    const auto players = MatchPlayers(match);
    return playerID != 0 && std::find(players.begin(), players.end(), playerID) != players.end();
}

} // namespace mw
