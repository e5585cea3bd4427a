#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace mw {

// The environment variable that gives the sharing passphrase of a headless server.
inline constexpr const char* SharingPassphraseVariable = "MATCHWRIGHT_SHARING_PASSPHRASE";

struct ServeOptions {
    int Port = 4001;
    // Empty: every address of this machine with a passphrase, the loopback without one.
    std::string Listen;
    // How long after the last change the file is saved.
    std::chrono::milliseconds SaveDelay{3000};
    // How many workstations may be connected at once.
    int MaxConnections = 64;
};

// Holds the tournament for the workstations that connect, as a serving window does: each gets the whole
// tournament, and what one sends is applied and passed on to the others. The file is saved a moment
// after the last change and when the server is stopped (Ctrl+C or a termination request). Connections
// and applied changes are logged one per line. With a passphrase (SharingPassphraseVariable, else the
// one set in the tournament) other machines may connect over the protected channel; without one, only
// this machine.
int ServeCommand(const std::string& fileName, const ServeOptions& options, std::ostream& out,
                 std::ostream& err);

} // namespace mw
