#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace mw {

class Event;
class Tournament;

// The standings of every round-robin draw (of one event, when given) as text: a table per draw.
std::string StandingsText(const Tournament& tournament, const Event* only);

// The same as a JSON array: per round-robin draw its EventID, DrawID and Rows in standing order, each
// row with TeamID, Played, Won, Lost, SetsFor, SetsAgainst, GamesFor and GamesAgainst.
nlohmann::ordered_json StandingsJson(const Tournament& tournament, const Event* only);

int StandingsCommand(const std::string& fileName, std::optional<int32_t> eventID, bool json,
                     std::ostream& out, std::ostream& err);

} // namespace mw
