#pragma once

#include <filesystem>
#include <vector>

namespace mw {

// The folders that hold the files shipped with the program (templates, layouts, web template sets,
// the help), in search order: the program's own folder, then its installed data folder
// (../share/matchwright), so the build tree, an installed copy and the tests find the same files.
std::vector<std::filesystem::path> ApplicationDirectories();

// Tests and tools point the search at a folder of their own; an empty path restores the default.
void SetApplicationDirectory(const std::filesystem::path& folder);

} // namespace mw
