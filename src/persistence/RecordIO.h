#pragma once

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

namespace mw {

class Cost;
class Court;
class DateRange;
class Draw;
class Event;
class Match;
class Player;
class PlayerCost;
class PlayerDateRange;
class Security;
class Team;
class Venue;

// Every record writes itself and, with the deep flag, its children; the readers honour the file
// version of the reader and the record version found in the file. Network sharing uses the same
// functions on single records.
void Save(BinaryWriter& writer, const Event& event, bool deep);
void Save(BinaryWriter& writer, const Draw& draw, bool deep);
void Save(BinaryWriter& writer, const Match& match, bool deep);
void Save(BinaryWriter& writer, const Team& team, bool deep);
void Save(BinaryWriter& writer, const Player& player, bool deep);
void Save(BinaryWriter& writer, const PlayerCost& cost, bool deep);
void Save(BinaryWriter& writer, const Venue& venue, bool deep);
void Save(BinaryWriter& writer, const Court& court, bool deep);
void Save(BinaryWriter& writer, const Cost& cost, bool deep);
void Save(BinaryWriter& writer, const Security& security, bool deep);
void Save(BinaryWriter& writer, const DateRange& range);
void Save(BinaryWriter& writer, const PlayerDateRange& range);

void Load(BinaryReader& reader, Event& event);
void Load(BinaryReader& reader, Draw& draw);
void Load(BinaryReader& reader, Match& match);
void Load(BinaryReader& reader, Team& team);
void Load(BinaryReader& reader, Player& player);
void Load(BinaryReader& reader, PlayerCost& cost);
void Load(BinaryReader& reader, Venue& venue);
void Load(BinaryReader& reader, Court& court);
void Load(BinaryReader& reader, Cost& cost);
void Load(BinaryReader& reader, Security& security);
void Load(BinaryReader& reader, DateRange& range);
void Load(BinaryReader& reader, PlayerDateRange& range);

} // namespace mw
