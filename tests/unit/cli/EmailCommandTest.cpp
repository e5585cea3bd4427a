/*
 * Runs the e-mail command against a local SMTP test server and checks what that server received.
 * Each test starts from its own copy of the sample tournament. The `Email` helper builds the fixed
 * part of the command line: the copied file, the server's port, the sender and the subject. Each
 * test then adds its own flags. A successful send must leave the tournament file byte for byte as
 * it was. A refused command must send nothing at all.
 */
#include "CliFileTest.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/SmtpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mw {
namespace {

using test::DecodeBase64;

class EmailCommandTest : public CliFileTest {
protected:
    // The body runs after every member is initialised, so `sample_` already holds its path in the
    // private folder when the sample is copied there.
    EmailCommandTest() { WriteFileBytes(sample_, ReadFileBytes(MW_SAMPLE_FILE)); }

    // Flags in `more` come after the fixed ones, so a test can add any body, player and attachment
    // options it needs.
    std::vector<std::string> Email(std::vector<std::string> more) const {
        std::vector<std::string> args = {"email",     sample_,
                                         "--smtp",    "127.0.0.1:" + std::to_string(server_.Port()),
                                         "--from",    "club@galewood.example",
                                         "--subject", "Finals day"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    const std::string sample_ = dir_.File("sample.kvt");
    test::SmtpServer server_;
};

TEST_F(EmailCommandTest, SendsTheMessageWithItsAttachmentToTheGivenPlayers) {
    const std::string attachment = dir_.File("order of play.pdf");
    // The explicit length of 13 keeps the embedded NUL and the bytes after it, so the check at the
    // end proves the attachment is sent unchanged, including a bare CR LF that must not be
    // rewritten.
    const std::string pdf = std::string("%PDF-1.4\n\0\xff\r\n", 13);
    WriteFileBytes(attachment, pdf);
    WriteFileBytes(dir_.File("body.txt"), "Dear player,\nplay starts at 9.\n");
    const std::string before = ReadFileBytes(sample_);

    // Players are given as 3 then 1, and the progress lines and the captured messages both follow
    // that order, so recipient order is the order of the --player flags.
    const ProcessResult result = Cli(Email(
        {"--body-file", dir_.File("body.txt"), "--player", "3", "--player", "1", "--attach", attachment}));

    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "Email Sent To: Tomás Herrera\nEmail Sent To: Daniel Okafor\nSent 2 messages.\n");
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ReadFileBytes(sample_), before);
    const std::vector<nlohmann::json> messages = server_.Messages();
    ASSERT_EQ(messages.size(), 2u);
    // Indexed in step with the server's message list, so row i describes the i-th message sent.
    const std::vector<std::pair<std::string, std::string>> recipients = {
        {"Tomás Herrera", "tomas.herrera@example.org"}, {"Daniel Okafor", "daniel.okafor@mail.example.com"}};
    for (size_t i = 0; i < messages.size(); ++i) {
        const nlohmann::json& message = messages[i];
        SCOPED_TRACE(recipients[i].second);
        EXPECT_EQ(message["rcpt_tos"], nlohmann::json::array({recipients[i].second}));
        EXPECT_EQ(message["to_addresses"][0]["display_name"], recipients[i].first);
        EXPECT_EQ(message["headers"]["Subject"], "Finals day");
        const nlohmann::json& parts = message["parts"];
        ASSERT_EQ(parts.size(), 3u);
        // The plain-text part has each LF of the body file turned into CR LF. The next part
        // carries the same text with `<BR>` added before each line end.
        EXPECT_EQ(DecodeBase64(parts[0]["payload_base64"]), "Dear player,\r\nplay starts at 9.\r\n");
        EXPECT_EQ(DecodeBase64(parts[1]["payload_base64"]), "Dear player,<BR>\r\nplay starts at 9.<BR>\r\n");
        EXPECT_EQ(parts[2]["filename"], "order of play.pdf");
        EXPECT_EQ(parts[2]["content_type"], "application/pdf");
        EXPECT_EQ(DecodeBase64(parts[2]["payload_base64"]), pdf);
    }
}

// A name is one line of the progress, whatever it holds.
TEST_F(EmailCommandTest, APlayerNameWithALineFeedStaysOnItsProgressLine) {
    {
        Tournament t;
        LoadFromFile(t, sample_);
        // Adds a line feed and a header-like line to player 3's first name, then saves it back to
        // the copied file before the tool runs.
        t.FindPlayer(3)->FirstName += "\nX-Injected: yes";
        SaveToFile(t, sample_);
    }
    const ProcessResult result = Cli(Email({"--body", "x", "--player", "3"}));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "Email Sent To: Tomás\\u000aX-Injected: yes Herrera\nSent 1 messages.\n");
}

TEST_F(EmailCommandTest, RefusesBeforeSendingAnything) {
    const ProcessResult added =
        Cli({"player", "add", sample_, "--field", "FirstName=Nomail", "--field", "LastName=Player"});
    ASSERT_EQ(added.ExitCode, 0) << added.Err;
    // The tool's first output line, up to the newline, is the new player's identifier; that player
    // has no e-mail address.
    const std::string nomail = added.Out.substr(0, added.Out.find('\n'));
    const std::string missing = dir_.File("missing.pdf");
    // Exit code 2 rows are usage errors found in the arguments. Exit code 1 rows fail on the
    // tournament's data or on the files the command reads. Player 1 is valid in the 999 row, yet
    // nothing goes out.
    RunCases(sample_,
             {
                 {Email({}), 2, "", "Give exactly one of --body TEXT and --body-file PATH.\n"},
                 {Email({"--body", "x", "--body-file", "b.txt"}), 2, "", "excludes", true},
                 {{"email", sample_, "--smtp", "mail host", "--from", "club@galewood.example", "--subject",
                   "s", "--body", "x"},
                  2,
                  "",
                  "The --smtp value \"mail host\" is not HOST or HOST:PORT (a port from 1 to 65535).\n"},
                 {Email({"--body", "x", "--player", "1", "--player", "999"}), 1, "",
                  "There is no player with the identifier 999.\n"},
                 {Email({"--body", "x", "--player", nomail}), 1, "",
                  "Nomail Player (player " + nomail + ") has no e-mail address.\n"},
                 {Email({"--body", "x", "--attach", missing}), 1, "",
                  "The attachment \"" + missing +
                      "\" cannot be read: No such file or directory. Nothing was sent.\n"},
             });
    // Checked after every row has run, so every refusal, including those with some valid
    // recipients, happened before any message was sent.
    EXPECT_TRUE(server_.Messages().empty());
}

} // namespace
} // namespace mw
