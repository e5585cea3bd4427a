#pragma once

#include "model/DateTime.h"
#include "model/OwningList.h"
#include "model/Rect.h"

#include <cstdint>
#include <vector>

namespace mw {

class Court;
class Draw;
class Venue;

// When and where a draw's matches may be played, on which courts and for which round level.
class DateRange {
public:
    explicit DateRange(Draw& owner);
    // A range at a venue starts with every court of the venue that the scheduler may use.
    DateRange(Draw& owner, DateTime start, DateTime end, const Venue* venue);
    DateRange(const DateRange& source, Draw& owner);
    DateRange(const DateRange&) = delete;
    DateRange& operator=(const DateRange&) = delete;
    virtual ~DateRange() = default;

    Draw* Owner;
    DateTime Start;
    DateTime End;
    int32_t VenueID = 0;
    int32_t RoundLevel = 0;
    std::vector<int32_t> Courts;
    // Where the chart last painted the left handle, the right handle and the body; not saved.
    Rect LeftHandle, RightHandle, Body;

    bool GoesForever() const { return End == DateTime::Forever(); }
    bool HasCourt(int32_t courtID) const;
    // Adds the court unless it is listed already or is a "Next Available" court.
    void AddCourt(const Court& court);
    void RemoveCourt(int32_t courtID);
    // Chooses the venue (or none) and selects every court of it that the scheduler may use.
    void SelectVenue(const Venue* venue);
};

using DateRangeVector = OwningList<DateRange>;

} // namespace mw
