#pragma once

#include "model/DateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class DateRange;
class Draw;
class Match;
class Player;
class Tournament;

// The look-ups that scheduling and the court board share: a draw's date ranges at a time, a player's
// availability, a match's round level, length and players.

// The draw's date ranges ordered by start (equal starts keep their stored order).
std::vector<DateRange*> RangesByStart(const Draw& draw);
// The first range (by start) with start <= t <= end, or null.
DateRange* RangeContaining(const Draw& draw, DateTime t);
DateRange* RangeContaining(const std::vector<DateRange*>& byStart, DateTime t);
// The venue of the first range (by start) with start <= t < end; 0 when there is none.
int32_t VenueAt(const Draw& draw, DateTime t);
int32_t VenueAt(const std::vector<DateRange*>& byStart, DateTime t);
// The first range (by start) starting at or after t; else the range that goes forever; else null.
DateRange* NextRangeFrom(const Draw& draw, DateTime t);

// Whether the player is available for a match of `lengthMinutes` starting at t. When not, t moves to
// the start of the next available range from t + 1 minute on; none raises "Error trying to find next
// date range for player NAME".
bool FitPlayerAvailability(const Player& player, int32_t lengthMinutes, DateTime& t);

// 0 .. 5: the final 5, semi-finals 4, ... any round of 64 or more 0; round robin 0.
int32_t RoundLevel(const Match& match);
// Minutes, from the event's time per round level.
int32_t MatchLength(const Match& match);
// A length in minutes as a span of milliseconds, built from whole hours and minutes.
constexpr int64_t MinutesMs(int64_t minutes) {
    return (minutes / 60) * 3'600'000 + (minutes % 60) * 60'000;
}
// Player identifiers in the order team 1 player 1, team 1 player 2, team 2 player 1, team 2 player 2;
// 0 where a team or a player is missing.
std::array<int32_t, 4> MatchPlayers(const Match& match);

// A player whose scheduled matches follow each other without a break: the next starts when (or before)
// the one before it ends. How many times, for the report after scheduling.
struct BackToBack {
    int32_t PlayerID = 0;
    int32_t Times = 0;
};
// Every such player, most times first (then by number); only matches whose players are known count.
std::vector<BackToBack> PlayersBackToBack(const Tournament& tournament);
// "Playing back to back, with no rest between matches: Ann Lee (3 times), Bob Ray (once)."; empty when
// nobody is.
std::string BackToBackText(const Tournament& tournament);

// The draws with matches none of whose date ranges reaches past the tournament's start (a draw may have
// no range at all): the scheduler can put none of their matches on the tournament's days.
std::vector<const Draw*> DrawsOutsideTheTournament(const Tournament& tournament);
// The question asked before scheduling when there are such draws; empty when there are none.
std::string DrawsOutsideTheTournamentQuestion(const Tournament& tournament);

} // namespace mw
