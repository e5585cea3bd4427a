#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mw {

struct EmailOptions {
    // "HOST" or "HOST:PORT".
    std::string Smtp;
    std::string From;
    std::string Subject;
    // Exactly one of the two is given: the body itself or the file that holds it.
    std::optional<std::string> Body;
    std::optional<std::string> BodyFile;
    // The players to write to, in this order; none for every player with an e-mail address.
    std::vector<int32_t> PlayerIDs;
    std::vector<std::string> Attachments;
};

// Sends the e-mail to the players, one message each, through the SMTP server, printing "Email Sent To:
// NAME" per message and "Sent N messages." at the end. The tournament is only read, never saved. A
// player that does not exist or has no address, a bad address or an unreadable attachment refuses the
// command before anything is sent (exit 1); a failure while sending stops it with the reason and how
// many were sent (exit 1). A bad --smtp, or not exactly one of --body and --body-file, is a usage
// error (exit 2).
int EmailCommand(const std::string& fileName, const EmailOptions& options, std::ostream& out,
                 std::ostream& err);

} // namespace mw
