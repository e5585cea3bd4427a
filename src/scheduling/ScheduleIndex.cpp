#include "scheduling/ScheduleIndex.h"

#include "model/Tournament.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>
#include <limits>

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
        CourtBookings& court = courts_[courtKey(BookedVenue(match), match.CourtID)];
        const int32_t minutes = MatchLength(match);
        const int64_t length = MinutesMs(minutes);
        const CourtBooking booking{match.StartTime, match.StartTime.AddMs(length), &match, order(match),
                                   minutes};
        const auto at = std::upper_bound(court.Starts.begin(), court.Starts.end(), booking.Start);
        court.ByStart.insert(court.ByStart.begin() + (at - court.Starts.begin()), booking);
        court.Starts.insert(at, booking.Start);
        court.LongestMs = std::max(court.LongestMs, length);
        court.ShortestMs = std::min(court.ShortestMs, length);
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

namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();
constexpr int64_t TwoSeconds = 2000;
// How many bookings' comings and goings one answer looks through: a court that stays busy for longer
// is asked again when the candidate gets there.
constexpr int MaxLookAhead = 64;

} // namespace

CourtAnswer ScheduleIndex::BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) {
    const auto found = courts_.find(courtKey(venueID, courtID));
    if (found == courts_.end())
        return {nullptr, 0, Never};
    const CourtBookings& court = found->second;
    // A booking can only be busy when it starts before x and ends after s - its length.
    const auto& starts = court.Starts;
    const auto from = static_cast<size_t>(
        std::lower_bound(starts.begin(), starts.end(), s.AddMs(-court.LongestMs - 1000)) - starts.begin());
    if (x.Ms() - s.Ms() > 0 && court.ShortestMs > TwoSeconds)
        return answerAhead(court.ByStart, from, s, x);
    // Zero-length candidates or bookings fall outside the rule answerAhead relies on: no looking ahead.
    const CourtBooking* first = nullptr;
    for (size_t i = from; i < court.ByStart.size() && court.ByStart[i].Start <= x; ++i) {
        const CourtBooking& booking = court.ByStart[i];
        if (CourtBusy(booking.Start.AddMs(1000), booking.End.AddMs(-1000), s, x) &&
            (!first || booking.Order < first->Order))
            first = &booking;
    }
    if (!first)
        return {nullptr, 0, 1};
    return {first->Booked, first->Minutes, 1};
}

// For bookings and a candidate longer than the two seconds CourtBusy trims off, a booking from m for G
// keeps the court busy for exactly the candidates t with m - L + 2 s < t <= m + G - 2 s (L the
// candidate's length). Walking those spans' ends in time order finds where the court turns free, turns
// busy, or becomes busy first with a match of another length: all that the scheduler's delay depends on.
CourtAnswer ScheduleIndex::answerAhead(const std::vector<CourtBooking>& byStart, size_t from, DateTime s,
                                       DateTime x) {
    // The shifts of the candidate at which a booking starts and stops keeping the court busy.
    const auto enters = [&](const CourtBooking& b) { return b.Start.Ms() - x.Ms() + 1001; };
    const auto leaves = [&](const CourtBooking& b) { return b.End.Ms() - s.Ms() - 999; };
    std::vector<const CourtBooking*>& busy = busyScratch_;
    busy.clear();
    size_t next = from;
    for (; next < byStart.size() && enters(byStart[next]) <= 0; ++next) {
        if (leaves(byStart[next]) > 0)
            busy.push_back(&byStart[next]);
    }
    const auto firstBusy = [&busy] {
        const CourtBooking* first = nullptr;
        for (const CourtBooking* b : busy) {
            if (!first || b->Order < first->Order)
                first = b;
        }
        return first;
    };
    const CourtBooking* first = firstBusy();
    CourtAnswer answer{first ? first->Booked : nullptr, first ? first->Minutes : 0, Never};
    for (int seen = 0;; ++seen) {
        int64_t shift = next < byStart.size() ? enters(byStart[next]) : Never;
        for (const CourtBooking* b : busy)
            shift = std::min(shift, leaves(*b));
        answer.SteadyMs = shift;
        if (shift == Never || seen == MaxLookAhead)
            return answer;
        std::erase_if(busy, [&](const CourtBooking* b) { return leaves(*b) <= shift; });
        for (; next < byStart.size() && enters(byStart[next]) <= shift; ++next)
            busy.push_back(&byStart[next]);
        const CourtBooking* then = firstBusy();
        if ((then == nullptr) != (first == nullptr) || (then && then->Minutes != first->Minutes))
            return answer;
    }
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
