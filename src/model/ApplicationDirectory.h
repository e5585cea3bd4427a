#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// The folders that hold the files shipped with the program (templates, layouts, web template sets,
// the help), in search order: the program's own folder, then its installed data folder
// (../share/matchwright), so the build tree, an installed copy and the tests find the same files.
std::vector<std::filesystem::path> ApplicationDirectories();

// Tests and tools point the search at a folder of their own; an empty path restores the default.
void SetApplicationDirectory(const std::filesystem::path& folder);

// The user's own folder for the program's files (the templates and layouts the user writes): the
// program's folder is not writable once installed. $XDG_DATA_HOME/matchwright, else
// ~/.local/share/matchwright; not created here.
std::filesystem::path UserDataDirectory();

// Where a template file is: the stored name as given, else in the user's folder, else in the application
// directories, so a file the user saved shadows a shipped one of the same name; empty when it is nowhere.
std::string FindTemplateFile(const std::string& storedName);

// FindTemplateFile for loading: when the file is nowhere, the message is added to LoadErrors and raised.
std::string LocateTemplateFile(Tournament& tournament, const std::string& storedName,
                               const std::string& missingMessage);

} // namespace mw
