#include "cli/CommandLinePrompts.h"

#include "cli/TerminalInput.h"
#include "generation/AutoRankList.h"

#include <cstdlib>
#include <ostream>

namespace mw {

namespace {

// Messages are written for dialogs, which break lines with "\r\n"; a terminal wants "\n".
std::string TerminalLines(std::string text) {
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt, std::ostream& err) {
    err << prompt << ": " << std::flush;
    std::optional<std::string> typed = ReadLineUnechoed();
    // The Enter the user typed was not echoed either.
    err << '\n';
    return typed;
}

} // namespace

CommandLinePrompts::CommandLinePrompts(std::ostream& out, std::ostream& err, CommandLineAnswers answers)
    : out_(out), err_(err), answers_(answers) {
    if (answers_.RandomSeed)
        random_.emplace(*answers_.RandomSeed);
}

bool CommandLinePrompts::AsksOnTerminal() const {
    return std::getenv(PasswordVariable) == nullptr && InputIsTerminal();
}

std::optional<std::string> CommandLinePrompts::AskPassword(const std::string&, const std::string& prompt) {
    if (const char* password = std::getenv(PasswordVariable))
        return std::string(password);
    if (AsksOnTerminal())
        return ReadPasswordFromTerminal(prompt, err_);
    err_ << "This tournament is protected: give its password in " << PasswordVariable << '\n';
    return std::nullopt;
}

// Without QuestionsNeedYes, the questions that must not be answered by running the command are refused
// before the session asks.
bool CommandLinePrompts::AskYesNo(const std::string& question) {
    if (!answers_.QuestionsNeedYes || answers_.Yes)
        return true;
    err_ << TerminalLines(question) << "\nGive --yes to answer Yes.\n";
    refused_ = true;
    return false;
}

void CommandLinePrompts::ShowMessage(const std::string& text) {
    err_ << TerminalLines(text) << '\n';
    refused_ = true;
}

// The note on the kept original is left out: a damaged file is never saved from the command line.
void CommandLinePrompts::ShowLoadErrors(const std::vector<std::string>& errors, const std::string&) {
    for (const std::string& error : errors)
        err_ << TerminalLines(error) << '\n';
}

std::unique_ptr<Progress> CommandLinePrompts::ShowProgress(const std::string&, int, bool) {
    return std::make_unique<Progress>();
}

bool CommandLinePrompts::AskWithCheck(const std::string& question, bool& dontShowAgain) {
    err_ << TerminalLines(question) << (answers_.Yes ? " Yes\n" : " No\n");
    dontShowAgain = false;
    return answers_.Yes;
}

void CommandLinePrompts::WarnWithCheck(const std::string& text, bool& dontShowAgain) {
    err_ << TerminalLines(text) << '\n';
    dontShowAgain = false;
}

// The seeding is accepted as the ranking dialog opens it.
bool CommandLinePrompts::RankTeams(Event& event) {
    AutoRankList::RandomSource random;
    if (random_)
        random = [this] { return static_cast<uint32_t>((*random_)()); };
    AutoRankList ranking(event, random);
    ranking.Open();
    ranking.Accept();
    return true;
}

void CommandLinePrompts::Log(const std::string& line) {
    out_ << line << '\n';
}

} // namespace mw
