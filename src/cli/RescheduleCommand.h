#pragma once

#include <iosfwd>
#include <string>

namespace mw {

// Keeps the matches that are played, on a court or waiting for their score where they are, schedules
// every other match again from the time (written "YYYY-MM-DD HH:MM") on, and saves the file; a run that
// fails saves nothing. A time that cannot be read is a usage error.
int RescheduleCommand(const std::string& fileName, const std::string& from, std::ostream& out,
                      std::ostream& err);

} // namespace mw
