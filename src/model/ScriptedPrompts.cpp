/*
 * Plays back queued passwords and answers in order, recording every question asked and message
 * shown.
 */
#include "model/ScriptedPrompts.h"

namespace mw {

std::optional<std::string> ScriptedPrompts::AskPassword(const std::string& caption,
                                                        const std::string& prompt) {
    // Both kinds of question go into Asked; a password request is recorded as "caption: prompt".
    Asked.push_back(caption + ": " + prompt);
    if (Passwords.empty())
        return std::nullopt;
    // A queued nullopt stands for a cancelled password dialog.
    auto answer = Passwords.front();
    Passwords.pop_front();
    return answer;
}

bool ScriptedPrompts::AskYesNo(const std::string& question) {
    Asked.push_back(question);
    if (Answers.empty())
        return false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void ScriptedPrompts::ShowMessage(const std::string& text) {
    Messages.push_back(text);
}

} // namespace mw
