#include "results/Standings.h"

#include "model/Event.h"
#include "results/ScoreText.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace mw {

namespace {

// A cell above the grid's diagonal is a match; the others are never played.
bool isPlayedCell(const Match& cell) {
    return cell.Round < cell.Position;
}

// The team of each place of the grid: entrant r plays team 1 in row r and team 2 in column r. The team
// most of a place's cells name holds it (the first named on a tie), so that one damaged cell does not
// move a whole row.
std::map<int32_t, int32_t> placesOf(const Draw& draw) {
    // Per place, each team named with its count and the order it was first named in.
    std::map<int32_t, std::vector<std::pair<int32_t, int>>> named;
    const auto name = [&](int32_t place, int32_t team) {
        auto& teams = named[place];
        const auto found =
            std::find_if(teams.begin(), teams.end(), [&](const auto& t) { return t.first == team; });
        if (found == teams.end())
            teams.emplace_back(team, 1);
        else
            ++found->second;
    };
    for (const Match& cell : draw.Matches) {
        if (!isPlayedCell(cell))
            continue;
        if (cell.Team1ID != 0)
            name(cell.Round, cell.Team1ID);
        if (cell.Team2ID != 0)
            name(cell.Position, cell.Team2ID);
    }
    std::map<int32_t, int32_t> places;
    for (const auto& [place, teams] : named) {
        const auto most = std::max_element(teams.begin(), teams.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        places.emplace(place, most->first);
    }
    return places;
}

// Whether a played cell's teams are its row's and its column's: a file (or a peer) may hold a cell with
// any team, and such a cell cannot be counted for anyone.
bool fitsGrid(const Match& cell, const std::map<int32_t, int32_t>& places) {
    const auto team = [&](int32_t place) {
        const auto found = places.find(place);
        return found == places.end() ? 0 : found->second;
    };
    return cell.Team1ID == team(cell.Round) && cell.Team2ID == team(cell.Position);
}

std::vector<int32_t> entrantsOf(const std::map<int32_t, int32_t>& places) {
    std::vector<int32_t> teams;
    for (const auto& [place, team] : places) {
        if (std::find(teams.begin(), teams.end(), team) == teams.end())
            teams.push_back(team);
    }
    return teams;
}

void countCell(const Match& cell, StandingRow& winner, StandingRow& loser) {
    ++winner.Played;
    ++loser.Played;
    ++winner.Won;
    ++loser.Lost;
    const std::optional<ScoreText> score = ReadScoreText(cell.Scores);
    if (!score)
        return;
    for (const ScoreText::Set& set : score->Sets) {
        winner.GamesFor += set.WinnerGames;
        winner.GamesAgainst += set.LoserGames;
        loser.GamesFor += set.LoserGames;
        loser.GamesAgainst += set.WinnerGames;
        if (set.WinnerGames > set.LoserGames) {
            ++winner.SetsFor;
            ++loser.SetsAgainst;
        } else if (set.LoserGames > set.WinnerGames) {
            ++loser.SetsFor;
            ++winner.SetsAgainst;
        }
    }
}

// The winner of the match between the two teams, 0 when they have not played it.
int32_t headToHead(const Draw& draw, int32_t a, int32_t b) {
    for (const Match& cell : draw.Matches) {
        const bool between =
            (cell.Team1ID == a && cell.Team2ID == b) || (cell.Team1ID == b && cell.Team2ID == a);
        if (isPlayedCell(cell) && between && cell.WinnerTeamID != 0)
            return cell.WinnerTeamID;
    }
    return 0;
}

int32_t rankKey(const Draw& draw, int32_t teamID) {
    const Team* team = draw.Owner ? draw.Owner->FindTeam(teamID) : nullptr;
    return team && team->Rank > 0 ? team->Rank : std::numeric_limits<int32_t>::max();
}

} // namespace

std::vector<int32_t> CellsOutsideGrid(const Draw& draw) {
    std::vector<int32_t> outside;
    if (draw.DrawType != Draw::RoundRobin)
        return outside;
    const std::map<int32_t, int32_t> places = placesOf(draw);
    for (const Match& cell : draw.Matches) {
        if (isPlayedCell(cell) && cell.Team1ID != 0 && cell.Team2ID != 0 && !fitsGrid(cell, places))
            outside.push_back(cell.MatchID);
    }
    return outside;
}

std::vector<StandingRow> Standings(const Draw& draw) {
    if (draw.DrawType != Draw::RoundRobin)
        return {};
    const std::map<int32_t, int32_t> places = placesOf(draw);
    const std::vector<int32_t> entrants = entrantsOf(places);
    std::vector<StandingRow> rows;
    std::map<int32_t, size_t> rowOf;
    for (const int32_t team : entrants) {
        rowOf[team] = rows.size();
        rows.push_back({.TeamID = team});
    }
    for (const Match& cell : draw.Matches) {
        const bool decided = cell.WinnerTeamID != 0 &&
                             (cell.WinnerTeamID == cell.Team1ID || cell.WinnerTeamID == cell.Team2ID);
        if (!isPlayedCell(cell) || cell.Team1ID == 0 || cell.Team2ID == 0 || cell.Team1ID == cell.Team2ID ||
            !decided || !fitsGrid(cell, places))
            continue;
        const int32_t loser = cell.WinnerTeamID == cell.Team1ID ? cell.Team2ID : cell.Team1ID;
        countCell(cell, rows[rowOf.at(cell.WinnerTeamID)], rows[rowOf.at(loser)]);
    }

    const auto order = [&](const StandingRow& row) {
        const auto place = std::find(entrants.begin(), entrants.end(), row.TeamID) - entrants.begin();
        return std::make_tuple(-row.Won, row.SetsAgainst - row.SetsFor, row.GamesAgainst - row.GamesFor,
                               rankKey(draw, row.TeamID), place);
    };
    std::sort(rows.begin(), rows.end(),
              [&](const StandingRow& a, const StandingRow& b) { return order(a) < order(b); });
    // Two teams level on wins are settled by their own match before anything else.
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t end = i + 1;
        while (end < rows.size() && rows[end].Won == rows[i].Won)
            ++end;
        if (end - i == 2 && headToHead(draw, rows[i].TeamID, rows[i + 1].TeamID) == rows[i + 1].TeamID)
            std::swap(rows[i], rows[i + 1]);
        i = end - 1;
    }
    return rows;
}

} // namespace mw
