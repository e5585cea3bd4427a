/*
 * Declares one event entry, owned by a TeamVector, holding its event, two rank values, up to two
 * player IDs and its entry rounds.
 */
#pragma once

#include "model/OwningList.h"
#include "model/RecordVersions.h"

#include <cstdint>

namespace mw {

class Event;

// One entry of an event: one player for singles, two for doubles.
class Team {
public:
    explicit Team(Event& owner);
    Team(Event& owner, int32_t rank, int32_t teamID, int32_t player1ID, int32_t player2ID);
    Team(const Team& source, Event& owner);
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    virtual ~Team() = default;

    Event* Owner;
    int32_t Version = TeamRecordVersion;
    int32_t Rank = 0;
    int32_t AutoRank = 0;
    int32_t TeamID = 0;
    int32_t Player1ID = 0;
    int32_t Player2ID = 0;
    // EntryRound and SavedEntryRound are copied with the team but default to 0.
    int32_t EntryRound = 0;
    int32_t SavedEntryRound = 0;

    // ID 0 never matches, so an empty second slot with Player2ID 0 is not taken for player 0.
    bool HasPlayer(int32_t playerID) const {
        return playerID != 0 && (Player1ID == playerID || Player2ID == playerID);
    }
};

using TeamVector = OwningList<Team>;

} // namespace mw
