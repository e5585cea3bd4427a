/*
 * Builds venues and their courts: new courts take numbers from the venue's own counter, and
 * copying re-creates each court with the copy as its owner.
 */
#include "model/Venue.h"

namespace mw {

Venue::Venue(Tournament& owner) : Owner(&owner) {}

Venue::Venue(Tournament& owner, int32_t venueID, std::string name, std::string information)
    : Owner(&owner), VenueID(venueID), Name(std::move(name)), Information(std::move(information)) {}

Venue::Venue(const Venue& source, Tournament& owner)
    : Owner(&owner), Version(source.Version), VenueID(source.VenueID), Name(source.Name),
      Information(source.Information), LastCourtID(source.LastCourtID) {
    for (const Court& court : source.Courts)
        Courts.Add(std::make_unique<Court>(court, *this));
}

Court& Venue::AddCourt(int32_t courtType) {
    auto court = std::make_unique<Court>(*this);
    // The number is one above the last handed out by this venue.
    court->CourtID = NextCourtID();
    court->CourtType = courtType;
    return Courts.Add(std::move(court));
}

Court* Venue::FindCourt(int32_t courtID) const {
    return Courts.FindFirst([&](const Court& c) { return c.CourtID == courtID; });
}

Court* Venue::CourtAt(int32_t x, int32_t y) const {
    // The first court in list order whose display rectangle holds the point wins; null when none
    // does.
    return Courts.FindFirst([&](const Court& c) { return c.Display.Contains(x, y); });
}

} // namespace mw
