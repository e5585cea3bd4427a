#include "persistence/WholeFile.h"

#include "model/Error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mw {

std::string ReadWholeFile(const std::string& fileName) {
    const auto failure = [&fileName](const std::string& reason) {
        return Error("Cannot open file \"" + fileName + "\". " + reason);
    };
    std::error_code ignored;
    // A folder opens as a stream on Linux and fails only at the first read.
    if (std::filesystem::is_directory(fileName, ignored))
        throw failure("Is a directory");
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw failure(std::strerror(errno));
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad())
        throw failure(std::strerror(errno));
    return std::move(contents).str();
}

} // namespace mw
