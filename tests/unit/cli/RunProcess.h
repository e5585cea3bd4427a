#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mw {

struct ProcessResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

struct ProcessLimits {
    // The largest file the program may write, in bytes (0: no limit); beyond it a write fails with
    // "File too large", as on a full disk.
    uint64_t FileSize = 0;
};

// Runs the program with the arguments and waits for it; its standard input is empty (never a terminal)
// and its output goes through files in workDir, which must exist.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, const ProcessLimits& limits = {});

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace mw
