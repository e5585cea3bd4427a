/*
 * Builds a fixed table of ways a tournament's matches can be made not to fit their draws; each
 * entry pairs a name with a function that edits a tournament in place. The helper finders pick the
 * first round-robin or knock-out draw with matches, a played cell or decided match in it, and a
 * team other than a match's two. Each finder throws std::runtime_error when the tournament lacks
 * what it seeks, so an unsuitable tournament fails loudly instead of being left unchanged.
 */
#include "support/MisfitDraws.h"

#include "model/Tournament.h"

#include <stdexcept>

namespace mw::test {

namespace {

// Events and their draws are searched in order; draws of the right type without matches are passed
// over.
Draw& firstDraw(Tournament& t, int32_t type) {
    for (Event& event : t.Events) {
        for (Draw& draw : event.Draws) {
            if (draw.DrawType == type && !draw.Matches.empty())
                return draw;
        }
    }
    throw std::runtime_error("the tournament has no such draw with matches");
}

// A played cell above the grid's diagonal that holds two teams.
Match& playedCell(Draw& draw) {
    for (Match& cell : draw.Matches) {
        // Round < Position keeps one cell of each mirrored pair, e.g. round 1 position 3 but not
        // round 3 position 1; a zero team ID rules the cell out.
        if (cell.Round < cell.Position && cell.Team1ID != 0 && cell.Team2ID != 0)
            return cell;
    }
    throw std::runtime_error("the round robin has no cell with two teams");
}

Match& decidedMatch(Draw& draw) {
    for (Match& match : draw.Matches) {
        if (match.WinnerTeamID != 0 && match.Team1ID != 0 && match.Team2ID != 0)
            return match;
    }
    throw std::runtime_error("the knock-out draw has no result");
}

// A team of the cell's event that plays neither in the cell's row nor in its column.
int32_t otherTeam(const Draw& draw, const Match& cell) {
    for (const Match& other : draw.Matches) {
        // Both teams of every match are checked in draw order; the first non-zero one differing
        // from both of the given match's teams is returned.
        for (const int32_t team : {other.Team1ID, other.Team2ID}) {
            if (team != 0 && team != cell.Team1ID && team != cell.Team2ID)
                return team;
        }
    }
    throw std::runtime_error("the round robin has only two teams");
}

} // namespace

const std::vector<Misfit>& MisfitDraws() {
    // A function-local static, built on the first call; later calls return the same vector.
    static const std::vector<Misfit> misfits = {
        {"a round-robin cell won by a team not of its row",
         [](Tournament& t) {
             Draw& draw = firstDraw(t, Draw::RoundRobin);
             Match& cell = playedCell(draw);
             // The new first team belongs to the draw but not to this cell, and it is also made
             // the winner.
             cell.Team1ID = otherTeam(draw, cell);
             cell.WinnerTeamID = cell.Team1ID;
         }},
        {"a round-robin cell won by a team the draw does not have",
         [](Tournament& t) {
             Match& cell = playedCell(firstDraw(t, Draw::RoundRobin));
             cell.Team2ID = 999999;
             cell.WinnerTeamID = 999999;
         }},
        {"a round-robin cell outside the grid",
         [](Tournament& t) {
             Match& cell = playedCell(firstDraw(t, Draw::RoundRobin));
             // Teams and result stay as they were; only the grid place moves far outside.
             cell.Round = 40;
             cell.Position = 99;
         }},
        {"a round-robin cell whose teams are one team",
         [](Tournament& t) {
             Match& cell = playedCell(firstDraw(t, Draw::RoundRobin));
             cell.Team2ID = cell.Team1ID;
             cell.WinnerTeamID = cell.Team1ID;
         }},
        {"a knock-out match of a team the event does not have",
         [](Tournament& t) {
             Match& match = decidedMatch(firstDraw(t, Draw::KnockOut));
             match.Team1ID = 999999;
             match.WinnerTeamID = 999999;
         }},
        {"a knock-out winner that is neither team",
         [](Tournament& t) {
             Draw& draw = firstDraw(t, Draw::KnockOut);
             Match& match = decidedMatch(draw);
             match.WinnerTeamID = otherTeam(draw, match);
         }},
        {"two knock-out matches in one place",
         [](Tournament& t) {
             Draw& draw = firstDraw(t, Draw::KnockOut);
             // Indexes the first two matches directly, so the draw needs at least two; the second
             // then shares the first's round and position.
             Match& first = draw.Matches[0];
             Match& second = draw.Matches[1];
             second.Round = first.Round;
             second.Position = first.Position;
         }},
        {"a knock-out match beyond the draw's rounds",
         [](Tournament& t) {
             Match& match = decidedMatch(firstDraw(t, Draw::KnockOut));
             match.Round = 30;
             // 1 << 20 is 1048576.
             match.Position = 1 << 20;
         }},
    };
    return misfits;
}

} // namespace mw::test
