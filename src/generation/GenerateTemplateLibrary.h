#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// The draw generation templates ("*.kvd") the template selection offers: those the user wrote, kept in
// the user's own folder (the only one written to), and those shipped with the program. A user's
// template shadows a shipped one of the same name.
class GenerateTemplateLibrary {
public:
    GenerateTemplateLibrary(std::filesystem::path userFolder,
                            std::vector<std::filesystem::path> shippedFolders);

    // The template names, sorted.
    std::vector<std::string> Names() const;
    // Where the template of that name is read from; empty when there is none.
    std::filesystem::path PathOf(const std::string& name) const;
    // The name the tournament's stored template path names, else the first name (empty: none).
    std::string Selected(const Tournament& tournament) const;

    // Raises mw::Error("Template file could not be found") when there is none.
    std::string Read(const std::string& name) const;
    // Writes the text into the user's folder (made when missing). Raises mw::Error for a name that is
    // not a plain file name ending in ".kvd", or with the system's reason.
    void Write(const std::string& name, const std::string& text) const;
    // Removes the user's template; a template only shipped cannot be removed (mw::Error).
    void Delete(const std::string& name) const;

    // Makes the template the tournament's and loads it, as generation will: raises mw::Error with the
    // loader's message when it is not a good template.
    void Use(Tournament& tournament, const std::string& name) const;

private:
    std::filesystem::path userFolder_;
    std::vector<std::filesystem::path> shippedFolders_;
};

} // namespace mw
