/*
 * Tests player e-mail sending against a local SMTP test server. The server's Messages() returns
 * each received message as JSON parsed on its side: envelope, headers, MIME structure, decoded
 * addresses, defects, and parts with their payloads in base64. The fixture owns that server and a
 * TempFolder that holds attachments until the test ends. Tests build a MailContent and a list of
 * MailRecipient entries, send them with SendPlayerMail, and compare the parsed messages, the
 * progress record and the exact error text with what is expected. The remaining tests call the
 * parsing, listing and formatting helpers directly.
 */
#include "publishing/PlayerMail.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "publishing/MailText.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ServerProcess.h"
#include "support/SmtpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::DecodeBase64;
using test::RecordingProgress;
using test::TempFolder;
using test::WriteFile;

// Its domain also ends every Message-ID, which the pattern in the first test expects.
constexpr const char* Sender = "club@galewood.example";

// Every byte value, so that any transfer that treats the file as text is caught.
std::string AllBytes() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    // The trailing ".\r\n" adds a line holding only a dot, which ends the data in SMTP if sent
    // unescaped.
    return bytes + "\r\n\n\r.\r\n";
}

std::string Payload(const json& part) {
    // at() throws when a part has no payload field, so a missing payload fails loudly instead of
    // comparing as empty.
    return DecodeBase64(part.at("payload_base64").get<std::string>());
}

// The parts of a message that are not the two alternatives of the body.
std::vector<json> Attachments(const json& message) {
    const auto& parts = message.at("parts");
    // Parts 0 and 1 are the plain and HTML alternatives, as the structure check shows. A message
    // with fewer than two parts would put begin() + 2 past the end.
    return {parts.begin() + 2, parts.end()};
}

std::vector<std::string> Subjects(const std::vector<json>& messages) {
    std::vector<std::string> subjects;
    for (const json& message : messages)
        subjects.push_back(message.at("headers").at("Subject").get<std::string>());
    return subjects;
}

class PlayerMailTest : public ::testing::Test {
protected:
    // This SmtpServer is the host and port pair the mail code takes, not the test::SmtpServer
    // member that receives the mail.
    SmtpServer Server() const { return {"127.0.0.1", server.Port()}; }

    static MailContent Content(const std::string& subject, const std::string& body = "Hello") {
        // Sender, subject and body, with no attachments.
        return {Sender, subject, body, {}};
    }

    std::string Attachment(const std::string& name, const std::string& bytes) const {
        // The file stays in the fixture's folder until the test ends; the full path is what the
        // mail code reads.
        WriteFile(files.Path() / name, bytes);
        return (files.Path() / name).string();
    }

    // The text of the error the sending raised; empty when it raised none.
    std::string Failure(const SmtpServer& smtp, const MailContent& content,
                        const std::vector<MailRecipient>& recipients, RecordingProgress& progress) {
        try {
            // Only Error is caught, so any other exception escapes and fails the test.
            SendPlayerMail(smtp, content, recipients, progress);
        } catch (const Error& error) {
            return error.what();
        }
        return "";
    }

    test::SmtpServer server;
    TempFolder files;
};

