#pragma once

#include <string>

namespace mw {

class Tournament;

// The order of play: every match that will be played, by start and match number, with its scheduled
// venue and court, event, draw, round and teams (or "From (n)"), and the result of a decided match.
std::string MatchesText(const Tournament& tournament);

} // namespace mw
