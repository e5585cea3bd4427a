/*
 * Creates a uniquely named folder under the system temporary folder and deletes it with all its
 * contents on destruction. Entries lists the folder's direct entries by name.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <stdexcept>
#include <stdlib.h>

namespace mw::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "matchwright-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder with owner-only
    // permissions, so pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // directory_iterator yields entries in no fixed order, so the names are sorted.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace mw::test
