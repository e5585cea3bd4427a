/*
 * Builds the spectators' board: the courts first, then the results. For each venue the queue's
 * proposals are keyed by court number. Each court shows the match MatchesOnCourts finds on it, or
 * the proposed next match when it is free. Results come from decidedMatches, newest first, cut to
 * the requested count, and one MatchList supplies every team text.
 */
#include "commands/SpectatorBoard.h"

#include "commands/CourtBoard.h"
#include "model/Court.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "scheduling/CourtQueue.h"
#include "scheduling/MatchList.h"

#include <algorithm>
#include <map>

namespace mw {

namespace {

struct Decided {
    const Match* Result = nullptr;
    // When the match came off its court, 0 when it never went on one.
    int64_t EndedMs = 0;
    // Its place in the result log of its event, later first among those never on court.
    size_t LogPlace = 0;
};

std::vector<Decided> decidedMatches(const Tournament& tournament) {
    std::vector<Decided> decided;
    for (const Event& event : tournament.Events) {
        // Each match number maps to its index in the event's result log. A number logged twice
        // keeps its last index.
        std::map<int32_t, size_t> logPlace;
        for (size_t i = 0; i < event.Exceptions.size(); ++i)
            logPlace[event.Exceptions[i].MatchID] = i;
        event.ForEachMatch([&](const Match& match) {
            if (match.WinnerTeamID == 0 || match.Team1ID == 0 || match.Team2ID == 0)
                return;
            const auto place = logPlace.find(match.MatchID);
            // Byes decided by the draw itself are no results to announce.
            if (place == logPlace.end())
                return;
            // The end time is the court start plus the minutes played, in milliseconds. A match
            // that never started on court gets 0.
            const int64_t ended = match.CourtStartTime == DateTime()
                                      ? 0
                                      : match.CourtStartTime.AddMinutes(match.PlayedMinutes).Ms();
            decided.push_back({&match, ended, place->second});
        });
    }
    // The newest end comes first, so matches played on court precede those with 0. Ties, including
    // every match never on court, go by log place, higher first, even across events: ends 10:40
    // and 10:15, then places 7 and 3, sort in that order.
    std::stable_sort(decided.begin(), decided.end(), [](const Decided& a, const Decided& b) {
        if (a.EndedMs != b.EndedMs)
            return a.EndedMs > b.EndedMs;
        return a.LogPlace > b.LogPlace;
    });
    return decided;
}

} // namespace

SpectatorBoard SpectatorBoard::Build(const Tournament& tournament, DateTime now, size_t results) {
    SpectatorBoard board;
    const MatchList names(tournament);
    const CourtQueue queue(tournament);
    const auto onCourts = tournament.MatchesOnCourts();
    for (const Venue& venue : tournament.Venues) {
        // A proposal without a match is stored too, but the check below makes it show nothing.
        std::map<int32_t, const Match*> proposed;
        for (const CourtProposal& proposal : queue.Proposals(venue))
            proposed[proposal.FreeCourt->CourtID] = proposal.Next;
        for (const Court& court : venue.Courts) {
            CourtLine line{venue.Name, court.Name, {}, {}, {}, {}, {}};
            const auto onCourt = onCourts.find({venue.VenueID, court.CourtID});
            // A court with a match on it gets no Next line.
            if (const Match* match = onCourt == onCourts.end() ? nullptr : onCourt->second) {
                const Event& event = *match->Owner->Owner;
                line.Team1 = names.TeamText(event, match->Team1ID);
                line.Team2 = names.TeamText(event, match->Team2ID);
                line.Event = event.Name;
                line.Elapsed = CourtBoard::ElapsedText(*match, now);
            } else if (const auto next = proposed.find(court.CourtID);
                       next != proposed.end() && next->second) {
                const Event& event = *next->second->Owner->Owner;
                line.Next = "Next: " + names.TeamText(event, next->second->Team1ID) + " v " +
                            names.TeamText(event, next->second->Team2ID) + " (" + event.Name + ")";
            }
            board.Courts.push_back(std::move(line));
        }
    }
    for (const Decided& decided : decidedMatches(tournament)) {
        // The list stops at the requested count, so 0 gives no results.
        if (board.Results.size() == results)
            break;
        const Match& match = *decided.Result;
        const Event& event = *match.Owner->Owner;
        // The loser is whichever slot did not win; decidedMatches already ensured both slots are
        // filled.
        const int32_t loser = match.WinnerTeamID == match.Team1ID ? match.Team2ID : match.Team1ID;
        board.Results.push_back({event.Name, names.TeamText(event, match.WinnerTeamID),
                                 names.TeamText(event, loser), match.Scores});
    }
    return board;
}

} // namespace mw
