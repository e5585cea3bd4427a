#pragma once

#include <filesystem>
#include <string>

namespace mw::test {

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes the bytes in place of the file, creating its folder when needed.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace mw::test
