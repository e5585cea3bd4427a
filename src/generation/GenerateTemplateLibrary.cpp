/*
 * Finds draw generation templates in one user folder and then in a list of shipped folders, always
 * searched in that order. Names gathers every regular ".kvd" file through a std::set, so a name
 * held by several folders appears once, in sorted order. PathOf returns the first folder's copy,
 * which is how a user template shadows a shipped one. Write and Delete only touch the user folder,
 * and Use points the tournament at a resolved path and loads it. Filesystem calls take
 * std::error_code, so unreadable folders and entries are passed over rather than thrown.
 */
#include "generation/GenerateTemplateLibrary.h"

#include "generation/GenerateTemplate.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "persistence/AtomicFile.h"
#include "persistence/WholeFile.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

namespace mw {

namespace {

namespace fs = std::filesystem;

bool isTemplateFile(const fs::directory_entry& entry) {
    std::error_code error;
    // An entry whose status cannot be read counts as not being a template file.
    return entry.is_regular_file(error) && entry.path().extension() == ".kvd";
}

// A name the user may give: a file of the folder itself, never a path that leads elsewhere.
bool isPlainTemplateName(const std::string& name) {
    const fs::path path(name);
    // filename() == path refuses any name with a directory part, and the explicit search also
    // refuses a slash or backslash the platform might not treat as a separator. Example:
    // "Club.kvd" passes, while "sub/Club.kvd" and "Club.txt" fail.
    return !name.empty() && path.filename() == path && path.extension() == ".kvd" && name != ".kvd" &&
           name.find_first_of("/\\") == std::string::npos;
}

} // namespace

GenerateTemplateLibrary::GenerateTemplateLibrary(fs::path userFolder, std::vector<fs::path> shippedFolders)
    : userFolder_(std::move(userFolder)), shippedFolders_(std::move(shippedFolders)) {}

std::vector<std::string> GenerateTemplateLibrary::Names() const {
    std::set<std::string> names;
    std::vector<fs::path> folders = shippedFolders_;
    folders.insert(folders.begin(), userFolder_);
    for (const fs::path& folder : folders) {
        // A missing or unreadable folder sets error and ends its own listing; names already
        // gathered stay.
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            if (isTemplateFile(*entry))
                names.insert(entry->path().filename().string());
        }
    }
    return {names.begin(), names.end()};
}

fs::path GenerateTemplateLibrary::PathOf(const std::string& name) const {
    if (!isPlainTemplateName(name))
        return {};
    std::vector<fs::path> folders = shippedFolders_;
    folders.insert(folders.begin(), userFolder_);
    for (const fs::path& folder : folders) {
        std::error_code error;
        if (fs::is_regular_file(folder / name, error))
            return folder / name;
    }
    return {};
}

std::string GenerateTemplateLibrary::Selected(const Tournament& tournament) const {
    const std::vector<std::string> names = Names();
    for (const std::string& name : names) {
        std::error_code error;
        const fs::path path = PathOf(name);
        // Equal spelling is tested first. fs::equivalent then catches the same file named another
        // way, and its error_code form gives false instead of throwing when either path does not
        // exist.
        if (path == fs::path(tournament.DrawGenerateTemplate) ||
            fs::equivalent(path, tournament.DrawGenerateTemplate, error))
            return name;
    }
    return names.empty() ? std::string() : names.front();
}

std::string GenerateTemplateLibrary::Read(const std::string& name) const {
    const fs::path path = PathOf(name);
    if (path.empty())
        throw Error("Template file could not be found");
    try {
        return ReadWholeFile(path.string());
    } catch (const std::exception&) {
        // Every read failure is reported with the same not-found message.
        throw Error("Template file could not be found");
    }
}

void GenerateTemplateLibrary::Write(const std::string& name, const std::string& text) const {
    if (!isPlainTemplateName(name))
        throw Error("A template is saved under a plain file name ending in .kvd, such as My Club.kvd.");
    std::error_code error;
    // A failure to make the folder is left to the write, whose reason then reaches the user.
    fs::create_directories(userFolder_, error);
    try {
        WriteFileAtomically((userFolder_ / name).string(), text);
    } catch (const std::exception& failure) {
        throw Error(std::string("The template could not be saved: ") + failure.what());
    }
}

void GenerateTemplateLibrary::Delete(const std::string& name) const {
    std::error_code error;
    // fs::remove gives false when the user folder has no such file.
    if (isPlainTemplateName(name) && fs::remove(userFolder_ / name, error))
        return;
    // A name found nowhere at all is ignored without an error.
    if (!PathOf(name).empty())
        throw Error("A template shipped with the program cannot be deleted.");
}

void GenerateTemplateLibrary::Use(Tournament& tournament, const std::string& name) const {
    const fs::path path = PathOf(name);
    if (path.empty())
        throw Error("Template file could not be found");
    // Stored before loading, since LoadGenerateTemplate locates the file from this field.
    tournament.DrawGenerateTemplate = path.string();
    LoadGenerateTemplate(tournament);
}

} // namespace mw
