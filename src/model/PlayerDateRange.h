#pragma once

#include "model/DateTime.h"
#include "model/OwningList.h"
#include "model/RecordVersions.h"
#include "model/Rect.h"

#include <cstdint>

namespace mw {

class Player;

// A stretch of time in which a player is available or not.
class PlayerDateRange {
public:
    explicit PlayerDateRange(Player& owner);
    PlayerDateRange(Player& owner, DateTime start, DateTime end, bool available);
    PlayerDateRange(const PlayerDateRange& source, Player& owner);
    PlayerDateRange(const PlayerDateRange&) = delete;
    PlayerDateRange& operator=(const PlayerDateRange&) = delete;
    virtual ~PlayerDateRange() = default;

    Player* Owner;
    int32_t Version = PlayerDateRangeRecordVersion;
    DateTime Start;
    DateTime End;
    bool Available = true;
    // Where the chart last painted the left handle, the right handle and the body; not saved.
    Rect LeftHandle, RightHandle, Body;

    bool GoesForever() const { return End == DateTime::Forever(); }
};

using PlayerStartEndDateVector = OwningList<PlayerDateRange>;

} // namespace mw
