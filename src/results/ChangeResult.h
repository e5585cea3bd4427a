#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Event;

// Changes the result of a match (new winner 0 resets it): the event's draws are rebuilt from the
// generated-draw snapshot and the result log is replayed, so every dependent match in every draw of
// the event follows. Records whose winner no longer reaches its match leave the log. A score, when
// given, replaces the logged one. Match objects of the event are replaced: look them up again by number.
void ChangeResult(Event& event, int32_t matchID, int32_t newWinnerTeamID,
                  const std::optional<std::string>& score = std::nullopt);

// The results that changing the match's winner (0 resets it) would take away: the numbers of the other
// logged matches whose records would leave the log, in the log's order. The event is not changed.
std::vector<int32_t> ResultsUndoneBy(const Event& event, int32_t matchID, int32_t newWinnerTeamID);

// Rebuilds the event's draws from the generated-draw snapshot and replays the whole result log, keeping
// each match's scheduling data (ChangeResult without a change).
void ReplayResults(Event& event);

// Puts every draw of the event back as generation left it (matches and knock-out winners), with each
// team's entry round as generation set it. Draws keep their own settings; a draw without a copy in the
// snapshot keeps its matches.
void RestoreGeneratedDraws(Event& event);

} // namespace mw
