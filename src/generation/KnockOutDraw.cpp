/*
 * Builds knock-out brackets and fills them. BuildBracket creates every match through MatchNumbers
 * with winner links from round to round, and PlaceMainDraw puts teams into the first round by the
 * template's seed ranks. PlaceSubDraw links the parent matches found by FeedingMatches into a sub
 * draw's first round. After placement, byes are settled: a lone team is advanced with
 * AdvanceWinner and its EntryRound raised, and a match that can never be played is cut loose from
 * the match it feeds, which can cascade up the bracket. The team EntryRound and the match FeedRank
 * and SlotEntryRound written here are what FeedingSearch reads for a later sub draw.
 */
#include "generation/KnockOutDraw.h"

#include "generation/GenerateTemplate.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "results/AdvanceWinner.h"

#include <algorithm>
#include <set>

namespace mw {

MatchNumbers::MatchNumbers(Event& event) : event_(event) {}

// highest_ is bound to the caller's variable and marked counted, so StartDraw never walks the
// tournament and every event of the run continues from one value that only rises.
MatchNumbers::MatchNumbers(Event& event, int32_t& runHighest)
    : event_(event), highest_(runHighest), counted_(true), shared_(true) {}

void MatchNumbers::StartDraw() {
    if (!counted_) {
        highest_ = highestInUse();
        counted_ = true;
    }
    // highest_ grows in Create, so each later draw starts just past the numbers already handed
    // out, with no further walk.
    next_ = highest_ + 1;
}

// An event that is not in its tournament's list (the seeding preview's throw-away copy) needs numbers
// unique among its own matches only: nothing of the tournament refers to them, and walking a big open
// for every preview made ranking every event grow with the square of the tournament.
int32_t MatchNumbers::highestInUse() const {
    // NextMatchID() - 1 is taken as the highest number in use. For a copy outside the list, an
    // event with no matches walks to 0, so numbering starts at 1.
    if (event_.Owner->Events.IndexOf(&event_) >= 0)
        return event_.Owner->NextMatchID() - 1;
    int32_t highest = 0;
    event_.ForEachMatch([&highest](const Match& match) { highest = std::max(highest, match.MatchID); });
    return highest;
}

Match& MatchNumbers::Create(Draw& draw, int32_t round, int32_t position, bool knockOut) {
    // next_ is used up even when the counter supplies the number. Example: with next_ 10 and
    // counter 3 in use, the match gets 3, next_ becomes 11 and the counter 4.
    int32_t number = next_++;
    if (knockOut) {
        // The counter moves on with every knock-out match, whether or not it numbers it.
        if (event_.UseMatchNumberCounter)
            number = event_.MatchNumberCounter;
        ++event_.MatchNumberCounter;
    }
    Match& match = draw.Matches.Add(std::make_unique<Match>(draw, number, round, position));
    match.StartTime = event_.StartDate;
    // A counter number above the numbers so far also lifts highest_, which keeps later draws clear
    // of it.
    highest_ = std::max(highest_, number);
    return match;
}

namespace {

// The match the team has reached after advancing from `from`: past every match it won as a bye.
Match* whereTeamSits(Draw& draw, Match* from, int32_t teamID) {
    // Stops at the first match the team has not won yet, or at null past the last link; a zero
    // winner never matches.
    while (from && from->WinnerTeamID != 0 && from->WinnerTeamID == teamID)
        from = draw.FindNextMatch(from->MatchID);
    return from;
}

void advanceBye(Draw& draw, Match& match, int32_t teamID, const std::string& score) {
    Match* next = AdvanceWinner(draw, match, teamID, AdvanceMode::Quiet, score);
    // EntryRound becomes the round of the match the team has now reached; with no such match it
    // stays as it was.
    if (Team* team = draw.Owner->FindTeam(teamID)) {
        if (Match* seat = whereTeamSits(draw, next, teamID))
            team->EntryRound = seat->Round;
    }
}

// A match that can never be played (no team and no feeder) must not leave the match it feeds waiting
// for ever: the link is dropped, and a lone team already there goes through as a bye.
void dropDeadMatch(Draw& draw, Match& dead) {
    // The cleared start time marks the match as dropped, and PlaceSubDraw's last loop skips
    // matches marked this way.
    dead.StartTime = DateTime();
    Match* next = draw.FindNextMatch(dead.MatchID);
    if (!next || next->WinnerTeamID != 0)
        return;
    // The side the dead match fed decides which team and feeder form the remaining opposition.
    const bool firstSlot = next->FeederMatch1ID == dead.MatchID;
    (firstSlot ? next->FeederMatch1ID : next->FeederMatch2ID) = 0;
    const int32_t here = firstSlot ? next->Team1ID : next->Team2ID;
    const int32_t otherTeam = firstSlot ? next->Team2ID : next->Team1ID;
    const int32_t otherFeeder = firstSlot ? next->FeederMatch2ID : next->FeederMatch1ID;
    // A team already on the dead side keeps its place there.
    if (here != 0)
        return;
    // A team already sitting on the other side (after a bye) has no opponent left: it goes through.
    if (otherTeam != 0) {
        advanceBye(draw, *next, otherTeam, "bye");
        next->Empty();
        return;
    }
    // With neither a team nor a feeder on the other side, next can never be played either, so the
    // drop climbs a round.
    if (otherFeeder == 0)
        dropDeadMatch(draw, *next);
}

std::vector<int32_t> templateFor(const Draw& draw, int32_t size) {
    // draw.Owner->Owner is the event's tournament, and only a list stored for exactly this size is
    // used.
    std::vector<int32_t> list = LookUpTemplate(*draw.Owner->Owner, size);
    if (list.empty())
        throw Error("The system could not find a template for a draw with up to " + std::to_string(size) +
                    " teams.");
    return list;
}

int32_t elementAt(const std::vector<int32_t>& list, size_t index) {
    // Past the end of a short template it yields 0 as the rank.
    return index < list.size() ? list[index] : 0;
}

void resolveMainDrawByes(Draw& draw) {
    std::vector<Match*> empty;
    for (Match& match : draw.Matches) {
        if (match.Round != 0)
            continue;
        // lone means exactly one team; a match with no team, or with the same team in both slots,
        // is taken out as well.
        const bool lone = (match.Team1ID == 0) != (match.Team2ID == 0);
        if (!lone && match.Team1ID != match.Team2ID)
            continue;
        const int32_t present = match.Team1ID != 0 ? match.Team1ID : match.Team2ID;
        if (present == 0)
            empty.push_back(&match);
        advanceBye(draw, match, present, "");
        match.Empty();
    }
    // Dead matches are dropped only after every bye has advanced, so dropDeadMatch sees the teams
    // that byes placed and lets them through.
    for (Match* match : empty)
        dropDeadMatch(draw, *match);
}

void linkThirdPlaceMatch(Draw& draw) {
    Match* third = draw.Matches.FindFirst([](const Match& m) { return m.ThirdPlaceMatch; });
    if (!third)
        return;
    // A semi-final counts only with two teams or two feeders, because only then will it have a
    // loser.
    const auto playable = [](const Match* semi) {
        return semi && ((semi->Team1ID != 0 && semi->Team2ID != 0) ||
                        (semi->FeederMatch1ID != 0 && semi->FeederMatch2ID != 0));
    };
    // Example: with 8 slots NumberOfRounds is 3, so the semi-finals sit in round 1 at positions 0
    // and 1.
    const int32_t semiRound = draw.NumberOfRounds - 2;
    const Match* semi1 = draw.FindMatchAt(semiRound, 0);
    const Match* semi2 = draw.FindMatchAt(semiRound, 1);
    third->FeederMatch1ID = playable(semi1) ? semi1->MatchID : 0;
    third->FeederMatch2ID = playable(semi2) ? semi2->MatchID : 0;
    if (third->FeederMatch1ID == 0 && third->FeederMatch2ID == 0)
        third->Empty();
}

} // namespace

void KnockOutDraw::BuildBracket(Draw& draw, int32_t size, bool thirdPlaceMatch, MatchNumbers& numbers) {
    int32_t rounds = 0;
    // Example: size 8 makes 4 matches in round 0, 2 in round 1 and 1 in round 2, so rounds ends at
    // 3, and the numbers follow that order.
    for (int32_t inRound = size / 2; inRound >= 1; inRound /= 2, ++rounds) {
        for (int32_t position = 0; position < inRound; ++position)
            numbers.Create(draw, rounds, position, true);
    }
    draw.NumberOfRounds = rounds;
    // The third-place match shares the final's round but sits at position size / 2, past every
    // bracket position, so FindMatchAt never takes it for the final. With 2 slots there is only
    // one round and no third-place match.
    if (thirdPlaceMatch && rounds >= 2)
        numbers.Create(draw, rounds - 1, size / 2, true).ThirdPlaceMatch = true;
    for (const Match& match : draw.Matches) {
        if (match.ThirdPlaceMatch)
            continue;
        // A match at position p feeds position p / 2 of the next round, even positions into the
        // first slot and odd ones into the second; the final finds no next match.
        Match* next = draw.FindMatchAt(match.Round + 1, match.Position / 2);
        if (!next || next->ThirdPlaceMatch)
            continue;
        (match.Position % 2 == 0 ? next->FeederMatch1ID : next->FeederMatch2ID) = match.MatchID;
    }
}

void KnockOutDraw::PlaceMainDraw(Draw& draw, int32_t size) {
    const std::vector<int32_t> list = templateFor(draw, size);
    const Event& event = *draw.Owner;
    // Template values 2i and 2i+1 are the auto ranks for the two slots of first-round match i.
    // Example: with 4 slots and "1,4,3,2", rank 1 meets rank 4 and rank 3 meets rank 2.
    for (int32_t i = 0; i < size / 2; ++i) {
        Match* match = draw.FindMatchAt(0, i);
        Team* team1 = event.FindTeamByAutoRank(elementAt(list, 2 * static_cast<size_t>(i)));
        Team* team2 = event.FindTeamByAutoRank(elementAt(list, 2 * static_cast<size_t>(i) + 1));
        match->Team1ID = team1 ? team1->TeamID : 0;
        match->Team2ID = team2 ? team2->TeamID : 0;
        // Every placed team starts at EntryRound 0, and advanceBye raises it for a team that goes
        // through.
        for (Team* team : {team1, team2}) {
            if (team)
                team->EntryRound = 0;
        }
    }
    resolveMainDrawByes(draw);
    linkThirdPlaceMatch(draw);
}

void KnockOutDraw::PlaceSubDraw(Draw& draw, int32_t size, std::vector<Match*>& feeding) {
    for (size_t i = 0; i < feeding.size(); ++i)
        feeding[i]->FeedRank = static_cast<int32_t>(i + 1);
    const std::vector<int32_t> list = templateFor(draw, size);
    // feeding has just been renumbered 1..n in its sorted order, so template rank r names
    // feeding[r - 1], and any other rank names no feeder.
    const auto byRank = [&](int32_t rank) -> Match* {
        return rank >= 1 && static_cast<size_t>(rank) <= feeding.size()
                   ? feeding[static_cast<size_t>(rank - 1)]
                   : nullptr;
    };
    for (int32_t i = 0; i < size / 2; ++i) {
        Match* match = draw.FindMatchAt(0, i);
        for (const int slot : {0, 1}) {
            const int32_t rank = elementAt(list, 2 * static_cast<size_t>(i) + static_cast<size_t>(slot));
            const Match* feeder = byRank(rank);
            if (!feeder)
                continue;
            (slot == 0 ? match->FeederMatch1ID : match->FeederMatch2ID) = feeder->MatchID;
            // With both slots filled, the second slot's rank is the one kept.
            match->FeedRank = rank;
            match->SlotEntryRound = match->Round;
        }
    }
    // A first-round match with at most one feeder is taken out of play: its single feeder goes
    // straight to the next round.
    for (Match& match : draw.Matches) {
        if (match.Round != 0 || (match.FeederMatch1ID != 0 && match.FeederMatch2ID != 0))
            continue;
        const int32_t single = match.FeederMatch1ID != 0 ? match.FeederMatch1ID : match.FeederMatch2ID;
        if (Match* next = draw.FindNextMatch(match.MatchID)) {
            (next->FeederMatch1ID == match.MatchID ? next->FeederMatch1ID : next->FeederMatch2ID) = single;
            // The single feeder takes over this match's slot in the next round; with no feeder
            // that slot is left at 0.
            next->FeedRank = match.FeedRank;
            next->SlotEntryRound = next->Round;
        }
        match.Empty();
    }
    // These are later-round matches left with no team and no feeder after the first-round
    // removals.
    for (Match& match : draw.Matches) {
        if (match.Round > 0 && match.StartTime != DateTime() && match.Team1ID == 0 && match.Team2ID == 0 &&
            match.FeederMatch1ID == 0 && match.FeederMatch2ID == 0)
            dropDeadMatch(draw, match);
    }
}

namespace {

// Finds the parent-draw matches that are the RoundDrop-th match of the teams taking part, counted
// from each team's entry round. Each match found gets a feed rank from the lowest auto rank it
// involves.
class FeedingSearch {
public:
    FeedingSearch(const Event& event, const Draw& parent, int32_t round)
        : event_(event), parent_(parent), round_(round) {}

