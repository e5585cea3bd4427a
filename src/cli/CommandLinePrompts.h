#pragma once

#include "session/SessionPrompts.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <random>

namespace mw {

// The environment variable that gives the password of a protected tournament.
inline constexpr const char* PasswordVariable = "MATCHWRIGHT_PASSWORD";

// What a command line answers in advance to the questions the window would ask.
struct CommandLineAnswers {
    // The answer to the questions that carry a "Dont show me this again" box (a missing partner) and,
    // with QuestionsNeedYes, to the Yes/No questions.
    bool Yes = false;
    // Fixes the random order of unranked teams in the seeding.
    std::optional<uint32_t> RandomSeed;
    // The editing commands ask as the window does: a Yes/No question is answered Yes only with Yes;
    // otherwise it is printed and answered No, and the command refuses. Without it running the command
    // is the answer.
    bool QuestionsNeedYes = false;
};

// The session's questions and messages for scripts: running the command (or --yes) is the confirmation,
// the password comes from PasswordVariable (or is typed on the terminal), messages go to standard error
// and the web site's log to standard output.
class CommandLinePrompts : public SessionPrompts {
public:
    CommandLinePrompts(std::ostream& out, std::ostream& err, CommandLineAnswers answers = {});

    // True when the password is typed on the terminal: the variable is unset and standard input is one.
    bool AsksOnTerminal() const;
    // True once a question was answered No or a message was shown: the command did not do all it was
    // asked, and an editing command then saves nothing.
    bool Refused() const { return refused_; }

    std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) override;
    bool AskYesNo(const std::string& question) override;
    void ShowMessage(const std::string& text) override;
    void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) override;
    std::unique_ptr<Progress> ShowProgress(const std::string& caption, int steps, bool showCancel) override;
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override;
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override;
    bool RankTeams(Event& event) override;
    void Log(const std::string& line) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    const CommandLineAnswers answers_;
    // One generator for the whole run, so that a seed fixes every event's order.
    std::optional<std::mt19937> random_;
    bool refused_ = false;
};

} // namespace mw
