#include "results/AdvanceWinner.h"

#include "model/Event.h"

#include <algorithm>
#include <compare>
#include <utility>
#include <vector>

namespace mw {

namespace {

enum class Slot { One, Two };

bool names(const Match& match, int32_t feederID) {
    return feederID != 0 && (match.FeederMatch1ID == feederID || match.FeederMatch2ID == feederID);
}

bool isOutOfPlay(const Match& match) {
    return match.Team1ID == 0 && match.Team2ID == 0 && match.FeederMatch1ID == 0 && match.FeederMatch2ID == 0;
}

// The slot the winner takes in the next match; true when nothing can ever come to the other side,
// so the winner goes on through it as a bye.
bool takeSlot(Match& next, int32_t fromMatchID, int32_t winnerTeamID) {
    if (next.FeederMatch1ID == fromMatchID) {
        next.Team1ID = winnerTeamID;
        return next.Team2ID == 0 && next.FeederMatch2ID == 0;
    }
    next.Team2ID = winnerTeamID;
    return next.Team1ID == 0 && next.FeederMatch1ID == 0;
}

// Semi-final losers meet in the third-place match; one with nobody to meet takes third place at once.
// A semi-final won without an opponent has no loser to send, so the third-place match stops waiting for
// it (also when it was already given away: a team reaching that semi-final later has lost nothing).
void fillThirdPlace(Draw& draw, const Match& match, int32_t loserID) {
    if (draw.DrawType != Draw::KnockOut || draw.ParentDrawID != 0)
        return;
    for (Match& third : draw.Matches) {
        if (!third.ThirdPlaceMatch)
            continue;
        for (const Slot slot : {Slot::One, Slot::Two}) {
            int32_t& feeder = slot == Slot::One ? third.FeederMatch1ID : third.FeederMatch2ID;
            if (feeder != match.MatchID)
                continue;
            if (loserID != 0)
                (slot == Slot::One ? third.Team1ID : third.Team2ID) = loserID;
            else
                feeder = 0;
            break;
        }
    }
    for (Match& third : draw.Matches) {
        if (!third.ThirdPlaceMatch || third.WinnerTeamID != 0)
            continue;
        int32_t alone = 0;
        if (third.FeederMatch1ID == 0 && third.Team1ID == 0 && third.Team2ID != 0)
            alone = third.Team2ID;
        else if (third.FeederMatch2ID == 0 && third.Team2ID == 0 && third.Team1ID != 0)
            alone = third.Team1ID;
        if (alone == 0)
            continue;
        draw.Owner->SetDrawException(third.MatchID, alone, "bye");
        third.Scores = "bye";
        third.WinnerTeamID = alone;
    }
}

// Puts the loser into the slot that waits for this match; true when the slot has no opponent coming.
bool placeLoser(Match& target, int32_t fromMatchID, int32_t loserID) {
    bool lone = false;
    if (target.FeederMatch1ID == fromMatchID) {
        target.Team1ID = loserID;
        target.FeederMatch1ID = 0;
        lone = target.Team2ID == 0 && target.FeederMatch2ID == 0;
    }
    if (target.FeederMatch2ID == fromMatchID) {
        target.Team2ID = loserID;
        target.FeederMatch2ID = 0;
        lone = target.Team1ID == 0 && target.FeederMatch1ID == 0;
    }
    return lone;
}

// Knock-out round k of a sub draw means the team's k-th match counted from its own entry round.
Draw* subDrawFor(const Event& event, const Draw& draw, const Match& match, const Team& team) {
    return event.FindSubDraw(draw, match.Round - team.EntryRound + 1);
}

void dropLoser(Event& event, const Draw& draw, const Match& match, Team& loser) {
    Draw* target = subDrawFor(event, draw, match, loser);
    if (!target)
        return;
    if (target->DrawType == Draw::RoundRobin) {
        for (Match& cell : target->Matches) {
            if (!names(cell, match.MatchID))
                continue;
            loser.EntryRound = 0;
            if (placeLoser(cell, match.MatchID, loser.TeamID))
                AdvanceWinner(*target, cell, loser.TeamID, AdvanceMode::Replay, "bye");
        }
        return;
    }
    Match* first = target->Matches.FindFirst([&](const Match& m) { return names(m, match.MatchID); });
    if (!first)
        return;
    loser.EntryRound = first->SlotEntryRound;
    if (placeLoser(*first, match.MatchID, loser.TeamID))
        AdvanceWinner(*target, *first, loser.TeamID, AdvanceMode::Replay, "bye");
}

// The winner went through without an opponent, so its k-th match is now the next one: the sub draw
// waiting for the loser of this match waits for the loser of the next match instead.
void passByeThrough(Event& event, const Draw& draw, const Match& match, const Match& next, Team& winner) {
    Draw* target = subDrawFor(event, draw, match, winner);
    // When the next match already sends its loser there (it is another team's k-th match too), it has
    // only one loser to give: the links to this match are left for the clean-up to drop.
    const auto namesNext = [&](const Match& m) { return names(m, next.MatchID); };
    if (target && !target->Matches.FindFirst(namesNext)) {
        for (Match& waiting : target->Matches) {
            if (!names(waiting, match.MatchID))
                continue;
            if (waiting.FeederMatch1ID == match.MatchID)
                waiting.FeederMatch1ID = next.MatchID;
            if (waiting.FeederMatch2ID == match.MatchID)
                waiting.FeederMatch2ID = next.MatchID;
            if (target->DrawType == Draw::KnockOut)
                break;
        }
    }
    // Counted from the round after this one at the latest, also for an entry round a damaged file gave.
    winner.EntryRound = std::min(winner.EntryRound + 1, match.Round + 1);
}

// Two teams meet once in a draw: a later match holding the same pair is taken out of play.
void emptyDuplicatePairings(Event& event) {
    struct Pairing {
        int32_t Low, High;
        size_t Index;
        auto operator<=>(const Pairing&) const = default;
    };
    std::vector<Pairing> pairings;
    for (Draw& draw : event.Draws) {
        pairings.clear();
        for (size_t i = 0; i < draw.Matches.size(); ++i) {
            const Match& match = draw.Matches[i];
            if (match.Team1ID != 0 && match.Team2ID != 0)
                pairings.push_back(
                    {std::min(match.Team1ID, match.Team2ID), std::max(match.Team1ID, match.Team2ID), i});
        }
        // Sorted by pair, then by match order: every entry after the first of its pair is a repeat.
        std::sort(pairings.begin(), pairings.end());
        for (size_t i = 1; i < pairings.size(); ++i) {
            if (pairings[i].Low == pairings[i - 1].Low && pairings[i].High == pairings[i - 1].High)
                draw.Matches[pairings[i].Index].Empty();
        }
    }
}

// A slot of another draw that still waits for this match gets nobody from it: the link goes, and a
// team already on the other side goes through as a bye.
void unlinkFromOtherDraws(Event& event, const Draw& draw, const Match& match) {
    for (Draw& other : event.Draws) {
        if (&other == &draw)
            continue;
        for (Match& waiting : other.Matches) {
            if (waiting.FeederMatch1ID == match.MatchID) {
                waiting.FeederMatch1ID = 0;
                if (waiting.Team2ID != 0)
                    AdvanceWinner(other, waiting, waiting.Team2ID, AdvanceMode::Replay, "bye");
            }
            if (waiting.FeederMatch2ID == match.MatchID) {
                waiting.FeederMatch2ID = 0;
                if (waiting.Team1ID != 0)
                    AdvanceWinner(other, waiting, waiting.Team1ID, AdvanceMode::Replay, "bye");
            }
        }
    }
}

void dropFeederEverywhere(Event& event, int32_t feederID) {
    event.ForEachMatch([feederID](Match& match) {
        if (match.FeederMatch1ID == feederID)
            match.FeederMatch1ID = 0;
        if (match.FeederMatch2ID == feederID)
            match.FeederMatch2ID = 0;
    });
}

bool waitsAlone(const Match& match) {
    if (match.Team1ID != 0 && match.Team2ID == 0)
        return match.FeederMatch2ID == 0;
    if (match.Team2ID != 0 && match.Team1ID == 0)
        return match.FeederMatch1ID == 0;
    return false;
}

// Matches of the other draws that can no longer be played leave the schedule, and a team left waiting
// for an opponent that can never come goes through.
void cleanUpOtherDraws(Event& event, const Draw& draw) {
    const DateTime zero;
    for (Draw& other : event.Draws) {
        if (&other == &draw)
            continue;
        for (Match& match : other.Matches) {
            if (match.WinnerTeamID != 0 || match.StartTime <= zero || !isOutOfPlay(match))
                continue;
            match.StartTime = zero;
            dropFeederEverywhere(event, match.MatchID);
        }
    }
    for (Draw& other : event.Draws) {
        if (&other == &draw || other.WinnerTeamID != 0)
            continue;
        for (Match& match : other.Matches) {
            if (match.WinnerTeamID != 0 || match.StartTime <= zero || !waitsAlone(match))
                continue;
            AdvanceWinner(other, match, match.Team1ID != 0 ? match.Team1ID : match.Team2ID,
                          AdvanceMode::Replay, "bye");
        }
    }
}

} // namespace

Match* AdvanceWinner(Draw& draw, Match& match, int32_t winnerTeamID, AdvanceMode mode,
                     const std::string& score) {
    if (match.WinnerTeamID != 0)
        return nullptr;
    Event& event = *draw.Owner;
    if (mode == AdvanceMode::Record)
        event.SetDrawException(match.MatchID, winnerTeamID, score);
    match.Scores = score;
    match.WinnerTeamID = winnerTeamID;
    const AdvanceMode follow = mode == AdvanceMode::Quiet ? AdvanceMode::Quiet : AdvanceMode::Replay;

    Match* next = draw.FindNextMatch(match.MatchID);
    bool nextIsBye = false;
    if (!next) {
        if (draw.DrawType == Draw::KnockOut && !match.ThirdPlaceMatch)
            draw.WinnerTeamID = winnerTeamID;
    } else {
        nextIsBye = takeSlot(*next, match.MatchID, winnerTeamID);
    }
    match.BoardVenueID = 0;
    match.BoardCourtID = 0;

    int32_t loserID = 0;
    int32_t keptID = 0;
    if (winnerTeamID != 0 && winnerTeamID == match.Team1ID) {
        loserID = match.Team2ID;
        keptID = match.Team1ID;
    } else if (winnerTeamID != 0 && winnerTeamID == match.Team2ID) {
        loserID = match.Team1ID;
        keptID = match.Team2ID;
    }
    Team* loser = event.FindTeam(loserID);
    Team* kept = event.FindTeam(keptID);

    if (mode != AdvanceMode::Quiet) {
        if (winnerTeamID != 0)
            fillThirdPlace(draw, match, loser ? loser->TeamID : 0);
        if (loser)
            dropLoser(event, draw, match, *loser);
        // Before following the winner into a bye of its own, so that each bye moves the sub draw's
        // link on by exactly one match.
        if (kept && !loser && next)
            passByeThrough(event, draw, match, *next, *kept);
    }
    if (nextIsBye)
        AdvanceWinner(draw, *next, winnerTeamID, follow, "bye");
    if (mode == AdvanceMode::Quiet)
        return next;

    emptyDuplicatePairings(event);
    unlinkFromOtherDraws(event, draw, match);
    cleanUpOtherDraws(event, draw);
    return next;
}

void SetDrawWinner(Draw& draw, int32_t teamID) {
    draw.WinnerTeamID = teamID;
}

} // namespace mw
