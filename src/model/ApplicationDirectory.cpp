#include "model/ApplicationDirectory.h"

#include <system_error>

namespace mw {

namespace {
std::filesystem::path overrideFolder;
}

std::vector<std::filesystem::path> ApplicationDirectories() {
    if (!overrideFolder.empty())
        return {overrideFolder};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {std::filesystem::current_path(error)};
    const std::filesystem::path folder = program.parent_path();
    return {folder, (folder / ".." / "share" / "matchwright").lexically_normal()};
}

void SetApplicationDirectory(const std::filesystem::path& folder) {
    overrideFolder = folder;
}

} // namespace mw
