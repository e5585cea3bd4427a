#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mw {

// Writes the bytes to a new file beside the target, puts it on disk and only then renames it over the
// target (keeping the target's permissions), so a failure on the way never destroys the previous file
// and leaves nothing beside it. A read-only file is not replaced ("The file NAME is read-only"). Raises
// mw::Error with the reason.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

// Puts the folder's entries on disk, so that renames made in it survive a power cut.
void SyncFolder(const std::filesystem::path& folder);
// Writes the bytes to the file (created or emptied), with no sync: for a folder of one's own that is
// put on disk once, by SyncFileSystem, before it goes live. Raises mw::Error with the reason.
void WriteFileUnsynced(const std::string& fileName, std::string_view bytes);
// Puts everything written to the file system that holds the path on disk, in one call.
void SyncFileSystem(const std::filesystem::path& path);
// A new folder inside parent, named by the pattern with its trailing "XXXXXX" made unique. Raises
// mw::Error with the reason.
std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent, const std::string& pattern);

} // namespace mw
