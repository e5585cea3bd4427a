#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>

namespace mw {

class Cost;
class Draw;
class Event;
class Player;
class Team;
class Tournament;
class Venue;

// The tournament as JSON: one object per record, nested as the ownership tree, keyed by the
// records' field names, with every field that the tournament file saves. Passwords never appear:
// the tournament password shows only whether one is set, the FTP password is masked.
nlohmann::ordered_json TournamentToJson(const Tournament& tournament);
// The same JSON text as TournamentToJson's dump with an indent of 2 and a line break, written record by
// record as the tournament is walked: a big open's dump no longer holds a second tournament in memory.
void WriteTournamentJson(const Tournament& tournament, std::ostream& out);

// One record as the dump shows it, with the records it owns.
nlohmann::ordered_json RecordToJson(const Team& team);
nlohmann::ordered_json RecordToJson(const Draw& draw);
nlohmann::ordered_json RecordToJson(const Event& event);
nlohmann::ordered_json RecordToJson(const Player& player);
nlohmann::ordered_json RecordToJson(const Venue& venue);
nlohmann::ordered_json RecordToJson(const Cost& cost);

} // namespace mw
