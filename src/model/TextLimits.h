#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mw {

// The longest texts a record keeps, in characters. A name (of a player, event, draw, venue, court, cost
// or the tournament) and every other one-line field fits a printed draw box, a list column and a file
// name many times over at 200; notes and descriptions may run to 10,000. Longer texts typed in, imported
// or received from another desk are cut, and the cut is told.
inline constexpr size_t MaxNameCharacters = 200;
inline constexpr size_t MaxTextCharacters = 10'000;

// The number of characters (not bytes) of a UTF-8 text.
size_t CharacterCount(std::string_view text);

// Cuts the UTF-8 text to at most that many characters, never inside one. True when it was cut.
bool CutToCharacters(std::string& text, size_t characters);

} // namespace mw
