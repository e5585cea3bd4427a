#pragma once

#include <optional>
#include <string>

namespace mw {

// Whether the tool's standard input is a terminal someone types at.
bool InputIsTerminal();
// A line typed on standard input with the terminal's echo off (a password); nothing at the end of input.
std::optional<std::string> ReadLineUnechoed();

} // namespace mw
