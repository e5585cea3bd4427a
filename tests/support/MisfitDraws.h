#pragma once

#include <string>
#include <vector>

namespace mw {
class Tournament;
}

namespace mw::test {

// Ways a loaded file's matches can fail to fit their draws: nothing the program makes, but what a damaged
// file or a peer's message can hold, and each a fault some output once tripped on.
struct Misfit {
    std::string Name;
    // Changes a tournament that has a round-robin and a knock-out draw with results.
    void (*Apply)(Tournament& tournament);
};

// The table of misfits, each applied to its own copy of a tournament.
const std::vector<Misfit>& MisfitDraws();

} // namespace mw::test
