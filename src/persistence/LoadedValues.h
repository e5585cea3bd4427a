#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Cost;
class Draw;
class Event;
class Match;
class Player;
class Tournament;
class Venue;

// The largest record number a file or a peer may use: far beyond any tournament, and small enough that
// the next number never overflows.
inline constexpr int32_t MaxRecordID = 999'999'999;
inline bool ValidRecordID(int32_t id) {
    return id >= 1 && id <= MaxRecordID;
}

// The sound range of every loaded number that drives a loop or a size: match lengths and rests (1 to
// 1435 and 0 to 1435 minutes, as the window allows), intervals (0 to a day), undo levels (0 to 25),
// rounds and positions of a draw (0 to 1023, rounds counted to 1024), the draw's box sizes and scale,
// a player's sex (0 to 2), and every date the scheduler walks (30 Dec 1899 to the forever date, 1 Jan
// 2150, an end never before its start). A value outside its range is set to the nearest sound value.
// Names and other one-line texts keep at most MaxNameCharacters characters, notes and descriptions
// MaxTextCharacters (see model/TextLimits.h); a longer one is cut at a character.
// Record numbers are 1 to MaxRecordID and unique among the events, players, venues and costs: a record
// with a number outside that range or used before is given the next free one. The counters that number
// new records never lag behind a number in use, so no number is given twice. Each correction is
// described in a line; a file the program wrote never needs one.
std::vector<std::string> CorrectLoadedValues(Tournament& tournament);

// The same rules for one record received on its own (the numbering aside, which its receiver decides),
// and for the tournament's own fields alone.
std::vector<std::string> CorrectLoadedValues(Event& event);
std::vector<std::string> CorrectLoadedValues(Draw& draw);
std::vector<std::string> CorrectLoadedValues(Match& match);
std::vector<std::string> CorrectLoadedValues(Player& player);
std::vector<std::string> CorrectLoadedValues(Venue& venue);
std::vector<std::string> CorrectLoadedValues(Cost& cost);
std::vector<std::string> CorrectOwnFields(Tournament& tournament);

// The player's texts cut to their limits, also for a player read from an import; each cut is told in a
// line that starts with who ("Player 41", "Line 7, the player's").
std::vector<std::string> CutLongTexts(Player& player, const std::string& who);

// The counters of the event's teams and draws, and of the venue's courts, raised to the largest number in
// use; true when one was raised.
bool RaiseCounters(Event& event);
bool RaiseCounters(Venue& venue);

} // namespace mw
