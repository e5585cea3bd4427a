#pragma once

#include "model/Prompts.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// Answers from a script prepared in advance, and records what was asked and shown. An exhausted
// script cancels passwords and answers No.
class ScriptedPrompts : public Prompts {
public:
    std::deque<std::optional<std::string>> Passwords;
    std::deque<bool> Answers;
    std::vector<std::string> Asked;
    std::vector<std::string> Messages;

    std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) override;
    bool AskYesNo(const std::string& question) override;
    void ShowMessage(const std::string& text) override;
};

} // namespace mw
