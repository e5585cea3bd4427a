#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// The events page for scripts: events and their draws, run as the other editing commands are (see
// PlayerCommands.h). Event fields: Name, EventType, MinAge, MaxAge, StartDate and TimePerMatch (six
// minutes, "30,30,30,30,45,60"); draw fields: Name, ParentDrawID, RoundDrop, DrawType.

// Prints the new event's identifier.
int EventAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                    std::ostream& err);
// A new event type asks first, as it takes the event's draws and teams away.
int EventEditCommand(const std::string& fileName, int32_t eventID, const std::vector<std::string>& fields,
                     bool yes, std::ostream& out, std::ostream& err);
int EventDeleteCommand(const std::string& fileName, int32_t eventID, bool yes, std::ostream& out,
                       std::ostream& err);
int EventListCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err);

// Prints the new draw's identifier.
int DrawAddCommand(const std::string& fileName, int32_t eventID, const std::vector<std::string>& fields,
                   std::ostream& out, std::ostream& err);
// A new type of a draw that has matches asks first.
int DrawEditCommand(const std::string& fileName, int32_t eventID, int32_t drawID,
                    const std::vector<std::string>& fields, bool yes, std::ostream& out, std::ostream& err);
int DrawDeleteCommand(const std::string& fileName, int32_t eventID, int32_t drawID, bool yes,
                      std::ostream& out, std::ostream& err);

} // namespace mw
