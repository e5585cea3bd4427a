#pragma once

#include "model/OwningList.h"
#include "model/RecordVersions.h"

#include <cstdint>

namespace mw {

class Player;

// A cost item applied to a player, with how many of it the player takes.
class PlayerCost {
public:
    explicit PlayerCost(Player& owner) : Owner(&owner) {}
    PlayerCost(Player& owner, int32_t costID, int32_t quantity)
        : Owner(&owner), CostID(costID), Quantity(quantity) {}
    PlayerCost(const PlayerCost& source, Player& owner)
        : Owner(&owner), Version(source.Version), CostID(source.CostID), Quantity(source.Quantity) {}
    PlayerCost(const PlayerCost&) = delete;
    PlayerCost& operator=(const PlayerCost&) = delete;
    virtual ~PlayerCost() = default;

    Player* Owner;
    int32_t Version = PlayerCostRecordVersion;
    int32_t CostID = 0;
    int32_t Quantity = 0;
};

using PlayerCostVector = OwningList<PlayerCost>;

} // namespace mw
