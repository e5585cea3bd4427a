/*
 * Builds event entries; the ranked constructor starts AutoRank equal to Rank, and the copy re-owns
 * every stored field into another event.
 */
#include "model/Team.h"

namespace mw {

Team::Team(Event& owner) : Owner(&owner) {}

Team::Team(Event& owner, int32_t rank, int32_t teamID, int32_t player1ID, int32_t player2ID)
    : Owner(&owner), Rank(rank), AutoRank(rank), TeamID(teamID), Player1ID(player1ID), Player2ID(player2ID) {}

Team::Team(const Team& source, Event& owner)
    : Owner(&owner), Version(source.Version), Rank(source.Rank), AutoRank(source.AutoRank),
      TeamID(source.TeamID), Player1ID(source.Player1ID), Player2ID(source.Player2ID),
      EntryRound(source.EntryRound), SavedEntryRound(source.SavedEntryRound) {}

} // namespace mw
