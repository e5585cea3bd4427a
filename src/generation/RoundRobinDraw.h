#pragma once

#include <cstdint>
#include <vector>

namespace mw {

class Draw;
class Match;
class MatchNumbers;

// A round robin draw is an n x n grid of matches (round = row, position = column) of which only the
// cells above the diagonal are played, so both draw types share one match record.
namespace RoundRobinDraw {

void BuildGrid(Draw& draw, int32_t size, MatchNumbers& numbers);
// Entrant i is the event's i-th complete team, in team order.
void FillMainDraw(Draw& draw);
// Entrant i is the i-th feeding match: its loser enters the whole row and column.
void FillSubDraw(Draw& draw, const std::vector<Match*>& feeding);

} // namespace RoundRobinDraw

} // namespace mw