    std::vector<Match*> Run() {
        for (size_t i = 0; i < parent_.Matches.size(); ++i) {
            Match& match = *parent_.Matches.At(i);
            if (!match.ThirdPlaceMatch)
                decide(match, match, 0);
        }
        // stable_sort keeps the parent's match order among equal feed ranks.
        std::stable_sort(found_.begin(), found_.end(),
                         [](const Match* a, const Match* b) { return a->FeedRank < b->FeedRank; });
        return found_;
    }

private:
    void add(Match& match) {
        // A match reached through several origins is listed only once.
        if (std::find(found_.begin(), found_.end(), &match) == found_.end())
            found_.push_back(&match);
    }

    void addRanked(Match& match, int32_t rank) {
        add(match);
        match.FeedRank = rank;
    }

    bool playsKth(const Match& match, int32_t entryRound) const {
        // Example: with RoundDrop 1, a team that entered in round 0 counts its round-0 match,
        // while a team that entered in round 1 through a bye counts its round-1 match.
        return match.Round + 1 - entryRound == round_;
    }

    Match* find(int32_t matchID) const {
        if (matchID == 0)
            return nullptr;
        // Feeders may sit in another draw of the event, so the parent is searched first and then
        // every draw.
        if (Match* match = parent_.FindMatch(matchID))
            return match;
        for (const Draw& draw : event_.Draws) {
            if (Match* match = draw.FindMatch(matchID))
                return match;
        }
        return nullptr;
    }

