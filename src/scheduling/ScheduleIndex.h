#pragma once

#include "scheduling/ScheduleBookings.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mw {

// The scheduler's bookings kept in indexes, so that testing one candidate time costs the same however
// large the tournament is: matches by event and number, the bookings of each court by start, and the
// bookings of each player in tournament order.
class ScheduleIndex : public ScheduleBookings {
public:
    void Start(Tournament& tournament) override;
    void Booked(const Match& match) override;
    Match* FindMatch(const Event& event, int32_t matchID) override;
    const Match* BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) override;
    const Match* PlayerConflict(const Match& match, DateTime start, DateTime end) override;
    const Match* RestingFrom(const Match& match, int32_t playerID, DateTime t, int64_t restMs) override;

private:
    struct CourtBooking {
        const Match* Booked;
        DateTime End;
        uint64_t Order;
    };
    struct CourtBookings {
        std::multimap<DateTime, CourtBooking> ByStart;
        int64_t LongestMs = 0;
    };
    // A booking of a player: the match and its place in tournament order.
    using PlayerBookings = std::vector<std::pair<uint64_t, const Match*>>;

    uint64_t order(const Match& match) const { return order_.at(&match); }

    std::unordered_map<const Match*, uint64_t> order_;
    std::unordered_map<const Event*, std::unordered_map<int32_t, Match*>> numbers_;
    std::map<std::pair<int32_t, int32_t>, CourtBookings> courts_;
    std::unordered_map<int32_t, PlayerBookings> players_;
};

} // namespace mw
