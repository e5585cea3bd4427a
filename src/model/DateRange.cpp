/*
 * Holds a draw's scheduling window and the IDs of the courts it may use, and selects all of a
 * venue's courts in one step. AddCourt leaves out Next Available courts and courts already listed.
 */
#include "model/DateRange.h"

#include "model/Court.h"
#include "model/Venue.h"

#include <algorithm>

namespace mw {

// End is declared after Start, so it copies the time Start has already taken, and the range begins
// with zero length.
DateRange::DateRange(Draw& owner) : Owner(&owner), Start(DateTime::Now()), End(Start) {}

DateRange::DateRange(Draw& owner, DateTime start, DateTime end, const Venue* venue)
    : Owner(&owner), Start(start), End(end) {
    SelectVenue(venue);
}

DateRange::DateRange(const DateRange& source, Draw& owner)
    : Owner(&owner), Start(source.Start), End(source.End), VenueID(source.VenueID),
      RoundLevel(source.RoundLevel), Courts(source.Courts) {}

bool DateRange::HasCourt(int32_t courtID) const {
    return std::find(Courts.begin(), Courts.end(), courtID) != Courts.end();
}

void DateRange::AddCourt(const Court& court) {
    if (court.CourtType == Court::NextAvailable || HasCourt(court.CourtID))
        return;
    Courts.push_back(court.CourtID);
}

void DateRange::RemoveCourt(int32_t courtID) {
    std::erase(Courts, courtID);
}

void DateRange::SelectVenue(const Venue* venue) {
    // Clearing first drops the previous venue's courts. A null venue leaves VenueID at 0 and the
    // court list empty.
    Courts.clear();
    VenueID = venue ? venue->VenueID : 0;
    if (!venue)
        return;
    for (const Court& court : venue->Courts)
        AddCourt(court);
}

} // namespace mw
