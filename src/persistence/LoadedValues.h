#pragma once

#include <string>
#include <vector>

namespace mw {

class Tournament;

// The sound range of every loaded number that drives a loop or a size: match lengths and rests (1 to
// 1435 and 0 to 1435 minutes, as the window allows), intervals (0 to a day), undo levels (0 to 25),
// rounds and positions of a draw (0 to 1023, rounds counted to 1024), the draw's box sizes and scale,
// and every date the scheduler walks (30 Dec 1899 to the forever date, 1 Jan 2150, an end never before
// its start). A value outside its range is set to the nearest sound value, and each correction is
// described in a line; a file the program wrote never needs one.
std::vector<std::string> CorrectLoadedValues(Tournament& tournament);

} // namespace mw
