/*
 * Answers the scheduler's booking questions by scanning every match of every draw of every event
 * in the tournament handed to Start. No index is kept, so Booked records nothing. Each question
 * becomes a predicate for first, which returns the first match that satisfies it, or null.
 */
#include "unit/scheduling/ScanningBookings.h"

#include "model/Tournament.h"
#include "scheduling/ScheduleLookups.h"

namespace mw::test {

// Walks events, then draws, then matches in stored order, so the earliest stored match wins when
// several qualify; finding none gives nullptr.
template <typename Predicate> const Match* ScanningBookings::first(Predicate predicate) const {
    for (const Event& event : tournament_->Events) {
        for (const Draw& draw : event.Draws) {
            for (const Match& match : draw.Matches) {
                if (predicate(match))
                    return &match;
            }
        }
    }
    return nullptr;
}

Match* ScanningBookings::FindMatch(const Event& event, int32_t matchID) {
    return event.FindMatch(matchID);
}

// The answer never looks ahead, so the scheduler walks on one delay at a time.
CourtAnswer ScanningBookings::BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) {
    const Match* busy = first([&](const Match& m) {
        // The booking's span runs from one second after its start to one second before its end: a
        // 30-minute match at 9:00 covers 9:00:01 to 9:29:59.
        return IsCourtBooking(m) && BookedVenue(m) == venueID && m.CourtID == courtID &&
               CourtBusy(m.StartTime.AddSeconds(1),
                         m.StartTime.AddMs(MinutesMs(MatchLength(m))).AddSeconds(-1), s, x);
    });
    // With no blocking match the length is 0.
    return {busy, busy ? MatchLength(*busy) : 0, 1};
}

const Match* ScanningBookings::PlayerConflict(const Match& match, DateTime start, DateTime end) {
    const auto players = MatchPlayers(match);
    return first([&](const Match& m) {
        // The match being placed is skipped by MatchID, so it never conflicts with its own stored
        // booking.
        if (m.MatchID == match.MatchID || !IsPlayerBooking(m))
            return false;
        bool shares = false;
        for (const int32_t player : players)
            shares = shares || HasPlayer(m, player);
        return shares && PlayersOverlap(m, start, end);
    });
}

const Match* ScanningBookings::RestingFrom(const Match& match, int32_t playerID, DateTime t, int64_t restMs) {
    return first([&](const Match& m) {
        // Here the match itself is skipped by address rather than by MatchID.
        return &m != &match && IsPlayerBooking(m) && HasPlayer(m, playerID) && Rests(m, t, restMs);
    });
}

} // namespace mw::test
