#include "persistence/TemporaryFiles.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace mw {

namespace {

std::mutex& claimsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::filesystem::path>& claims() {
    static std::vector<std::filesystem::path> paths;
    return paths;
}

} // namespace

TemporaryClaim::TemporaryClaim(std::filesystem::path path) : path_(std::move(path)) {
    const std::lock_guard lock(claimsMutex());
    claims().push_back(path_);
}

TemporaryClaim::~TemporaryClaim() {
    const std::lock_guard lock(claimsMutex());
    auto& paths = claims();
    const auto found = std::find(paths.begin(), paths.end(), path_);
    if (found != paths.end())
        paths.erase(found);
}

void RemoveClaimedTemporaries() {
    // The lock is kept: the process ends right after, and whatever it would still make waits for it.
    claimsMutex().lock();
    for (auto path = claims().rbegin(); path != claims().rend(); ++path) {
        std::error_code ignored;
        std::filesystem::remove_all(*path, ignored);
    }
    claims().clear();
}

} // namespace mw
