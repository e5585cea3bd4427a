#include "persistence/TemporaryFiles.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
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
        // The thread still at work may put one more file into a claimed folder (a file it is renaming
        // into place, or the next one it creates before it waits for its claim), so the folder is
        // emptied again until it is gone.
        for (int attempt = 0; attempt < 200; ++attempt) {
            std::error_code ignored;
            std::filesystem::remove_all(*path, ignored);
            if (!std::filesystem::exists(std::filesystem::symlink_status(*path, ignored)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    claims().clear();
}

} // namespace mw
