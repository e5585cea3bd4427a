/*
 * Builds the JSON arrays the listing commands print. Every record goes through JsonDump's
 * RecordToJson, and the order comes from the same sources as the text tables: PlayerList for
 * players, EventEditing::EventsByName for events, and stored order for the rest.
 */
#include "cli/ListsJson.h"

#include "cli/JsonDump.h"
#include "commands/EventEditing.h"
#include "commands/PlayerList.h"
#include "model/Tournament.h"

namespace mw {

namespace {

using Json = nlohmann::ordered_json;

template <typename Records> Json arrayOf(const Records& records) {
    Json list = Json::array();
    for (const auto& record : records)
        list.push_back(RecordToJson(record));
    return list;
}

Json eventJson(const Event& event) {
    Json json = RecordToJson(event);
    // Erasing by key keeps the remaining keys in order. Draws stays, but each draw loses its
    // matches and date ranges.
    for (const char* owned : {"Teams", "GeneratedDraws", "Exceptions"})
        json.erase(owned);
    for (Json& draw : json.at("Draws")) {
        draw.erase("Matches");
        draw.erase("DateRanges");
    }
    return json;
}

} // namespace

Json PlayersJson(const Tournament& tournament, const std::string& search) {
    PlayerList list(tournament);
    list.Refresh();
    list.SetSearch(search);
    Json players = Json::array();
    for (const PlayerList::Row& row : list.Rows())
        players.push_back(RecordToJson(*tournament.FindPlayer(row.PlayerID)));
    return players;
}

Json EventsJson(const Tournament& tournament) {
    Json events = Json::array();
    for (const Event* event : EventEditing::EventsByName(tournament))
        events.push_back(eventJson(*event));
    return events;
}

Json EntriesJson(const Event& event) {
    return arrayOf(event.Teams);
}

Json VenuesJson(const Tournament& tournament) {
    return arrayOf(tournament.Venues);
}

Json CostsJson(const Tournament& tournament) {
    return arrayOf(tournament.Costs);
}

std::string JsonText(const Json& json) {
    // dump ends without a line break, so one is added for printing.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

} // namespace mw
