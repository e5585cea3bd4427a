/*
 * Version numbers stamped on each record kind; the shown record classes take them as their default
 * Version, while their re-owning copies keep the source's value.
 */
#pragma once

#include <cstdint>

namespace mw {

// Every version constant of the tournament file in one place.
inline constexpr int32_t CurrentFileVersion = 9;

inline constexpr int32_t EventRecordVersion = 1;
inline constexpr int32_t DrawRecordVersion = 1;
inline constexpr int32_t MatchRecordVersion = 3;
inline constexpr int32_t TeamRecordVersion = 1;
inline constexpr int32_t PlayerRecordVersion = 4;
inline constexpr int32_t PlayerCostRecordVersion = 1;
inline constexpr int32_t VenueRecordVersion = 1;
inline constexpr int32_t CourtRecordVersion = 1;
inline constexpr int32_t CostRecordVersion = 2;
inline constexpr int32_t SecurityRecordVersion = 3;
inline constexpr int32_t PlayerDateRangeRecordVersion = 1;

} // namespace mw
