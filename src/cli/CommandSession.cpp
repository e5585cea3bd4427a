/*
 * Runs one command-line command on a tournament file. The constructor joins the script's prompts
 * to the session and turns undo off. Open turns the session's open result into a go-on or a stop.
 * Change and Show chain opening, the right check, the change or the listing, and saving into one
 * exit status, and each stops at the first step that fails.
 */
#include "cli/CommandSession.h"

#include "cli/CliCommands.h"

#include <filesystem>
#include <ostream>

namespace mw {

namespace {

// Why a name that is not a regular file cannot be opened, in the words of the file reader.
std::string notAFileReason(const std::string& fileName) {
    // status reports through error instead of throwing, so a name that does not exist gives the
    // system's own message as the reason.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fileName, error);
    const std::string reason = error                                   ? error.message()
                               : std::filesystem::is_directory(status) ? "Is a directory"
                                                                       : "Not a regular file";
    return "Cannot open file \"" + fileName + "\". " + reason;
}

} // namespace

CommandSession::CommandSession(std::ostream& out, std::ostream& err, CommandLineAnswers answers)
    : prompts_(out, err, answers), session_(prompts_), out_(out), err_(err) {
    session_.SetKeepsUndo(false);
}

bool CommandSession::Open(const std::string& fileName) {
    // Three tries only when the password is typed at the terminal, where a person can type it
    // again; a password from the variable gets one try.
    session_.PasswordTries = prompts_.AsksOnTerminal() ? 3 : 1;
    switch (session_.Open(fileName)) {
    case TournamentSession::OpenResult::Opened:
        return true;
    case TournamentSession::OpenResult::Missing:
        err_ << notAFileReason(fileName) << '\n';
        return false;
    case TournamentSession::OpenResult::Damaged:
    case TournamentSession::OpenResult::Refused:
        // The load errors or the password's refusal have been shown.
        return false;
    }
    return false;
}

bool CommandSession::Save() {
    return session_.SaveTo(session_.FileName());
}

int CommandSession::Change(const std::string& fileName, int32_t Security::*pageRight,
                           const std::function<bool()>& change) {
    // The steps short-circuit in this order, so a failed lookup inside change, or a No answer
    // given during it, returns before Save and leaves the file as it was.
    if (!Open(fileName) || !session_.CheckRight(pageRight) || !change() || prompts_.Refused() || !Save())
        return ExitFailure;
    return ExitSuccess;
}

int CommandSession::Show(const std::string& fileName,
                         const std::function<std::string(const Tournament&)>& list) {
    if (!Open(fileName))
        return ExitFailure;
    out_ << list(session_.Current());
    return ExitSuccess;
}

} // namespace mw
