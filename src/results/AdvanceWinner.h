#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Draw;
class Match;

// How far the consequences of a result reach.
enum class AdvanceMode {
    // A result entered by a person: written to the event's result log, then as Replay.
    Record,
    // A logged result re-applied, or a bye that follows from a result: the next match, the third-place
    // match, the loser's sub draw, byes passed on, and the clean-up of the event's other draws.
    Replay,
    // Generation's byes: the draw itself only (next match and draw winner).
    Quiet,
};

// Decides the match for the winner and carries the result through the draw and the event. A match that
// already has a winner is left alone (changing it goes through ChangeResult). Returns the match the
// winner goes on to, or null.
Match* AdvanceWinner(Draw& draw, Match& match, int32_t winnerTeamID, AdvanceMode mode,
                     const std::string& score);

// The winner of the whole draw (0 = none); knock-out draws also get it from their final.
void SetDrawWinner(Draw& draw, int32_t teamID);

} // namespace mw
