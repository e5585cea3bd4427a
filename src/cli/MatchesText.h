#pragma once

#include <string>

namespace mw {

struct MatchListFilter;
class Tournament;

// The order of play: the matches of the court board's list under the filter, by start and match number,
// with their scheduled venue and court, event, draw, round and teams (or "From (n)"), and the result of
// a decided match.
std::string MatchesText(const Tournament& tournament, const MatchListFilter& filter);

} // namespace mw
