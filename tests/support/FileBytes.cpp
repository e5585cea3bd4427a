/*
 * Whole-file binary reads and writes; a file that cannot be opened reads as empty, and writing
 * replaces any earlier contents.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace mw::test {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace mw::test
