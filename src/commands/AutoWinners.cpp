#include "commands/AutoWinners.h"

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "model/Event.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "results/AdvanceWinner.h"

#include <climits>
#include <set>
#include <string>
#include <utility>

namespace mw::AutoWinners {

namespace {

// Rank 1 is the best and an unranked team (0) comes after every rank; the draw's own order settles the
// rest, so that every pair of teams has a better one.
std::pair<int32_t, int32_t> rankOrder(const Event& event, int32_t teamID) {
    const Team* team = event.FindTeam(teamID);
    if (!team)
        return {INT32_MAX, INT32_MAX};
    return {team->Rank > 0 ? team->Rank : INT32_MAX, team->AutoRank > 0 ? team->AutoRank : INT32_MAX};
}

int32_t chooseWinner(const Event& event, const Match& match, Rule rule, bool highestRankWins,
                     const RandomSource& random) {
    if (rule == Rule::Random)
        return random() % 2 == 0 ? match.Team1ID : match.Team2ID;
    const auto first = rankOrder(event, match.Team1ID);
    const auto second = rankOrder(event, match.Team2ID);
    if (first == second)
        return match.Team1ID;
    return (first < second) == highestRankWins ? match.Team1ID : match.Team2ID;
}

// A plausible two-set score, so that the published pages and reports show something like a real one.
std::string scoreFor(Rule rule, const RandomSource& random) {
    if (rule == Rule::Rank)
        return "6-4 6-4";
    return "6-" + std::to_string(random() % 5) + " 6-" + std::to_string(random() % 5);
}

// Decides the listed matches and returns how many; the events changed are added to changedEvents.
int32_t decide(Tournament& tournament, const std::vector<int32_t>& matchIDs, Rule rule, bool highestRankWins,
               const RandomSource& random, std::set<int32_t>& changedEvents) {
    int32_t decided = 0;
    for (const int32_t matchID : matchIDs) {
        Match* match = tournament.FindMatch(matchID);
        if (!match || match->WinnerTeamID != 0 || match->Team1ID == 0 || match->Team2ID == 0)
            continue;
        Draw& draw = *match->Owner;
        const Event& event = *draw.Owner;
        const int32_t winner = chooseWinner(event, *match, rule, highestRankWins, random);
        match->WaitingForScore = false;
        AdvanceWinner(draw, *match, winner, AdvanceMode::Record, scoreFor(rule, random));
        changedEvents.insert(event.EventID);
        ++decided;
    }
    return decided;
}

// How many matches a run would decide: a match whose teams come from earlier decisions counts too, so
// the run is made on a copy (who wins does not change how many matches get both their teams).
int32_t decidable(const Tournament& tournament, const std::vector<int32_t>& matchIDs) {
    Tournament copy(tournament);
    std::set<int32_t> changed;
    return decide(
        copy, matchIDs, Rule::Rank, true, [] { return 0u; }, changed);
}

} // namespace

int32_t Assign(Tournament& tournament, const std::vector<int32_t>& matchIDs, Rule rule, bool highestRankWins,
               const RandomSource& random, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::SchedulerSetWinner))
        return 0;
    // One click decides a whole day: it is said how much before anything changes.
    const int32_t count = decidable(tournament, matchIDs);
    if (count == 0)
        return 0;
    const std::string how = rule == Rule::Random ? "at random" : "by rank";
    if (!prompts.AskYesNo("This will decide the winners of " + std::to_string(count) +
                          (count == 1 ? " match " : " matches ") + how +
                          ", for testing. Do you want to continue?"))
        return 0;
    prompts.PushUndo(rule == Rule::Random ? "Auto Assign Winners DEBUG" : "Auto Assign Winner DEBUG");
    std::set<int32_t> changedEvents;
    const int32_t decided = decide(tournament, matchIDs, rule, highestRankWins, random, changedEvents);
    for (const int32_t eventID : changedEvents)
        prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, eventID, true));
    return decided;
}

} // namespace mw::AutoWinners
