#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mw {

class EditPrompts;
class Tournament;

// The court board's testing buttons: decide a whole list of matches at once so that a schedule can be
// run through to its finals without typing every result.
namespace AutoWinners {

using RandomSource = std::function<uint32_t()>;

enum class Rule {
    Random,
    // The better-ranked team wins (rank 1 is the best; an unranked team is the worst, then the draw's
    // own ranking decides); with highestRankWins off the worse-ranked one does, for trying upsets.
    Rank,
};

// Decides, in the given order, every listed match that has both teams and no winner yet, under one undo
// level. A match whose teams only become known from an earlier decision in the list is decided too.
// Asks first, naming how many matches it will decide. Returns how many matches were decided; 0 when the
// right was refused, none could be or the answer was No.
int32_t Assign(Tournament& tournament, const std::vector<int32_t>& matchIDs, Rule rule, bool highestRankWins,
               const RandomSource& random, EditPrompts& prompts);

} // namespace AutoWinners

} // namespace mw
