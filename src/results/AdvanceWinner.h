#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Draw;
class Match;

// Moves the winner of a match into the match it feeds within the draw, passing a lone team on through
// byes, without logging the result, feeding sub draws or touching other draws (generation's byes).
// Returns the next match, or null.
Match* AdvanceWinnerQuietly(Draw& draw, Match& match, int32_t winnerTeamID, const std::string& score);

} // namespace mw
