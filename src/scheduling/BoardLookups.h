#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace mw {

class Court;
class Event;
class Match;
class Player;
class Team;
class Tournament;

// The look-ups the court board makes for every row and every player, taken from the tournament once:
// players and teams by identifier, the players on a court and the courts that hold a match. They point
// into the tournament, so they are taken again after every change of it.
class BoardLookups {
public:
    explicit BoardLookups(const Tournament& tournament);

    // The first player or team with the identifier, as the records' own look-ups find it.
    const Player* FindPlayer(int32_t playerID) const;
    const Team* FindTeam(const Event& event, int32_t teamID) const;
    // The team's players that exist, first player first; null for the rest.
    std::array<const Player*, 2> TeamPlayers(const Event& event, int32_t teamID) const;
    // Both teams' players the same way: team 1's two, then team 2's.
    std::array<const Player*, 4> MatchPlayers(const Match& match) const;

    // Whether the player is in a match that is on a court of the board now.
    bool IsOnCourt(int32_t playerID) const;
    // Whether a match is on the court now.
    bool IsTaken(const Court& court) const;

private:
    struct TeamKey {
        const Event* Owner;
        int32_t TeamID;
        bool operator==(const TeamKey&) const = default;
    };
    struct TeamKeyHash {
        std::size_t operator()(const TeamKey& key) const;
    };

    void addMatch(const Event& event, const Match& match);

    std::unordered_map<int32_t, const Player*> players_;
    std::unordered_map<TeamKey, const Team*, TeamKeyHash> teams_;
    std::unordered_set<int32_t> onCourt_;
    std::set<std::pair<int32_t, int32_t>> takenCourts_;
};

} // namespace mw
