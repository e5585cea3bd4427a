#pragma once

#include "model/DateTime.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// The Players and Check In pages for scripts. Like every editing command, each runs the page's own
// command in the session (its rights, questions, refusals and undo), refuses with exit status 1 and
// leaves the file as it was when a question is not answered Yes (--yes) or a refusal is told, and saves
// otherwise. Fields are NAME=VALUE texts named as the dump names them; a field that cannot be read is a
// usage error (status 2) before the file is opened.

// Prints the new player's identifier.
int PlayerAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                     std::ostream& err);
// Sex goes through the page's question, as the player leaves every event.
int PlayerEditCommand(const std::string& fileName, int32_t playerID, const std::vector<std::string>& fields,
                      bool yes, std::ostream& out, std::ostream& err);
int PlayerDeleteCommand(const std::string& fileName, int32_t playerID, bool yes, std::ostream& out,
                        std::ostream& err);
int PlayerListCommand(const std::string& fileName, const std::string& search, bool json, std::ostream& out,
                      std::ostream& err);

// The marks and payment details of one player; what is not given stays as it is.
struct CheckInRequest {
    int32_t PlayerID = 0;
    std::optional<bool> CheckedIn;
    std::optional<bool> Paid;
    std::optional<bool> ReceivedPrize;
    std::optional<double> AmountPaid;
    std::optional<std::string> PaymentType;
    std::optional<DateTime> PaidDate;
};
int CheckInCommand(const std::string& fileName, const CheckInRequest& request, std::ostream& out,
                   std::ostream& err);

} // namespace mw
