#include "scheduling/ScheduleIndex.h"

#include "model/Tournament.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>

namespace mw {

void ScheduleIndex::Start(Tournament& tournament) {
    order_.clear();
    numbers_.clear();
    courts_.clear();
    players_.clear();
    uint64_t position = 0;
    for (Event& event : tournament.Events) {
        auto& numbers = numbers_[&event];
        event.ForEachMatch([&](Match& match) {
            order_[&match] = position++;
            numbers.emplace(match.MatchID, &match);
        });
    }
    tournament.ForEachMatch([this](Match& match) { Booked(match); });
}

void ScheduleIndex::Booked(const Match& match) {
    if (IsCourtBooking(match)) {
        CourtBookings& court = courts_[{BookedVenue(match), match.CourtID}];
        const int64_t length = MinutesMs(MatchLength(match));
        court.ByStart.emplace(match.StartTime,
                              CourtBooking{&match, match.StartTime.AddMs(length), order(match)});
        court.LongestMs = std::max(court.LongestMs, length);
    }
    if (!IsPlayerBooking(match))
        return;
    const auto players = MatchPlayers(match);
    for (size_t i = 0; i < players.size(); ++i) {
        // A player listed twice in one match is booked once.
        if (players[i] == 0 ||
            std::find(players.begin(), players.begin() + i, players[i]) != players.begin() + i)
            continue;
        PlayerBookings& bookings = players_[players[i]];
        const std::pair<uint64_t, const Match*> entry{order(match), &match};
        bookings.insert(std::upper_bound(bookings.begin(), bookings.end(), entry,
                                         [](const auto& a, const auto& b) { return a.first < b.first; }),
                        entry);
    }
}

Match* ScheduleIndex::FindMatch(const Event& event, int32_t matchID) {
    const auto inEvent = numbers_.find(&event);
    if (inEvent == numbers_.end())
        return nullptr;
    const auto found = inEvent->second.find(matchID);
    return found == inEvent->second.end() ? nullptr : found->second;
}

const Match* ScheduleIndex::BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) {
    const auto court = courts_.find({venueID, courtID});
    if (court == courts_.end())
        return nullptr;
    // A booking can only be busy when it starts before x and ends after s - its length.
    const auto& byStart = court->second.ByStart;
    const CourtBooking* first = nullptr;
    for (auto it = byStart.lower_bound(s.AddMs(-court->second.LongestMs - 1000));
         it != byStart.end() && it->first <= x; ++it) {
        const CourtBooking& booking = it->second;
        if (CourtBusy(it->first.AddMs(1000), booking.End.AddMs(-1000), s, x) &&
            (!first || booking.Order < first->Order))
            first = &booking;
    }
    return first ? first->Booked : nullptr;
}

const Match* ScheduleIndex::PlayerConflict(const Match& match, DateTime start, DateTime end) {
    const Match* first = nullptr;
    for (const int32_t player : MatchPlayers(match)) {
        const auto bookings = players_.find(player);
        if (player == 0 || bookings == players_.end())
            continue;
        for (const auto& [position, booked] : bookings->second) {
            if (first && position >= order(*first))
                break;
            if (booked->MatchID != match.MatchID && PlayersOverlap(*booked, start, end)) {
                first = booked;
                break;
            }
        }
    }
    return first;
}

const Match* ScheduleIndex::RestingFrom(const Match& match, int32_t playerID, DateTime t, int64_t restMs) {
    const auto bookings = players_.find(playerID);
    if (bookings == players_.end())
        return nullptr;
    for (const auto& [position, booked] : bookings->second) {
        if (booked != &match && Rests(*booked, t, restMs))
            return booked;
    }
    return nullptr;
}

} // namespace mw
