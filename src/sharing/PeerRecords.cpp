/*
 * Helpers for records received from a sharing peer: the name an organiser sees for each record
 * kind, reading that name out of a message body, checking that the ids a record and its children
 * hold pass ValidRecordID, and rewriting the ids one record holds of others through old-to-new
 * maps. The checks and renames go down the tree, from an event to its teams and draws and from a
 * draw to its matches.
 */
#include "sharing/PeerRecords.h"

#include "model/Cost.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "persistence/BinaryReader.h"
#include "persistence/LoadedValues.h"
#include "persistence/RecordIO.h"

#include <algorithm>

namespace mw {

namespace {

// An id the map does not hold is left as it is.
void rename(int32_t& id, const std::map<int32_t, int32_t>& renames) {
    const auto found = renames.find(id);
    if (found != renames.end())
        id = found->second;
}

template <typename List, typename Check> bool all(const List& list, Check check) {
    return std::all_of(list.begin(), list.end(), check);
}

bool drawsInRange(const DrawVector& draws) {
    return all(draws, [](const Draw& draw) { return NumbersInRange(draw); });
}

} // namespace

// The newline keeps the two parts apart, so first and last names that run together into the same
// letters still give different names.
std::string NameOf(const Player& player) {
    return player.FirstName + '\n' + player.LastName;
}

std::string NameOf(const Event& event) {
    return event.Name;
}

std::string NameOf(const Venue& venue) {
    return venue.Name;
}

std::string NameOf(const Cost& cost) {
    return cost.Name;
}

namespace {

// The scratch Tournament is the owner a record's constructor needs; a body that makes the reader
// or Load throw a std::exception gives nothing instead of a name.
template <typename Record> std::optional<std::string> nameIn(std::string_view body) {
    Tournament owner;
    Record record(owner);
    try {
        BinaryReader reader(body);
        Load(reader, record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return NameOf(record);
}

} // namespace

// Other object types give nothing, and their body is never read.
std::optional<std::string> NameInBody(ChangeNotice::Object type, std::string_view body) {
    switch (type) {
    case ChangeNotice::Object::Player:
        return nameIn<Player>(body);
    case ChangeNotice::Object::Event:
        return nameIn<Event>(body);
    case ChangeNotice::Object::Venue:
        return nameIn<Venue>(body);
    case ChangeNotice::Object::Cost:
        return nameIn<Cost>(body);
    default:
        return std::nullopt;
    }
}

bool NumbersInRange(const Match& match) {
    return ValidRecordID(match.MatchID);
}

bool NumbersInRange(const Draw& draw) {
    return ValidRecordID(draw.DrawID) &&
           all(draw.Matches, [](const Match& match) { return NumbersInRange(match); });
}

// Both the draws as played and the draws as generated are checked, along with each team's own id.
bool NumbersInRange(const Event& event) {
    return ValidRecordID(event.EventID) && drawsInRange(event.Draws) && drawsInRange(event.GeneratedDraws) &&
           all(event.Teams, [](const Team& team) { return ValidRecordID(team.TeamID); });
}

bool NumbersInRange(const Player& player) {
    return ValidRecordID(player.PlayerID) &&
           all(player.Costs, [](const PlayerCost& cost) { return ValidRecordID(cost.CostID); });
}

bool NumbersInRange(const Venue& venue) {
    return ValidRecordID(venue.VenueID) &&
           all(venue.Courts, [](const Court& court) { return ValidRecordID(court.CourtID); });
}

bool NumbersInRange(const Cost& cost) {
    return ValidRecordID(cost.CostID);
}

// The generic lambda lets each list pick the overload for its own record type; std::all_of stops
// at the first id out of range.
bool NumbersInRange(const Tournament& t) {
    const auto check = [](const auto& record) { return NumbersInRange(record); };
    return all(t.Events, check) && all(t.Players, check) && all(t.Venues, check) && all(t.Costs, check);
}

// Only venue ids are renamed in a match; its team ids stay.
void RenameReferences(Match& match, const RecordRenames& renames) {
    rename(match.VenueID, renames.Venues);
    rename(match.BoardVenueID, renames.Venues);
}

void RenameReferences(Draw& draw, const RecordRenames& renames) {
    for (Match& match : draw.Matches)
        RenameReferences(match, renames);
    for (DateRange& range : draw.DateRanges)
        rename(range.VenueID, renames.Venues);
}

// With all three maps empty nothing can change, so the walk over teams and draws is skipped.
void RenameReferences(Event& event, const RecordRenames& renames) {
    if (renames.empty())
        return;
    for (Team& team : event.Teams) {
        rename(team.Player1ID, renames.Players);
        rename(team.Player2ID, renames.Players);
    }
    for (DrawVector* draws : {&event.Draws, &event.GeneratedDraws}) {
        for (Draw& draw : *draws)
            RenameReferences(draw, renames);
    }
}

// Only the cost ids a player holds are renamed.
void RenameReferences(Player& player, const RecordRenames& renames) {
    for (PlayerCost& cost : player.Costs)
        rename(cost.CostID, renames.Costs);
}

} // namespace mw
