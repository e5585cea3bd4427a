/*
 * Decides which event types a court takes and finds the match the court board has placed on it, by
 * scanning every match of the venue's tournament.
 */
#include "model/Court.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Tournament.h"
#include "model/Venue.h"

namespace mw {

Court::Court(Venue& owner) : Owner(&owner), Name(std::to_string(owner.Courts.size() + 1)) {}

Court::Court(const Court& source, Venue& owner)
    : Owner(&owner), Version(source.Version), CourtID(source.CourtID), Name(source.Name),
      CourtType(source.CourtType), Display(source.Display) {}

bool Court::Accepts(int32_t eventType) const {
    switch (CourtType) {
    case SinglesOnly:
        return eventType == Event::MensSingles || eventType == Event::WomansSingles;
    case SinglesAndDoubles:
        return true;
    // NextAvailable and any unknown court type take no event.
    default:
        return false;
    }
}

Match* Court::GetMatchOnCourt() const {
    Match* found = nullptr;
    Owner->Owner->ForEachMatch([&](Match& match) {
        // Both the court ID and the venue ID must match, so an equal court ID at another venue
        // does not count. The walk does not stop early, so the found check keeps the first hit.
        if (!found && match.BoardCourtID == CourtID && match.BoardVenueID == Owner->VenueID)
            found = &match;
    });
    return found;
}

} // namespace mw
