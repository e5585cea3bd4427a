#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace mw {

// The Costs page for scripts (fields Name, Amount, EventNumber, Multiple, Required), run as the other
// editing commands are (see PlayerCommands.h).

// Prints the new cost's identifier.
int CostAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                   std::ostream& err);
int CostEditCommand(const std::string& fileName, int32_t costID, const std::vector<std::string>& fields,
                    std::ostream& out, std::ostream& err);
int CostDeleteCommand(const std::string& fileName, int32_t costID, bool yes, std::ostream& out,
                      std::ostream& err);
int CostListCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err);

} // namespace mw
