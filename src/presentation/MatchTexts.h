#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Match;

// The texts a match shows in a draw's picture, as plain UTF-8 (the HTML pages escape them).

// The team's name (players on separate lines when lineBreak is set) when the team is known; else
// "From (" + the feeding match's number + ")" when it has a feeder; else "".
std::string MatchTeamText(const Match& match, int32_t teamID, int32_t feederID, bool lineBreak);

// The scores of a match that has a start time and a winner; else "".
std::string MatchScoreText(const Match& match);

// "(" + number + ") " and, when the tournament shows match times on draws and the match has a
// scheduled start, the start date and time; "" for a match without a start time.
std::string MatchInformationLine(const Match& match);

// Under a team's name: how the team came here (the feeding match's score) before the last round, and
// in the last round the score of the match itself under its winner.
std::string MatchResultLine(const Match& match, int32_t teamID, int32_t feederID);

bool HasStartTime(const Match& match);
bool WonBy(const Match& match, int32_t teamID);

} // namespace mw
