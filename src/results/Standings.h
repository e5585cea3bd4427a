#pragma once

#include <cstdint>
#include <vector>

namespace mw {

class Draw;

// One team's line of a round-robin draw's standings. Sets and games come from the score texts of the
// cells it has played (see ReadScoreText); a cell whose score cannot be read counts the win alone.
struct StandingRow {
    int32_t TeamID = 0;
    int Played = 0;
    int Won = 0;
    int Lost = 0;
    int SetsFor = 0;
    int SetsAgainst = 0;
    int GamesFor = 0;
    int GamesAgainst = 0;
};

// The standings of a round-robin draw, one row per team known in its grid, in standing order: most
// wins; between exactly two teams level on wins, the winner of their match; then the better set
// difference, the better game difference, the better official rank (an unranked team last), and the
// place in the grid. A cell counts once it has a winner and two teams. Empty for a knock-out draw.
std::vector<StandingRow> Standings(const Draw& draw);

} // namespace mw
