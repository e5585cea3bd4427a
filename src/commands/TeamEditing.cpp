/*
 * Pairs and splits doubles entries within one event. An unpaired entry is a team with Player1ID
 * set and Player2ID 0. Pairing writes the second player into the first player's team and removes
 * the second player's own entry, taking it out of unplayed matches first. Splitting clears
 * Player2ID and adds a new entry for the former partner. Each command sends one event change
 * notice, and only when something changed.
 */
#include "commands/TeamEditing.h"

#include "commands/PlayerEditing.h"
#include "model/ChangeNotice.h"
#include "model/Event.h"
#include "model/Tournament.h"

#include <algorithm>
#include <limits>
#include <string>

namespace mw::TeamEditing {

namespace {

Team* unpairedTeamOf(const Event& event, int32_t playerID) {
    // A playerID of 0 never matches, so an empty slot is never taken for an entry.
    return event.Teams.FindFirst(
        [&](const Team& t) { return t.Player1ID == playerID && t.Player2ID == 0 && playerID != 0; });
}

// The second player's own entry is folded into the first one's team.
void pair(Event& event, Team& first, int32_t secondPlayerID) {
    // The second player's entry is found before first is changed. Without one, only Player2ID is
    // set.
    Team* second = unpairedTeamOf(event, secondPlayerID);
    first.Player2ID = secondPlayerID;
    if (!second)
        return;
    event.Owner->RemoveTeamFromUnplayedMatches(second->TeamID);
    event.Teams.Remove(second);
}

void split(Event& event, Team& team) {
    const int32_t partner = team.Player2ID;
    team.Player2ID = 0;
    event.AddTeam(0, partner, 0);
}

void notify(const Event& event, EditPrompts& prompts) {
    prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true));
}

// A number from 0 to count - 1, each as likely as the others.
size_t uniform(const RandomSource& random, size_t count) {
    // Rejection sampling over 2^32 values: keeping only draws below the largest multiple of count
    // makes every remainder equally likely. For count 3, range % 3 is 1, so limit is 4294967295
    // and only the top value is drawn again. The only caller passes a non-empty list.
    const uint64_t range = uint64_t{std::numeric_limits<uint32_t>::max()} + 1;
    const uint64_t limit = range - range % count;
    for (;;) {
        const uint64_t drawn = random();
        if (drawn < limit)
            return static_cast<size_t>(drawn % count);
    }
}

std::string nameOf(const Event& event, int32_t playerID) {
    const Player* player = event.Owner->FindPlayer(playerID);
    // An unknown player is named by number, e.g. "Player 17".
    return player ? player->FirstLastName() : "Player " + std::to_string(playerID);
}

} // namespace

// Both ways round: a mixed team is a man and a woman, whoever is named first.
bool MayPartner(const Event& event, int32_t firstPlayerID, int32_t secondPlayerID) {
    const Tournament& tournament = *event.Owner;
    const Player* first = tournament.FindPlayer(firstPlayerID);
    const Player* second = tournament.FindPlayer(secondPlayerID);
    return first && second && PlayerEditing::FitsAsPartner(event, *first, *second) &&
           PlayerEditing::FitsAsPartner(event, *second, *first);
}

std::vector<int32_t> UnpairedPlayers(const Event& event) {
    std::vector<int32_t> players;
    if (event.IsSingles())
        return players;
    for (const Team& team : event.Teams) {
        if (team.Player1ID != 0 && team.Player2ID == 0)
            players.push_back(team.Player1ID);
    }
    return players;
}

bool CreateTeam(Event& event, int32_t firstPlayerID, int32_t secondPlayerID, EditPrompts& prompts) {
    Team* first = unpairedTeamOf(event, firstPlayerID);
    // Both players must hold unpaired entries in a doubles event and must differ. Any failed check
    // gets the same message.
    if (event.IsSingles() || !first || firstPlayerID == secondPlayerID ||
        !unpairedTeamOf(event, secondPlayerID)) {
        prompts.ShowMessage("Please select 2 different players from the players lists to create a team");
        return false;
    }
    if (!MayPartner(event, firstPlayerID, secondPlayerID)) {
        prompts.ShowMessage(nameOf(event, secondPlayerID) + " cannot partner " +
                            nameOf(event, firstPlayerID) + " in " + event.Name + ".");
        return false;
    }
    pair(event, *first, secondPlayerID);
    notify(event, prompts);
    return true;
}

bool RemoveTeam(Event& event, int32_t teamID, EditPrompts& prompts) {
    Team* team = event.FindTeam(teamID);
    if (!team || team->Player1ID == 0 || team->Player2ID == 0) {
        prompts.ShowMessage("Please select a team to remove");
        return false;
    }
    split(event, *team);
    notify(event, prompts);
    return true;
}

int32_t CreateRandomTeams(Event& event, const RandomSource& random, EditPrompts& prompts) {
    int32_t made = 0;
    // Players no one left may partner are passed over; they stay unpaired.
    std::vector<int32_t> passed;
    for (;;) {
        // The list is rebuilt each round because pair changes the teams. Each round either pairs
        // two players or passes one, so the loop ends.
        std::vector<int32_t> unpaired = UnpairedPlayers(event);
        std::erase_if(unpaired, [&](int32_t id) { return std::ranges::find(passed, id) != passed.end(); });
        if (unpaired.size() < 2)
            break;
        // The partner is one fitting player chosen at random: with fitting {B, C}, uniform returns
        // index 0 or 1 with equal chance.
        const int32_t first = unpaired.front();
        std::vector<int32_t> fitting;
        for (size_t i = 1; i < unpaired.size(); ++i) {
            if (MayPartner(event, first, unpaired[i]))
                fitting.push_back(unpaired[i]);
        }
        if (fitting.empty()) {
            passed.push_back(first);
            continue;
        }
        pair(event, *unpairedTeamOf(event, first), fitting[uniform(random, fitting.size())]);
        ++made;
    }
    if (made > 0)
        notify(event, prompts);
    return made;
}

void RemoveAllTeams(Event& event, EditPrompts& prompts) {
    bool removed = false;
    // An index is used here because split adds an entry to event.Teams during the loop.
    for (size_t i = 0; i < event.Teams.size(); ++i) {
        Team& team = event.Teams[i];
        if (team.Player1ID != 0 && team.Player2ID != 0) {
            split(event, team);
            removed = true;
        }
    }
    if (removed)
        notify(event, prompts);
}

} // namespace mw::TeamEditing
