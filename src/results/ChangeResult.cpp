#include "results/ChangeResult.h"

#include "model/Event.h"
#include "results/AdvanceWinner.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mw {

namespace {

std::unordered_map<int32_t, MatchSchedule> saveSchedules(const Event& event) {
    std::unordered_map<int32_t, MatchSchedule> saved;
    event.ForEachMatch([&saved](const Match& m) { saved[m.MatchID] = m; });
    return saved;
}

void restoreSchedules(Event& event, const std::unordered_map<int32_t, MatchSchedule>& saved) {
    event.ForEachMatch([&saved](Match& m) {
        const auto found = saved.find(m.MatchID);
        if (found == saved.end())
            return;
        const MatchSchedule replayed = m;
        static_cast<MatchSchedule&>(m) = found->second;
        // A match the replay took out of play stays off the schedule, and one it brought back into play
        // keeps the time generation gave it.
        if (replayed.StartTime == DateTime() || found->second.StartTime == DateTime())
            m.StartTime = replayed.StartTime;
        // A decided match has left its court, also when it was back on one before the change.
        if (m.WinnerTeamID != 0) {
            m.BoardVenueID = replayed.BoardVenueID;
            m.BoardCourtID = replayed.BoardCourtID;
        }
    });
}

void restoreDraw(Draw& draw, const Draw& generated) {
    const int32_t selected = draw.SelectedMatch ? draw.SelectedMatch->MatchID : 0;
    const int32_t marked = draw.MarkedMatch ? draw.MarkedMatch->MatchID : 0;
    draw.SelectedMatch = nullptr;
    draw.MarkedMatch = nullptr;
    draw.Matches.Clear();
    for (const Match& match : generated.Matches)
        draw.Matches.Add(std::make_unique<Match>(match, draw));
    draw.NumberOfRounds = generated.NumberOfRounds;
    // A round robin winner is chosen by hand and stays; a knock-out winner comes from its final.
    if (draw.DrawType == Draw::KnockOut)
        draw.WinnerTeamID = generated.WinnerTeamID;
    draw.SelectedMatch = draw.FindMatch(selected);
    draw.MarkedMatch = draw.FindMatch(marked);
}

using Pair = std::pair<int32_t, int32_t>;
// The two teams each logged match was decided between, by match number.
using Pairs = std::unordered_map<int32_t, Pair>;

Pair pairOf(const Match& m) {
    return std::minmax(m.Team1ID, m.Team2ID);
}

// A result stands while its winner is in the match and, when it is known, the match is played by the
// teams it was decided between: a winner who now faces someone else (or nobody) has not beaten them.
bool fits(const DrawException& record, const Match& match, const Pairs* decidedBetween) {
    if (record.TeamID == 0 || (record.TeamID != match.Team1ID && record.TeamID != match.Team2ID))
        return false;
    if (!decidedBetween)
        return true;
    const auto found = decidedBetween->find(match.MatchID);
    return found == decidedBetween->end() || found->second == pairOf(match);
}

// Rebuilds the draws and re-applies the log in order; records that do not fit leave it. Returns the pair
// each replayed match was decided between.
Pairs replayLog(Event& event, const Pairs* decidedBetween) {
    RestoreGeneratedDraws(event);
    Pairs replayed;
    std::vector<const DrawException*> unfit;
    // By index: replaying a semi-final may log a third-place bye at the end of the list.
    for (size_t i = 0; i < event.Exceptions.size(); ++i) {
        const DrawException& record = event.Exceptions[i];
        Match* match = event.FindMatch(record.MatchID);
        if (!match)
            continue;
        if (!fits(record, *match, decidedBetween)) {
            unfit.push_back(&record);
            continue;
        }
        replayed.emplace(match->MatchID, pairOf(*match));
        AdvanceWinner(*match->Owner, *match, record.TeamID, AdvanceMode::Replay, record.Score);
    }
    for (const DrawException* record : unfit) {
        const Match* match = event.FindMatch(record->MatchID);
        // A record re-logged during the replay (a third-place bye) describes the match as it now is.
        if (match && record->TeamID != 0 && match->WinnerTeamID == record->TeamID)
            continue;
        event.Exceptions.Remove(record);
    }
    return replayed;
}

DrawException* findRecord(Event& event, int32_t matchID) {
    return event.Exceptions.FindFirst([&](const DrawException& e) { return e.MatchID == matchID; });
}

} // namespace

void RestoreGeneratedDraws(Event& event) {
    for (Draw& draw : event.Draws) {
        const Draw* generated =
            event.GeneratedDraws.FindFirst([&](const Draw& d) { return d.DrawID == draw.DrawID; });
        if (generated)
            restoreDraw(draw, *generated);
    }
    for (Team& team : event.Teams)
        team.EntryRound = team.SavedEntryRound;
}

void ChangeResult(Event& event, int32_t matchID, int32_t newWinnerTeamID,
                  const std::optional<std::string>& score) {
    const auto saved = saveSchedules(event);
    // The log replayed as it stands gives the teams each result was decided between, which the replay
    // after the change compares against; the order of the log is the order of the decisions.
    const Pairs decidedBetween = replayLog(event, nullptr);
    if (DrawException* record = findRecord(event, matchID)) {
        record->TeamID = newWinnerTeamID;
        if (score)
            record->Score = *score;
    } else if (newWinnerTeamID != 0) {
        // A result that was never logged (a bye) is logged now, or the change would be lost in the replay.
        const Match* match = event.FindMatch(matchID);
        event.SetDrawException(matchID, newWinnerTeamID,
                               score   ? *score
                               : match ? match->Scores
                                       : std::string());
    }
    replayLog(event, &decidedBetween);
    restoreSchedules(event, saved);
}

void ReplayResults(Event& event) {
    const auto saved = saveSchedules(event);
    replayLog(event, nullptr);
    restoreSchedules(event, saved);
}

std::vector<int32_t> ResultsUndoneBy(const Event& event, int32_t matchID, int32_t newWinnerTeamID) {
    // The change is made on a copy, so that the answer is exactly what the change will do.
    Event changed(event, *event.Owner);
    ChangeResult(changed, matchID, newWinnerTeamID);
    std::vector<int32_t> undone;
    for (const DrawException& record : event.Exceptions) {
        const bool kept = changed.Exceptions.FindFirst(
                              [&](const DrawException& e) { return e.MatchID == record.MatchID; }) != nullptr;
        if (!kept && record.MatchID != matchID)
            undone.push_back(record.MatchID);
    }
    return undone;
}

} // namespace mw
