#pragma once

#include "scheduling/ScheduleBookings.h"

namespace mw::test {

// The scheduler's bookings answered the plain way: every question walks the whole tournament, and a
// court's answer holds for one candidate only, so that the scheduler moves one delay at a time as its
// rule is written. The tests and the benchmark hold the indexed form to it.
class ScanningBookings : public ScheduleBookings {
public:
    void Start(Tournament& tournament) override { tournament_ = &tournament; }
    void Booked(const Match&) override {}
    Match* FindMatch(const Event& event, int32_t matchID) override;
    CourtAnswer BusyWith(int32_t venueID, int32_t courtID, DateTime s, DateTime x) override;
    const Match* PlayerConflict(const Match& match, DateTime start, DateTime end) override;
    const Match* RestingFrom(const Match& match, int32_t playerID, DateTime t, int64_t restMs) override;

private:
    template <typename Predicate> const Match* first(Predicate predicate) const;

    Tournament* tournament_ = nullptr;
};

} // namespace mw::test
