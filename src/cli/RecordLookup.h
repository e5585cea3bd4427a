#pragma once

#include <cstdint>
#include <iosfwd>

namespace mw {

class Cost;
class Court;
class Draw;
class Event;
class Player;
class Tournament;
class Venue;

// The records a command names by their identifiers; one that names nothing is told on err ("There is no
// event with the identifier 9.") and gives null.
Event* LookUpEvent(const Tournament& tournament, int32_t eventID, std::ostream& err);
Player* LookUpPlayer(const Tournament& tournament, int32_t playerID, std::ostream& err);
Venue* LookUpVenue(const Tournament& tournament, int32_t venueID, std::ostream& err);
Cost* LookUpCost(const Tournament& tournament, int32_t costID, std::ostream& err);
Draw* LookUpDraw(const Event& event, int32_t drawID, std::ostream& err);
Court* LookUpCourt(const Venue& venue, int32_t courtID, std::ostream& err);

} // namespace mw