TEST_F(PlayerMailTest, EachPlayerGetsOneMessageWithBothAlternativesAndTheAttachments) {
    const std::vector<MailRecipient> recipients = {
        {4, "Ann Archer", "ann@example.com"},
        {2, "J. O'Neil", "j.o'neil+club@sub.example.org"},
        {9, "", "nameless@example.net"},
    };
    MailContent content = Content("Draws for Saturday", "Hello,\nthe draws are attached.\n");
    content.Attachments = {Attachment("draws.pdf", AllBytes()),
                           Attachment("Notes.TXT", "Line one\nLine two\r\n")};
    RecordingProgress progress;

    // The return value is the number of messages sent.
    EXPECT_EQ(SendPlayerMail(Server(), content, recipients, progress), 3);

    const std::vector<json> messages = server.Messages();
    ASSERT_EQ(messages.size(), recipients.size());
    std::set<std::string> messageIds;
    for (size_t i = 0; i < messages.size(); ++i) {
        const json& message = messages[i];
        const MailRecipient& to = recipients[i];
        SCOPED_TRACE(to.Address);
        EXPECT_EQ(message["mail_from"], Sender);
        // Exactly one envelope recipient per message, so no player's address reaches another.
        EXPECT_EQ(message["rcpt_tos"], json::array({to.Address}));
        EXPECT_EQ(message["to_addresses"],
                  json::array({{{"display_name", to.Name}, {"addr_spec", to.Address}}}));
        EXPECT_EQ(message["headers"]["From"], Sender);
        EXPECT_EQ(message["headers"]["Subject"], "Draws for Saturday");
        EXPECT_EQ(message["defects"], json::array());
        // Python read a date with its zone, and it is the time of sending.
        ASSERT_TRUE(message["date_age_seconds"].is_number()) << message["headers"]["Date"];
        // abs allows the stamp to be up to an hour either way from the receiving time.
        EXPECT_LT(std::abs(message["date_age_seconds"].get<double>()), 3600.0);
        const std::string messageId = message["headers"]["Message-ID"];
        // 32 lowercase hex digits before the sender's domain; the set checks below that no two
        // messages share an ID.
        EXPECT_TRUE(std::regex_match(messageId, std::regex("<[0-9a-f]{32}@galewood\\.example>")))
            << messageId;
        messageIds.insert(messageId);

        EXPECT_EQ(message["structure"], json::array({"multipart/mixed", "multipart/alternative", "text/plain",
                                                     "text/html", "application/pdf", "text/plain"}));
        const json& parts = message["parts"];
        for (const json& text : {parts[0], parts[1]}) {
            EXPECT_EQ(text["charset"], "utf-8");
            EXPECT_EQ(text["transfer_encoding"], "quoted-printable");
            EXPECT_TRUE(text["filename"].is_null());
        }
        // A bare LF in the body arrives as CRLF; the HTML form puts <BR> before each line end.
        EXPECT_EQ(Payload(parts[0]), "Hello,\r\nthe draws are attached.\r\n");
        EXPECT_EQ(Payload(parts[1]), "Hello,<BR>\r\nthe draws are attached.<BR>\r\n");
        const std::vector<json> attachments = Attachments(message);
        ASSERT_EQ(attachments.size(), 2u);
        EXPECT_EQ(attachments[0]["filename"], "draws.pdf");
        EXPECT_EQ(Payload(attachments[0]), AllBytes());
        EXPECT_EQ(attachments[1]["filename"], "Notes.TXT");
        // Attachments, unlike the body, keep their mixed LF and CRLF unchanged, because base64
        // carries them byte for byte.
        EXPECT_EQ(Payload(attachments[1]), "Line one\nLine two\r\n");
        for (const json& attachment : attachments) {
            EXPECT_EQ(attachment["disposition"], "attachment");
            EXPECT_EQ(attachment["transfer_encoding"], "base64");
        }
    }
    EXPECT_EQ(messageIds.size(), messages.size());
    // One step per message. The status shows the display name, which is empty for the recipient
    // without one.
    EXPECT_EQ(progress.Maximum, 3);
    EXPECT_EQ(progress.Steps, 3);
    EXPECT_EQ(progress.Statuses, (std::vector<std::string>{"Email Sent To: Ann Archer",
                                                           "Email Sent To: J. O'Neil", "Email Sent To: "}));
}

