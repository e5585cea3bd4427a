#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// The Venues page for scripts: venues (fields Name, Information) and their courts (fields Name,
// CourtType), run as the other editing commands are (see PlayerCommands.h).

// Prints the new venue's identifier.
int VenueAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                    std::ostream& err);
int VenueEditCommand(const std::string& fileName, int32_t venueID, const std::vector<std::string>& fields,
                     std::ostream& out, std::ostream& err);
int VenueDeleteCommand(const std::string& fileName, int32_t venueID, bool yes, std::ostream& out,
                       std::ostream& err);
int VenueListCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err);

// Prints the new court's identifier.
int CourtAddCommand(const std::string& fileName, int32_t venueID, const std::vector<std::string>& fields,
                    std::ostream& out, std::ostream& err);
int CourtEditCommand(const std::string& fileName, int32_t venueID, int32_t courtID,
                     const std::vector<std::string>& fields, std::ostream& out, std::ostream& err);
int CourtDeleteCommand(const std::string& fileName, int32_t venueID, int32_t courtID, std::ostream& out,
                       std::ostream& err);

} // namespace mw
