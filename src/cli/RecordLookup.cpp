/*
 * Finds a record by its identifier for a command and, when the search finds nothing, writes one
 * line on err and passes the null on. told does this for all six lookups, which only pick the
 * finder and the words that name the record.
 */
#include "cli/RecordLookup.h"

#include "model/Tournament.h"

#include <ostream>
#include <string>

namespace mw {

namespace {

template <typename Record>
Record* told(Record* record, const std::string& what, int32_t id, std::ostream& err) {
    if (!record)
        err << "There is no " << what << " with the identifier " << id << ".\n";
    return record;
}

} // namespace

Event* LookUpEvent(const Tournament& tournament, int32_t eventID, std::ostream& err) {
    return told(tournament.FindEvent(eventID), "event", eventID, err);
}

Player* LookUpPlayer(const Tournament& tournament, int32_t playerID, std::ostream& err) {
    return told(tournament.FindPlayer(playerID), "player", playerID, err);
}

Venue* LookUpVenue(const Tournament& tournament, int32_t venueID, std::ostream& err) {
    return told(tournament.FindVenue(venueID), "venue", venueID, err);
}

Cost* LookUpCost(const Tournament& tournament, int32_t costID, std::ostream& err) {
    return told(tournament.FindCost(costID), "cost", costID, err);
}

// Draws and courts are named with their parent's identifier: "There is no draw in event 3 with the
// identifier 5."
Draw* LookUpDraw(const Event& event, int32_t drawID, std::ostream& err) {
    return told(event.FindDraw(drawID), "draw in event " + std::to_string(event.EventID), drawID, err);
}

Court* LookUpCourt(const Venue& venue, int32_t courtID, std::ostream& err) {
    return told(venue.FindCourt(courtID), "court at venue " + std::to_string(venue.VenueID), courtID, err);
}

} // namespace mw