TEST_F(PlayerMailTest, TheBodyKeepsItsLinesInBothAlternatives) {
    struct Case {
        std::string body;
        std::string plain;
        std::string html;
    };
    // Thirty copies of a 6-character piece that takes 7 bytes in UTF-8: 210 bytes, far past
    // quoted-printable's 76-character line limit, so the encoding must wrap it.
    const std::string longLine = [] {
        std::string line;
        for (int i = 0; i < 30; ++i)
            line += "Zoë = ";
        return line;
    }();
    // LF, CRLF and a lone CR all become CRLF, and the HTML form escapes &, <, >, double and single
    // quotes.
    const std::vector<Case> cases = {
        {"One\nTwo & <three>\n", "One\r\nTwo & <three>\r\n", "One<BR>\r\nTwo &amp; &lt;three&gt;<BR>\r\n"},
        {"\"One\"\r\n'two'\r\n\r\n", "\"One\"\r\n'two'\r\n\r\n",
         "&quot;One&quot;<BR>\r\n&#39;two&#39;<BR>\r\n<BR>\r\n"},
        // A line of a lone dot would end the message in SMTP; a long line is wrapped by the encoding.
        {"One\rTwo  \r\r.\r." + longLine, "One\r\nTwo  \r\n\r\n.\r\n." + longLine,
         "One<BR>\r\nTwo  <BR>\r\n<BR>\r\n.<BR>\r\n." + longLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        // The body helpers are checked on their own first, then the same body is sent to show the
        // wire payload matches them.
        EXPECT_EQ(PlainMailBody(c.body), c.plain);
        EXPECT_EQ(HtmlMailBody(c.body), c.html);
        RecordingProgress progress;
        SendPlayerMail(Server(), Content("Lines", c.body), {{1, "Ann Archer", "ann@example.com"}}, progress);
        const json message = server.Messages().back();
        EXPECT_EQ(Payload(message["parts"][0]), c.plain);
        EXPECT_EQ(Payload(message["parts"][1]), c.html);
    }
}

TEST_F(PlayerMailTest, NamesSubjectsAndFileNamesCannotAddHeadersAndArriveIntact) {
    const std::string foreign = "Zoë Ångström-Łukasiewicz 山田太郎 Þórunn Ævarsdóttir Ñandú";
    struct Name {
        MailRecipient recipient;
        std::string shown;
        // Longer than one encoded-word holds. Python 3.11's address parser keeps the blank between two
        // encoded-words, which RFC 2047 drops, so such a name is checked with Python's older decoder.
        bool severalWords;
    };
    // Line breaks are removed from display names, so "Bcc:" stays inside the name instead of
    // starting a header.
    const std::vector<Name> names = {
        {{1, "Bob\r\nBcc: evil@example.com", "bob@example.com"}, "BobBcc: evil@example.com", false},
        {{2, "Zoë Ångström 山田", "zoe@example.com"}, "Zoë Ångström 山田", false},
        {{3, foreign, "thorunn@example.com"}, foreign, true},
        {{4, "Jack \"the\" O'Neil, Jr. \\", "jack@example.com"}, "Jack \"the\" O'Neil, Jr. \\", false},
    };
    std::vector<MailRecipient> recipients;
    for (const Name& name : names)
        recipients.push_back(name.recipient);
    struct Case {
        std::string subject;
        std::string arrives;
    };
    // The first subject must not add headers. The second arrives literally, including text that
    // looks like an encoded word, so the sender must encode it rather than pass it through.
    const std::vector<Case> subjects = {
        {"Results\r\nBcc: evil@example.com\nX-Evil: 1", "ResultsBcc: evil@example.comX-Evil: 1"},
        {"Résultats du tournoi — " + foreign + " — 🎾 =?UTF-8?B?QQ==?=",
         "Résultats du tournoi — " + foreign + " — 🎾 =?UTF-8?B?QQ==?="},
    };
    MailContent content = Content("");
    const std::string longFileName = "Tableau final — Zoë's \"draw\" Ångström-Łukasiewicz.csv";
    content.Attachments = {Attachment(longFileName, "a,b\r\n"), Attachment("back\\slash.ics", "x"),
                           Attachment("tab\tbed.docx", "y")};
    for (const Case& c : subjects) {
        content.Subject = c.subject;
        RecordingProgress progress;
        SendPlayerMail(Server(), content, recipients, progress);
    }

    const std::vector<json> messages = server.Messages();
    // Each subject goes to all four recipients in turn, so message i went to names[i % 4] with
    // subject i / 4. Message 5, for example, went to the second name with the second subject.
    ASSERT_EQ(messages.size(), subjects.size() * recipients.size());
    // Matches an RFC 2047 encoded word: =?charset?B-or-Q?text?=.
    const std::regex encodedWord("=\\?[^?]*\\?[BbQq]\\?[^?]*\\?=");
    for (size_t i = 0; i < messages.size(); ++i) {
        const json& message = messages[i];
        const Name& name = names[i % names.size()];
        const std::string& address = name.recipient.Address;
        SCOPED_TRACE(name.shown);
        EXPECT_EQ(message["rcpt_tos"], json::array({address}));
        ASSERT_EQ(message["to_addresses"].size(), 1u);
        EXPECT_EQ(message["to_addresses"][0]["addr_spec"], address);
        if (name.severalWords) {
            EXPECT_EQ(message["to_rfc2047_decoded"], name.shown + " <" + address + ">");
        } else {
            EXPECT_EQ(message["to_addresses"][0]["display_name"], name.shown);
        }
        EXPECT_EQ(message["headers"]["Subject"], subjects[i / recipients.size()].arrives);
        EXPECT_EQ(message["defects"], json::array());
        // Sorted header names must be exactly these seven: no Bcc or X-Evil survived.
        std::vector<std::string> names = message["header_names"];
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "Date", "From", "Message-ID",
                                                   "Mime-Version", "Subject", "To"}));
        for (const std::string line : message["raw_header_lines"]) {
            // Bytes from 0x80 up are negative in a signed char and fail, so every header byte must
            // be 7-bit and neither NUL nor DEL. 998 is the SMTP line limit, and 75 is RFC 2047's
            // limit on one encoded word.
            EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c > 0 && c < 0x7f; }))
                << line;
            EXPECT_LE(line.size(), 998u);
            for (auto word = std::sregex_iterator(line.begin(), line.end(), encodedWord);
                 word != std::sregex_iterator(); ++word)
                EXPECT_LE(word->length(), 75) << word->str();
        }
        const std::vector<json> attachments = Attachments(message);
        ASSERT_EQ(attachments.size(), 3u);
        EXPECT_EQ(attachments[0]["filename"], longFileName);
        // Content types follow the file extension.
        EXPECT_EQ(attachments[0]["content_type"], "text/csv");
        EXPECT_EQ(attachments[1]["filename"], "back\\slash.ics");
        EXPECT_EQ(attachments[1]["content_type"], "text/calendar");
        // The tab is removed from the file name, as line breaks are from display names.
        EXPECT_EQ(attachments[2]["filename"], "tabbed.docx");
        EXPECT_EQ(attachments[2]["content_type"],
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    }
}

