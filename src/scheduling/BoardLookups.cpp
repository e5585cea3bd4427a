/*
 * Builds the court board's look-ups from one tournament state: players by identifier, teams keyed
 * by owning event and identifier, the players now on a court and the venue and court pairs holding
 * a match. The constructor fills the players, then the teams, then passes every match of every
 * draw to addMatch. Queries only read these maps afterwards. The stored pointers point into the
 * tournament's records.
 */
#include "scheduling/BoardLookups.h"

#include "model/Court.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"

#include <functional>

namespace mw {

std::size_t BoardLookups::TeamKeyHash::operator()(const TeamKey& key) const {
    // Team identifiers can repeat across events, so the event pointer is part of the key; the
    // identifier's hash is multiplied by a constant before the XOR.
    return std::hash<const Event*>()(key.Owner) ^ (std::hash<int32_t>()(key.TeamID) * 0x9e3779b97f4a7c15ULL);
}

BoardLookups::BoardLookups(const Tournament& tournament) {
    // emplace keeps the first of equal identifiers, as the linear look-ups of the records do.
    for (const Player& player : tournament.Players)
        players_.emplace(player.PlayerID, &player);
    for (const Event& event : tournament.Events) {
        for (const Team& team : event.Teams)
            teams_.emplace(TeamKey{&event, team.TeamID}, &team);
    }
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws) {
            for (const Match& match : draw.Matches)
                addMatch(event, match);
        }
    }
}

void BoardLookups::addMatch(const Event& event, const Match& match) {
    // Any match with either board identifier set marks its pair taken, whether or not it is on
    // court; IsTaken looks up the same pair.
    if (match.BoardVenueID != 0 || match.BoardCourtID != 0)
        takenCourts_.emplace(match.BoardVenueID, match.BoardCourtID);
    if (!match.IsOnCourt())
        return;
    // Teams with identifier 0 or no record are skipped, and player identifier 0 means an empty
    // slot.
    for (const int32_t teamID : {match.Team1ID, match.Team2ID}) {
        const Team* team = FindTeam(event, teamID);
        if (!team)
            continue;
        for (const int32_t playerID : {team->Player1ID, team->Player2ID}) {
            if (playerID != 0)
                onCourt_.insert(playerID);
        }
    }
}

const Player* BoardLookups::FindPlayer(int32_t playerID) const {
    const auto found = players_.find(playerID);
    return found == players_.end() ? nullptr : found->second;
}

const Team* BoardLookups::FindTeam(const Event& event, int32_t teamID) const {
    if (teamID == 0)
        return nullptr;
    const auto found = teams_.find(TeamKey{&event, teamID});
    return found == teams_.end() ? nullptr : found->second;
}

std::array<const Player*, 2> BoardLookups::TeamPlayers(const Event& event, int32_t teamID) const {
    const Team* team = FindTeam(event, teamID);
    if (!team)
        return {};
    return {FindPlayer(team->Player1ID), FindPlayer(team->Player2ID)};
}

std::array<const Player*, 4> BoardLookups::MatchPlayers(const Match& match) const {
    // The match must belong to a draw that belongs to an event.
    const Event& event = *match.Owner->Owner;
    const auto first = TeamPlayers(event, match.Team1ID);
    const auto second = TeamPlayers(event, match.Team2ID);
    return {first[0], first[1], second[0], second[1]};
}

bool BoardLookups::IsOnCourt(int32_t playerID) const {
    // Identifier 0 is never reported, as addMatch never inserts it.
    return playerID != 0 && onCourt_.contains(playerID);
}

bool BoardLookups::IsTaken(const Court& court) const {
    return takenCourts_.contains({court.Owner->VenueID, court.CourtID});
}

} // namespace mw
