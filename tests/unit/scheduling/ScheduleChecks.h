#pragma once

#include "model/Tournament.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mw::test {

// Where a run left a match, with its scheduler notes.
struct Placed {
    DateTime Start;
    int32_t Venue = 0, Court = 0;
    std::vector<std::string> Notes;
    bool operator==(const Placed&) const = default;
};

// Every match by number.
std::map<int32_t, Placed> Placements(const Tournament& t);

// The first rule a scheduled tournament breaks, or "": every match the run placed starts after its
// feeding matches (and their rest), lies inside its draw's date ranges on a court the range selects, at
// a time its players are available, with the note that says where it went; no player plays two matches
// at once and no court holds two.
std::string BrokenConstraint(const Tournament& t);

// The message of the error the action raises; "no error" when it raises none.
std::string ErrorOf(const std::function<void()>& action);

} // namespace mw::test
