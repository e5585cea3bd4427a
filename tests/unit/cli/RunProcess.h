#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mw {

struct ProcessResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the program with the arguments and waits for it; its output goes through files in workDir,
// which must exist.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir);

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace mw
