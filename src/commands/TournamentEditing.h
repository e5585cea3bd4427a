#pragma once

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "model/Tournament.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace mw {

// The rules of the Tournament page: each field goes into the tournament and is told as a change of the
// tournament's own fields.
namespace TournamentEditing {

// Stores one of the tournament's own fields (name, dates, intervals, options, template names). A value
// equal to the stored one changes nothing and tells nothing.
template <typename Value>
void SetField(Tournament& tournament, Value Tournament::*field, Value value, EditPrompts& prompts) {
    if (tournament.*field == value)
        return;
    tournament.*field = std::move(value);
    prompts.Notify(ChangeNotice::TournamentChanged(false));
}

// The time per match of one round class (0 "Round of 64 and above" to 5 "Finals"), 1 to 1435 minutes:
// the tournament's time is every event's default, so each event takes it too.
void SetTimePerMatch(Tournament& tournament, size_t roundClass, int32_t minutes, EditPrompts& prompts);

} // namespace TournamentEditing
} // namespace mw
