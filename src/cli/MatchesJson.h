#pragma once

#include <nlohmann/json.hpp>

namespace mw {

class Match;
class MatchList;
struct MatchListFilter;
class Tournament;

// The court board's list under the filter as a JSON array, in the list's order: per match the text of
// every column, the identifiers behind them as numbers (0 for none), and the start in ISO 8601 (null
// for a match without a scheduled start).
nlohmann::ordered_json MatchesJson(const Tournament& tournament, const MatchListFilter& filter);
// One match of that array, its texts as the list gives them.
nlohmann::ordered_json MatchJson(const MatchList& list, const Match& match);

} // namespace mw
