#pragma once

#include <string>

namespace mw {

// The bytes of a whole file. Raises mw::Error "Cannot open file "NAME". " + the system's reason when it
// cannot be opened or read (a folder included).
std::string ReadWholeFile(const std::string& fileName);

} // namespace mw
