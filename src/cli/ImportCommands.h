#pragma once

#include "persistence/PlayerCsvFile.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// The order of day and month of the user's locale (LC_TIME), for dates written with separators.
DateOrder LocaleDateOrder();

// Players from a CSV file, one per record. With dryRun it prints the records as they will be read
// (each column under its name, sex and birth date as understood), how many players they give and the
// record that would stop the import, and changes nothing. Otherwise the file is saved with the new
// players only when every record was read: a script that fixes its file and runs again must not find
// the first half twice.
int ImportPlayersCommand(const std::string& fileName, const std::string& csvFile, DateOrder order,
                         bool dryRun, std::ostream& out, std::ostream& err);

// A player's registration from the web site: the player is added and entered in the events asked for,
// each doubles event with the partner found from the name given, or the one chosen (EVENT=PLAYER, 0 for
// no partner). Refused, leaving the file as it was, when a player of that name exists.
int ImportRegistrationCommand(const std::string& fileName, const std::string& registrationFile,
                              const std::vector<std::pair<int32_t, int32_t>>& partners, std::ostream& out,
                              std::ostream& err);

} // namespace mw
