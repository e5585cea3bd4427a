#pragma once

#include <iosfwd>

namespace mw {

// Parses the command line and runs the chosen command (see CliCommands.h); usage errors, an unknown
// command among them, end with ExitUsage.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace mw