    void decide(Match& match, const Match& origin, int depth) {
        // Feeder chains are finite in any bracket; the bound only guards damaged files.
        if (depth > 64)
            return;
        // Inside a parent that is itself a sub draw, a slot filled from its own parent is decided
        // by its SlotEntryRound alone, and the FeedRank it already holds is kept.
        if (parent_.ParentDrawID != 0) {
            const bool both = origin.FeederMatch1ID != 0 && origin.FeederMatch2ID != 0;
            const bool one = (origin.FeederMatch1ID != 0) != (origin.FeederMatch2ID != 0);
            if ((both || one) && origin.FeedRank >= 1) {
                if (playsKth(match, origin.SlotEntryRound))
                    add(match);
                return;
            }
        }
        const Team* team1 = event_.FindTeam(origin.Team1ID);
        const Team* team2 = event_.FindTeam(origin.Team2ID);
        // With both teams known, the first team's entry round decides, and the match takes the
        // lower of the two auto ranks.
        if (team1 && team2) {
            if (playsKth(match, team1->EntryRound))
                addRanked(match, std::min(team1->AutoRank, team2->AutoRank));
        } else if (team1) {
            // When the lone known team is not on its counted match, the opponent's origin in the
            // other slot is tried against the same match.
            if (playsKth(match, team1->EntryRound))
                addRanked(match, team1->AutoRank);
            else if (const Match* next = find(origin.FeederMatch2ID))
                decide(match, *next, depth + 1);
        } else if (team2) {
            if (playsKth(match, team2->EntryRound))
                addRanked(match, team2->AutoRank);
            else if (const Match* next = find(origin.FeederMatch1ID))
                decide(match, *next, depth + 1);
        } else {
            if (const Match* first = find(origin.FeederMatch1ID))
                decide(match, *first, depth + 1);
            if (const Match* second = find(origin.FeederMatch2ID))
                decide(match, *second, depth + 1);
        }
    }

    const Event& event_;
    const Draw& parent_;
    int32_t round_;
    std::vector<Match*> found_;
};

} // namespace

std::vector<Match*> FeedingMatches(const Event& event, const Draw& subDraw) {
    const Draw* parent = event.FindDraw(subDraw.ParentDrawID);
    // No parent, or a draw that names itself as parent, gives no feeding matches.
    if (!parent || parent == &subDraw)
        return {};
    return FeedingSearch(event, *parent, subDraw.RoundDrop).Run();
}

std::string RoundName(const Draw& draw, const Match& match) {
    if (draw.DrawType == Draw::RoundRobin)
        return "Round Robin";
    // distance counts the rounds before the final; the third-place match sits in the final's round
    // and is also named "Finals".
    const int32_t distance = draw.NumberOfRounds - match.Round - 1;
    if (distance <= 0)
        return "Finals";
    if (distance == 1)
        return "Semi-Finals";
    if (distance == 2)
        return "Quater-Finals";
    // Example: distance 3 gives 1 << 4 = 16, so "Round Of 16"; the cap at 62 keeps the shift
    // inside 64 bits.
    return "Round Of " + std::to_string(int64_t{1} << std::min(distance + 1, 62));
}

} // namespace mw
