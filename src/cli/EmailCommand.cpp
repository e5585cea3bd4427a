/*
 * Sends one e-mail per chosen player. The usage is checked first, then the body is read, and the
 * tournament is opened only to read its players. The recipients are chosen before anything goes
 * out. SendPlayerMail gets the parsed server, the content and the recipients, and reports each
 * message through PrintedProgress. An Error thrown while sending ends the command with its reason,
 * its dialog line breaks turned into terminal ones.
 */
#include "cli/EmailCommand.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/RecordLookup.h"
#include "cli/TerminalSafeOutput.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "publishing/PlayerMail.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace mw {

namespace {

// Each message is told as it goes, so that a failure later leaves a record of who has it.
class PrintedProgress : public Progress {
public:
    explicit PrintedProgress(std::ostream& out) : out_(out) {}
    // std::endl flushes, so each line is on the terminal before the next message is tried.
    void SetStatus(const std::string& text) override { out_ << OneLine(text) << std::endl; }

private:
    std::ostream& out_;
};

// The core's messages break lines for dialogs ("\r\n"); a terminal wants "\n".
std::string TerminalLines(std::string text) {
    // Only the '\r' of each pair is erased, and the search resumes at the same place, which now
    // holds the '\n': "a\r\nb" becomes "a\nb".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

std::optional<std::string> Body(const EmailOptions& options, std::ostream& err) {
    if (options.Body)
        return options.Body;
    std::error_code error;
    // Read in binary so the body's bytes, line ends included, reach the message as they are in the
    // file. The error_code overload of is_regular_file keeps a missing path from throwing; a
    // missing path and a folder both fail the test.
    std::ifstream in(*options.BodyFile, std::ios::binary);
    if (!std::filesystem::is_regular_file(*options.BodyFile, error) || !in) {
        err << "Cannot read the body file " << *options.BodyFile << ".\n";
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The named players in the order given (each once), or every player with an address.
std::optional<std::vector<MailRecipient>>
Recipients(const Tournament& tournament, const std::vector<int32_t>& playerIDs, std::ostream& err) {
    const std::vector<MailRecipient> all = MailRecipients(tournament);
    // No IDs given means every player with an address, in the order MailRecipients returns them.
    if (playerIDs.empty())
        return all;
    std::vector<MailRecipient> chosen;
    for (const int32_t playerID : playerIDs) {
        const Player* player = LookUpPlayer(tournament, playerID, err);
        if (!player)
            return std::nullopt;
        const auto named = [playerID](const MailRecipient& r) { return r.PlayerID == playerID; };
        const auto found = std::find_if(all.begin(), all.end(), named);
        if (found == all.end()) {
            err << OneLine(tournament.PlayerDisplayName(*player)) << " (player " << playerID
                << ") has no e-mail address.\n";
            return std::nullopt;
        }
        // A repeated ID keeps only its first place: IDs 7, 3, 7 give the recipients 7 and 3.
        if (std::none_of(chosen.begin(), chosen.end(), named))
            chosen.push_back(*found);
    }
    return chosen;
}

bool UsageIsWrong(const EmailOptions& options, std::ostream& err) {
    // Equal flags mean both or neither were given, and either case is a usage error.
    if (options.Body.has_value() == options.BodyFile.has_value()) {
        err << "Give exactly one of --body TEXT and --body-file PATH.\n";
        return true;
    }
    if (!ParseSmtpServer(options.Smtp)) {
        err << "The --smtp value \"" << options.Smtp
            << "\" is not HOST or HOST:PORT (a port from 1 to 65535).\n";
        return true;
    }
    return false;
}

} // namespace

int EmailCommand(const std::string& fileName, const EmailOptions& options, std::ostream& out,
                 std::ostream& err) {
    // The usage is settled before the body file is read or the tournament opened, so a usage error
    // (exit 2) reads no file.
    if (UsageIsWrong(options, err))
        return ExitUsage;
    const std::optional<std::string> body = Body(options, err);
    if (!body)
        return ExitFailure;
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    const std::optional<std::vector<MailRecipient>> recipients =
        Recipients(run.Current(), options.PlayerIDs, err);
    if (!recipients)
        return ExitFailure;
    // With no IDs and no player with an address, the list is empty rather than absent.
    if (recipients->empty()) {
        err << "No player of the tournament has an e-mail address.\n";
        return ExitFailure;
    }
    const MailContent content = {options.From, options.Subject, *body, options.Attachments};
    PrintedProgress progress(out);
    try {
        // The dereference holds because UsageIsWrong already refused an --smtp that does not
        // parse.
        const int sent = SendPlayerMail(*ParseSmtpServer(options.Smtp), content, *recipients, progress);
        out << "Sent " << sent << " messages.\n";
        return ExitSuccess;
    } catch (const Error& failure) {
        err << TerminalLines(failure.what()) << '\n';
        return ExitFailure;
    }
}

} // namespace mw
