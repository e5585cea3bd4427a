/*
 * Locates the program's shipped files and the user's own files, and finds template files by
 * checking the user folder before the application folders. A folder set through
 * SetApplicationDirectory replaces the whole application list until an empty path resets it.
 */
#include "model/ApplicationDirectory.h"

#include "model/Error.h"
#include "model/Tournament.h"

#include <cstdlib>
#include <system_error>

namespace mw {

namespace {

std::filesystem::path overrideFolder;

// The error_code overload makes a missing or unreadable path return false instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::vector<std::filesystem::path> ApplicationDirectories() {
    if (!overrideFolder.empty())
        return {overrideFolder};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the program's own path cannot be read, the current folder is searched instead.
    if (error)
        return {std::filesystem::current_path(error)};
    const std::filesystem::path folder = program.parent_path();
    // For a program at /usr/bin/prog this gives /usr/bin and /usr/share/matchwright.
    return {folder, (folder / ".." / "share" / "matchwright").lexically_normal()};
}

void SetApplicationDirectory(const std::filesystem::path& folder) {
    overrideFolder = folder;
}

std::filesystem::path UserDataDirectory() {
    // A relative XDG_DATA_HOME is ignored, and an unset or empty HOME falls back to the current
    // folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "matchwright";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "matchwright";
}

std::string FindTemplateFile(const std::string& storedName) {
    if (IsFile(storedName))
        return storedName;
    std::vector<std::filesystem::path> folders = ApplicationDirectories();
    folders.insert(folders.begin(), UserDataDirectory());
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path candidate = folder / storedName;
        if (IsFile(candidate))
            return candidate.string();
    }
    return "";
}

std::string LocateTemplateFile(Tournament& tournament, const std::string& storedName,
                               const std::string& missingMessage) {
    std::string found = FindTemplateFile(storedName);
    if (!found.empty())
        return found;
    tournament.LoadErrors.push_back(missingMessage);
    throw Error(missingMessage);
}

} // namespace mw
