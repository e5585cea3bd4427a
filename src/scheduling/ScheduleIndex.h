#pragma once

#include "scheduling/ScheduleBookings.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mw {

// The scheduler's bookings kept in indexes, so that testing one candidate time costs the same however
// large the tournament is: matches by event and number, the bookings of each court by start, and the
// bookings of each player in tournament order. A court's answer also says how long it holds, so that
// the scheduler can pass over the candidates at which no court can free up.
class ScheduleIndex : public ScheduleBookings {
public:
    void Start(Tournament& tournament) override;
    void Booked(const Match& match) override;
    Match* FindMatch(const Event& event, int32_t matchID) override;
    CourtAnswer BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) override;
    const Match* PlayerConflict(const Match& match, DateTime start, DateTime end) override;
    const Match* RestingFrom(const Match& match, int32_t playerID, DateTime t, int64_t restMs) override;

private:
    struct CourtBooking {
        DateTime Start;
        DateTime End;
        const Match* Booked;
        uint64_t Order;
        int32_t Minutes;
    };
    struct CourtBookings {
        // Ordered by start; bookings of equal start in the order they were made. The starts are kept
        // apart as well, for a binary search that stays in the cache.
        std::vector<CourtBooking> ByStart;
        std::vector<DateTime> Starts;
        int64_t LongestMs = 0;
        int64_t ShortestMs = std::numeric_limits<int64_t>::max();
    };
    // A booking of a player: the match and its place in tournament order.
    using PlayerBookings = std::vector<std::pair<uint64_t, const Match*>>;

    static uint64_t courtKey(int32_t venueID, int32_t courtID) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(venueID)) << 32) | static_cast<uint32_t>(courtID);
    }
    uint64_t order(const Match& match) const { return order_.at(&match); }
    // The court's answer for a candidate from s to x, and how much later the candidate can move while the
    // court stays free, or busy first with a match of the same length.
    CourtAnswer answerAhead(const std::vector<CourtBooking>& byStart, size_t from, DateTime s, DateTime x);

    std::unordered_map<const Match*, uint64_t> order_;
    std::unordered_map<const Event*, std::unordered_map<int32_t, Match*>> numbers_;
    std::unordered_map<uint64_t, CourtBookings> courts_;
    std::unordered_map<int32_t, PlayerBookings> players_;
    // The bookings busy during one look ahead, kept to save allocating for every question.
    std::vector<const CourtBooking*> busyScratch_;
};

} // namespace mw
