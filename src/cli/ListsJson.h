#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace mw {

class Event;
class Tournament;

// The lists of the editing commands as JSON arrays, in the order of their text tables: each record as
// the dump shows it (see JsonDump), identifiers as numbers.

nlohmann::ordered_json PlayersJson(const Tournament& tournament, const std::string& search);
// The events' own fields and their draws' (without matches and date ranges); the teams are the entries.
nlohmann::ordered_json EventsJson(const Tournament& tournament);
nlohmann::ordered_json EntriesJson(const Event& event);
nlohmann::ordered_json VenuesJson(const Tournament& tournament);
nlohmann::ordered_json CostsJson(const Tournament& tournament);

// The JSON as printed: indented, with text that is not UTF-8 shown with replacement characters.
std::string JsonText(const nlohmann::ordered_json& json);

} // namespace mw
