/*
 * Lays out a round robin as a size-by-size grid of matches and fills the cells above the diagonal:
 * cell (row, column) pairs entrant row with entrant column, taken from the event's complete teams
 * or from feeding matches. BuildGrid must run first, because the fill functions only assign to
 * matches already in the draw.
 */
#include "generation/RoundRobinDraw.h"

#include "generation/KnockOutDraw.h"
#include "model/Event.h"

namespace mw {

void RoundRobinDraw::BuildGrid(Draw& draw, int32_t size, MatchNumbers& numbers) {
    for (int32_t row = 0; row < size; ++row) {
        for (int32_t column = 0; column < size; ++column) {
            Match& match = numbers.Create(draw, row, column, false);
            // Cells on or below the diagonal are not played, so their start time is reset to a
            // default DateTime.
            if (column <= row)
                match.StartTime = DateTime();
        }
    }
    draw.NumberOfRounds = size;
}

void RoundRobinDraw::FillMainDraw(Draw& draw) {
    const Event& event = *draw.Owner;
    std::vector<int32_t> entrants;
    for (const Team& team : event.Teams) {
        if (event.IsTeamComplete(&team))
            entrants.push_back(team.TeamID);
    }
    for (Match& match : draw.Matches) {
        const auto row = static_cast<size_t>(match.Round);
        const auto column = static_cast<size_t>(match.Position);
        // A cell is filled only when both of its entrants exist: with 4 complete teams in a 5 x 5
        // grid, column 4 stays empty.
        if (row < column && column < entrants.size()) {
            match.Team1ID = entrants[row];
            match.Team2ID = entrants[column];
        }
    }
}

void RoundRobinDraw::FillSubDraw(Draw& draw, const std::vector<Match*>& feeding) {
    for (Match& match : draw.Matches) {
        const auto row = static_cast<size_t>(match.Round);
        const auto column = static_cast<size_t>(match.Position);
        if (row < column && column < feeding.size()) {
            match.FeederMatch1ID = feeding[row]->MatchID;
            match.FeederMatch2ID = feeding[column]->MatchID;
        }
    }
}

} // namespace mw
