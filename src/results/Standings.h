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
// A cell whose teams are not its row's and column's (a damaged file, or a peer's) is left out.
std::vector<StandingRow> Standings(const Draw& draw);
// The numbers of the played cells of a round-robin draw that hold two teams other than their row's and
// column's, which the standings leave out.
std::vector<int32_t> CellsOutsideGrid(const Draw& draw);

} // namespace mw
