#pragma once

#include <optional>
#include <string>

namespace mw {

// The questions and messages the core needs a person for. Dialogs implement it in the user
// interface; tests and the command-line tool answer from a script.
class Prompts {
public:
    virtual ~Prompts() = default;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) = 0;
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace mw
