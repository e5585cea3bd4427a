#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Progress;
class Tournament;

// The SMTP server the organiser names; messages go out without authentication, over TLS when the
// server offers STARTTLS.
struct SmtpServer {
    std::string Host;
    int32_t Port = 25;
};

// "host" or "host:port" (port 1..65535; an IPv6 address in brackets); nullopt for an empty host, a bad
// port, blanks, control characters or anything else that would change the server's URL.
std::optional<SmtpServer> ParseSmtpServer(const std::string& text);

// The one e-mail the organiser writes. From is the sender's plain address; Attachments are file paths.
struct MailContent {
    std::string From;
    std::string Subject;
    std::string Body;
    std::vector<std::string> Attachments;
};

struct MailRecipient {
    int32_t PlayerID = 0;
    std::string Name;
    std::string Address;
};

// Every player with a non-empty e-mail address (blanks around it dropped), as the list shows them:
// sorted by displayed name, then identifier.
std::vector<MailRecipient> MailRecipients(const Tournament& tournament);

// The plain alternative of a body: every line break (LF, CR LF or CR) made CR LF.
std::string PlainMailBody(const std::string& body);
// The HTML alternative of a body: escaped, every line break -> "<BR>\r\n".
std::string HtmlMailBody(const std::string& body);

// Sends one message per recipient, in order, each to that recipient alone: the body as plain text and
// as HTML, and every attachment. The sender's and all recipients' addresses and every attachment are
// checked before anything is sent, and a fault raises mw::Error naming it. Progress: SetMaximum(count),
// then after each message SetStatus("Email Sent To: " + name) and Step(); Cancel is honoured between
// messages ("User Cancelled"). A failure stops the sending with mw::Error("Sending stopped at NAME
// <ADDRESS>: " + the server's reply or the transfer's error + ".\r\nN of M messages were sent.");
// the messages sent before stay sent. Returns the number sent, which is all of them.
int SendPlayerMail(const SmtpServer& server, const MailContent& content,
                   const std::vector<MailRecipient>& recipients, Progress& progress);

} // namespace mw