TEST_F(PlayerMailTest, AFailureStopsTheSendingAndTellsHowManyWereSent) {
    const MailRecipient ann = {1, "Ann Archer", "ann@example.com"};
    const MailRecipient carol = {2, "Carol Refused", "carol.refused@example.com"};
    const MailRecipient dave = {3, "Dave Dunn", "dave@example.com"};
    // Nobody listens on a port just handed out and let go.
    const SmtpServer nobody = {"127.0.0.1", test::ServerProcess::FreePort()};
    struct Case {
        SmtpServer smtp;
        std::vector<MailRecipient> recipients;
        std::string start;
        std::string end;
        int sent;
    };
    // In the first case the server refuses the second recipient with 550 after the first message
    // went out, and the third recipient is never tried. In the second case the very first
    // connection fails.
    const std::vector<Case> cases = {
        {Server(),
         {ann, carol, dave},
         "Sending stopped at Carol Refused <carol.refused@example.com>: 550 5.1.1 No such user.\r\n",
         "1 of 3 messages were sent.",
         1},
        {nobody,
         {dave, ann},
         "Sending stopped at Dave Dunn <dave@example.com>: Failed to connect to 127.0.0.1 port",
         ".\r\n0 of 2 messages were sent.",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        RecordingProgress progress;
        const size_t before = server.Messages().size();
        const std::string failure = Failure(c.smtp, Content("Stops"), c.recipients, progress);
        EXPECT_EQ(failure.rfind(c.start, 0), 0u) << failure;
        EXPECT_GT(failure.size(), c.end.size());
        // min keeps substr in range even if the size check above failed, since EXPECT_GT does not
        // stop the test.
        EXPECT_EQ(failure.substr(failure.size() - std::min(failure.size(), c.end.size())), c.end) << failure;
        EXPECT_EQ(progress.Steps, c.sent);
        const std::vector<json> messages = server.Messages();
        ASSERT_EQ(messages.size(), before + static_cast<size_t>(c.sent));
        if (c.sent > 0) {
            // The one message that got through is the first recipient's, sent before the refusal.
            EXPECT_EQ(messages.back()["rcpt_tos"], json::array({ann.Address}));
        }
    }
}

TEST_F(PlayerMailTest, BadAddressesAndUnreadableFilesAreRefusedBeforeAnythingIsSent) {
    const std::string missing = (files.Path() / "missing.pdf").string();
    struct Case {
        std::function<void(MailContent&, std::vector<MailRecipient>&)> spoil;
        std::string failure;
    };
    // Each case spoils one input; r[1] is the second recipient, so its name appears in the error.
    const std::vector<Case> cases = {
        {[](MailContent& m, auto&) { m.From = "club at galewood.example"; },
         "The sender's address \"club at galewood.example\" is not a valid e-mail address. Nothing was "
         "sent."},
        {[](MailContent&, auto& r) { r[1].Address = "bob@@example.com"; },
         "The e-mail address \"bob@@example.com\" of Bob Brown is not valid. Nothing was sent."},
        {[](MailContent&, auto& r) { r[1].Address = "bob@example.com\r\nRCPT TO:<eve@example.com>"; },
         "The e-mail address \"bob@example.com\r\nRCPT TO:<eve@example.com>\" of Bob Brown is not valid. "
         "Nothing "
         "was sent."},
        {[&](MailContent& m, auto&) { m.Attachments.push_back(missing); },
         "The attachment \"" + missing + "\" cannot be read: No such file or directory. Nothing was sent."},
        {[&](MailContent& m, auto&) { m.Attachments.push_back(files.Path().string()); },
         "The attachment \"" + files.Path().string() +
             "\" cannot be read: it is not a file. Nothing was sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        MailContent content = Content("Refused");
        std::vector<MailRecipient> recipients = {{1, "Ann Archer", "ann@example.com"},
                                                 {2, "Bob Brown", "bob@example.com"}};
        c.spoil(content, recipients);
        RecordingProgress progress;
        EXPECT_EQ(Failure(Server(), content, recipients, progress), c.failure);
        // No step was taken and, as the final check shows, the server got nothing: every input is
        // checked before connecting.
        EXPECT_EQ(progress.Steps, 0);
    }
    EXPECT_TRUE(server.Messages().empty());
}

TEST(PlayerMailAddressTest, OnlyPlainAddressesAreAccepted) {
    // The longest address SMTP carries, and one byte more.
    const std::string label(61, 'b');
    const std::string longest = std::string(64, 'a') + "@" + label + "." + label + "." + label + ".com";
    EXPECT_TRUE(IsPlainAddress(longest));
    EXPECT_FALSE(IsPlainAddress("a" + longest));
    // An IP literal, non-ASCII letters and every special character allowed in a local part are
    // accepted.
    for (const char* good : {"ann@example.com", "j.o'neil+club@sub.example.org", "x@[192.0.2.1]",
                             "zoë@exämple.de", "a!#$%&*/=?^_`{|}~-@example.com"})
        EXPECT_TRUE(IsPlainAddress(good)) << good;
    // Rejected: missing parts, repeated @, display names, lists, blanks, quotes, comments, an
    // underscore in the domain, control characters, and IP literals that are unclosed or hide
    // other text.
    for (const char* bad : {"",
                            "ann",
                            "@example.com",
                            "ann@",
                            "ann@@example.com",
                            "ann@b@example.com",
                            "Ann <ann@example.com>",
                            "ann@example.com, bob@example.com",
                            "ann @example.com",
                            "ann@example.com ",
                            "\"ann\"@example.com",
                            "ann(x)@example.com",
                            "ann@exam_ple.com",
                            "ann@example.com\r\n",
                            "ann\t@example.com",
                            "ann;x@example.com",
                            "ann@[1.2.3.4",
                            "a@[x,b@evil.com]",
                            "jm@[127.0.(0.1]",
                            "a@[1.2.3.4>]"})
        EXPECT_FALSE(IsPlainAddress(bad)) << bad;
}

TEST(PlayerMailServerTest, ParseSmtpServerTakesAHostAndAnOptionalPort) {
    struct Case {
        std::string text;
        std::optional<SmtpServer> server;
    };
    // Port 25 is the default, ports 1 to 65535 are allowed, an IPv6 host must be in brackets, and
    // an underscore is allowed in a host here, unlike in an address domain.
    const std::vector<Case> cases = {
        {"mail.example.com", SmtpServer{"mail.example.com", 25}},
        {"mail.example.com:587", SmtpServer{"mail.example.com", 587}},
        {"127.0.0.1:1", SmtpServer{"127.0.0.1", 1}},
        {"smtp_relay:65535", SmtpServer{"smtp_relay", 65535}},
        {"[::1]", SmtpServer{"::1", 25}},
        {"[2001:db8::5]:2525", SmtpServer{"2001:db8::5", 2525}},
        {"", std::nullopt},
        {":25", std::nullopt},
        {"mail.example.com:", std::nullopt},
        {"mail.example.com:0", std::nullopt},
        {"mail.example.com:65536", std::nullopt},
        {"mail.example.com:-25", std::nullopt},
        {"mail.example.com:25x", std::nullopt},
        {"mail.example.com:25:26", std::nullopt},
        {"mail example.com", std::nullopt},
        {" mail.example.com", std::nullopt},
        {"mail.example.com\r\n", std::nullopt},
        {"user@mail.example.com", std::nullopt},
        {"mail.example.com/path", std::nullopt},
        {"::1", std::nullopt},
        {"[::1", std::nullopt},
        {"[mail.example.com]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<SmtpServer> parsed = ParseSmtpServer(c.text);
        // ASSERT stops before the optional that is not present would be dereferenced.
        ASSERT_EQ(parsed.has_value(), c.server.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->Host, c.server->Host);
            EXPECT_EQ(parsed->Port, c.server->Port);
        }
    }
}

TEST_F(PlayerMailTest, CancelStopsBetweenMessages) {
    const std::vector<MailRecipient> recipients = {{1, "Ann Archer", "ann@example.com"},
                                                   {2, "Bob Brown", "bob@example.com"},
                                                   {3, "Cid Cole", "cid@example.com"}};
    struct Case {
        int cancelAfter;
        std::string failure;
    };
    for (const Case& c : std::vector<Case>{{0, "User Cancelled\r\n0 of 3 messages were sent."},
                                           {2, "User Cancelled\r\n2 of 3 messages were sent."}}) {
        RecordingProgress progress;
        progress.CancelAfter = c.cancelAfter;
        const size_t before = server.Messages().size();
        EXPECT_EQ(Failure(Server(), Content("Cancel"), recipients, progress), c.failure);
        // Exactly cancelAfter messages arrive, so cancelling is checked only between messages, and
        // the error reports the same count.
        EXPECT_EQ(server.Messages().size(), before + static_cast<size_t>(c.cancelAfter));
    }
    // Across both cases only two messages arrived: none from the first case and two from the
    // second.
    EXPECT_EQ(Subjects(server.Messages()), (std::vector<std::string>{"Cancel", "Cancel"}));
}

TEST(PlayerMailRecipientsTest, PlayersWithAnAddressAsTheListShowsThem) {
    Tournament tournament;
    // Blanks and tabs around an address are trimmed, and a player whose address is only blanks is
    // left out.
    tournament.AddPlayer("Zoë", "Adams").Email = " zoe@example.com\t";
    tournament.AddPlayer("Ann", "Brown").Email = "ann.b@example.com";
    tournament.AddPlayer("No", "Address").Email = "  ";
    tournament.AddPlayer("Ann", "Brown").Email = "other.ann@example.com";
    tournament.AddPlayer("", "Cher").Email = "cher@example.com";
    // Short names show the first initial and the last name; a player with no first name shows the
    // last name alone.
    tournament.ShowFullNames = false;

    const std::vector<MailRecipient> recipients = MailRecipients(tournament);

    // Ordered by shown name, so the two "A. Brown" entries come first, in ID order 2 then 4. IDs
    // follow the order the players were added.
    const std::vector<std::tuple<int32_t, std::string, std::string>> expected = {
        {2, "A. Brown", "ann.b@example.com"},
        {4, "A. Brown", "other.ann@example.com"},
        {5, "Cher", "cher@example.com"},
        {1, "Z. Adams", "zoe@example.com"},
    };
    ASSERT_EQ(recipients.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::tie(recipients[i].PlayerID, recipients[i].Name, recipients[i].Address), expected[i]);
}

TEST(PlayerMailDateTest, DatesAreWrittenInEnglishAndUtc) {
    using namespace std::chrono;
    EXPECT_EQ(MailDate(sys_days(1970y / January / 1)), "Thu, 01 Jan 1970 00:00:00 +0000");
    // Milliseconds are dropped rather than rounded: 7.999 seconds prints as 07.
    EXPECT_EQ(
        MailDate(sys_days(2024y / February / 29) + hours(23) + minutes(59) + seconds(7) + milliseconds(999)),
        "Thu, 29 Feb 2024 23:59:07 +0000");
}

} // namespace
} // namespace mw
