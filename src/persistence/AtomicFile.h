#pragma once

#include <string>
#include <string_view>

namespace mw {

// Writes the bytes to a new file beside the target, puts it on disk and only then renames it over the
// target (keeping the target's permissions), so a failure on the way never destroys the previous file
// and leaves nothing beside it. A read-only file is not replaced ("The file NAME is read-only"). Raises
// mw::Error with the reason.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

} // namespace mw
