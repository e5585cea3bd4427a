#pragma once

#include <filesystem>

namespace mw {

// A file or folder the program has made on disk for a moment (a file written beside its target, a site
// being built) is claimed for as long as it exists. Whoever made it removes it when done; the claim
// lets the command-line tool, when it is stopped by a signal, remove everything still claimed before it
// goes.
class TemporaryClaim {
public:
    explicit TemporaryClaim(std::filesystem::path path);
    ~TemporaryClaim();
    TemporaryClaim(const TemporaryClaim&) = delete;
    TemporaryClaim& operator=(const TemporaryClaim&) = delete;

private:
    std::filesystem::path path_;
};

// Removes every claimed file and folder (a folder with everything in it). Meant for a process about to
// end: afterwards nothing can be claimed any more, so nothing made later is left unclaimed.
void RemoveClaimedTemporaries();

} // namespace mw
