#pragma once

#include "model/ChangeNotice.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

class Cost;
class Draw;
class Event;
class Match;
class Player;
class Tournament;
class Venue;

// What tells a record apart when two desks gave two records one number: the names organisers see.
std::string NameOf(const Player& player);
std::string NameOf(const Event& event);
std::string NameOf(const Venue& venue);
std::string NameOf(const Cost& cost);
// The name of the player, event, venue or cost a message's body holds; nothing for another body.
std::optional<std::string> NameInBody(ChangeNotice::Object type, std::string_view body);

// Whether every number a received record holds for itself and its children (teams, draws, matches,
// courts, the player's costs) is one a file may hold.
bool NumbersInRange(const Player& player);
bool NumbersInRange(const Event& event);
bool NumbersInRange(const Draw& draw);
bool NumbersInRange(const Match& match);
bool NumbersInRange(const Venue& venue);
bool NumbersInRange(const Cost& cost);
bool NumbersInRange(const Tournament& tournament);

// Renames what a record says of other records: the players its teams enter, the venues of its matches and
// date ranges, the costs a player has. Each map takes an old number to a new one.
struct RecordRenames {
    std::map<int32_t, int32_t> Players;
    std::map<int32_t, int32_t> Venues;
    std::map<int32_t, int32_t> Costs;
    bool empty() const { return Players.empty() && Venues.empty() && Costs.empty(); }
};
void RenameReferences(Event& event, const RecordRenames& renames);
void RenameReferences(Draw& draw, const RecordRenames& renames);
void RenameReferences(Match& match, const RecordRenames& renames);
void RenameReferences(Player& player, const RecordRenames& renames);

} // namespace mw
