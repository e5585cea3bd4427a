#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// The Tournament page's own fields from a script: shown (secrets masked) and set with --field.
int TournamentShowCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err);
// A secret (the FTP password, the sharing passphrase, the tournament's password) is refused with where
// the window sets it: a command line is seen by others and kept in the shell's history.
int TournamentSetCommand(const std::string& fileName, const std::vector<std::string>& fields,
                         std::ostream& out, std::ostream& err);

} // namespace mw
