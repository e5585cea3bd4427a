#pragma once

#include <string>

namespace mw {

class Event;
class Tournament;

// A readable view of the draws for organisers and for checking: each draw by round, every match with
// its number, its teams by display name or "From (n)" where a result will fill the slot, and byes.
std::string DrawsText(const Tournament& tournament, const Event* onlyEvent);

} // namespace mw
