#pragma once

#include "session/SessionPrompts.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mw::test {

// Answers the session's questions from queues filled by the test and records what was shown. An
// exhausted queue cancels a password and answers No.
class ScriptedSessionPrompts : public SessionPrompts {
public:
    std::deque<std::optional<std::string>> Passwords;
    std::deque<bool> Answers;
    // The seeding dialog: by default it accepts the seeding it opens with.
    std::function<bool(Event&)> OnRankTeams;

    std::vector<std::string> PasswordsAsked;
    std::vector<std::string> Questions;
    std::vector<std::string> Messages;
    std::vector<std::vector<std::string>> LoadErrors;
    std::vector<std::string> LoadErrorNotes;
    std::vector<std::string> ProgressTexts;

    std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) override;
    bool AskYesNo(const std::string& question) override;
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) override;
    std::unique_ptr<Progress> ShowProgress(const std::string&, int, bool) override;
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override;
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override;
    bool RankTeams(Event& event) override;
    void SetProgressText(const std::string& text) override;
};

} // namespace mw::test
