#pragma once

#include <string>

namespace mw {

class Event;
class Tournament;

// The lists of the editing commands as aligned text tables, each record with its identifier first.

// The Players page's list under the search (see PlayerList): "Last, First" and club, by name.
std::string PlayersText(const Tournament& tournament, const std::string& search);
// The events by name with their type, ages, start, minutes per match and draws.
std::string EventsText(const Tournament& tournament);
// The teams of the event: rank ("No Rank"), player and, in doubles, partner ("Needs Partner").
std::string EntriesText(const Event& event);
// The venues with their courts, a court a line.
std::string VenuesText(const Tournament& tournament);
std::string CostsText(const Tournament& tournament);

} // namespace mw
