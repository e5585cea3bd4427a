#pragma once

#include "persistence/TemporaryFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mw {

// Replaces files of a folder all together or not at all. The new files are written into a hidden
// folder inside the target, so they lie on the target's own file system, and only once all of them
// are there does each replace the target's file of its name by a rename. Should one rename fail, the
// files already replaced get their previous versions back. The target's other files (an organiser's
// own notes, an older page no longer written) are never touched, and the hidden folders are removed
// however it ends.
class StagedFolder {
public:
    // Creates the hidden folder in the target, which must exist. Raises mw::Error.
    explicit StagedFolder(std::filesystem::path target);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Where the new files are written.
    const std::filesystem::path& Path() const { return staging_; }

    // Moves the named files into the target in this order. On failure the target is put back as it
    // was and mw::Error raised: "Cannot put NAME in place: " + the reason.
    void Commit(const std::vector<std::string>& names);

private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    // An interrupted command removes the new files; the previous ones, kept aside while they are
    // replaced, are left for the organiser.
    TemporaryClaim claim_;
};

} // namespace mw
