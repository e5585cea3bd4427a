/*
 * Builds availability ranges; the default one is empty, starting and ending now, and a copy
 * re-owns the source's dates without its chart rectangles.
 */
#include "model/PlayerDateRange.h"

namespace mw {

PlayerDateRange::PlayerDateRange(Player& owner) : Owner(&owner), Start(DateTime::Now()), End(Start) {}

PlayerDateRange::PlayerDateRange(Player& owner, DateTime start, DateTime end, bool available)
    : Owner(&owner), Start(start), End(end), Available(available) {}

PlayerDateRange::PlayerDateRange(const PlayerDateRange& source, Player& owner)
    : Owner(&owner), Version(source.Version), Start(source.Start), End(source.End),
      Available(source.Available) {}

} // namespace mw
