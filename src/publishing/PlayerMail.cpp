/*
 * Sends one e-mail per recipient over a single SMTP connection through libcurl. SendPlayerMail
 * first checks the sender, every recipient address and every attachment, then opens an SmtpSession
 * and, for each recipient in turn, builds that message's recipient list, header list and MIME tree
 * (plain and HTML alternatives, then base64 attachments) and performs the transfer. A debug
 * callback keeps the server's latest reply so that a refusal is reported in the server's own
 * words, and a progress callback keeps the window's events running while parking any exception
 * until the transfer returns. ParseSmtpServer checks the "host[:port]" text the organiser types,
 * and MailRecipients gathers and orders the players' addresses.
 */
#include "publishing/PlayerMail.h"

#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "presentation/HtmlText.h"
#include "publishing/CurlHandle.h"
#include "publishing/MailText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

namespace mw {

namespace fs = std::filesystem;

namespace {

// SendPlayerMail joins it to the count, as in "User Cancelled\r\n2 of 5 messages were sent."
constexpr const char* CancelledText = "User Cancelled";
// Added to every fault found before sending starts; the leading blank lets it follow the
// sentence's own full stop.
constexpr const char* NothingSentText = " Nothing was sent.";
// An unreachable or silent server must fail in bounded time; a slow upload of attachments may go on
// as long as bytes move.
constexpr long ConnectTimeoutSeconds = 15;
constexpr long ResponseTimeoutSeconds = 60;
constexpr long StalledSeconds = 60;

// Let unique_ptr free libcurl's MIME trees and string lists on every exit, including the
// exceptions raised while a message is being put together.
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

// Builds a libcurl string list from the lines in order; an empty vector gives a null list.
List CurlList(const std::vector<std::string>& lines) {
    List list;
    for (const std::string& line : lines) {
        // The head changes with the first item only; on failure the list stays as it was.
        curl_slist* longer = curl_slist_append(list.get(), line.c_str());
        if (!longer)
            throw Error("Out of memory");
        // After the first item, curl_slist_append returns the same head the pointer already holds,
        // and reset on that same pointer would free the list being kept; releasing first avoids
        // that.
        std::ignore = list.release();
        list.reset(longer);
    }
    return list;
}

// Turns a failed libcurl call into mw::Error carrying libcurl's own text for the code.
void Check(CURLcode code) {
    if (code != CURLE_OK)
        throw Error(std::string("The message could not be put together: ") + curl_easy_strerror(code));
}

curl_mimepart* AddPart(curl_mime* mime) {
    curl_mimepart* part = curl_mime_addpart(mime);
    if (!part)
        throw Error("Out of memory");
    return part;
}

Mime NewMime(CURL* curl) {
    Mime mime(curl_mime_init(curl));
    if (!mime)
        throw Error("Out of memory");
    return mime;
}

// Quoted-printable keeps non-ASCII UTF-8 and long lines of the organiser's text within the limits
// of a mail line.
void AddText(curl_mime* mime, const std::string& text, const char* type) {
    curl_mimepart* part = AddPart(mime);
    Check(curl_mime_data(part, text.data(), text.size()));
    Check(curl_mime_type(part, type));
    Check(curl_mime_encoder(part, "quoted-printable"));
}

// Base64, since an attachment may hold any bytes; its name and content type come from the path.
void AddAttachment(curl_mime* mime, const std::string& path) {
    curl_mimepart* part = AddPart(mime);
    Check(curl_mime_filedata(part, path.c_str()));
    // After the file, whose own name it replaces.
    Check(curl_mime_filename(part, AttachmentFileName(path).c_str()));
    Check(curl_mime_type(part, AttachmentContentType(path).c_str()));
    Check(curl_mime_encoder(part, "base64"));
}

// multipart/mixed: the two alternatives of the body first, then the attachments.
Mime MessageBody(CURL* curl, const MailContent& content) {
    // Plain first, then HTML: a mail reader shows the last alternative it can display, so HTML is
    // preferred where it is supported.
    Mime alternatives = NewMime(curl);
    AddText(alternatives.get(), PlainMailBody(content.Body), "text/plain; charset=utf-8");
    AddText(alternatives.get(), HtmlMailBody(content.Body), "text/html; charset=utf-8");
    Mime mixed = NewMime(curl);
    curl_mimepart* body = AddPart(mixed.get());
    Check(curl_mime_subparts(body, alternatives.get()));
    // The outer tree owns the alternatives now.
    std::ignore = alternatives.release();
    Check(curl_mime_type(body, "multipart/alternative"));
    for (const std::string& path : content.Attachments)
        AddAttachment(mixed.get(), path);
    return mixed;
}

// Built per message, so each message gets the current time as its Date and a Message-ID made for
// that call; libcurl takes SMTP headers through its HTTP header option.
List MessageHeaders(const MailContent& content, const MailRecipient& to) {
    return CurlList({
        "From: " + content.From,
        "To: " + MailboxHeaderValue(to.Name, to.Address),
        "Subject: " + SubjectHeaderValue(content.Subject),
        "Date: " + MailDate(std::chrono::system_clock::now()),
        "Message-ID: " + NewMessageId(content.From),
    });
}

// Trims trailing stops and blanks so the caller can add exactly one: "Timeout was reached. "
// becomes "Timeout was reached".
std::string WithoutFinalStop(std::string text) {
    while (!text.empty() && (text.back() == '.' || std::isspace(static_cast<unsigned char>(text.back()))))
        text.pop_back();
    return text;
}

// One connection for all the messages: libcurl keeps it open while the handle lives and sends QUIT
// when the handle goes.
class SmtpSession {
public:
    SmtpSession(const SmtpServer& server, const std::string& from, Progress& progress)
        : progress_(progress), curl_(curl_easy_init()) {
        if (!curl_)
            throw Error("Could not start the mail transfer");
        const bool ipv6 = server.Host.find(':') != std::string::npos;
        const std::string host = ipv6 ? "[" + server.Host + "]" : server.Host;
        const std::string url = "smtp://" + host + ":" + std::to_string(server.Port);
        CURL* curl = curl_.get();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Only SMTP is allowed, so the URL cannot lead libcurl to any other protocol.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
        // The envelope sender, the same address the From header shows.
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
        // STARTTLS when the server offers it, with the certificate checked; plain otherwise.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
        // The server's replies tell why a message was refused better than libcurl's summary does.
        WatchTransfers(
            curl, {error_.data(), &SmtpSession::OnProgress, &SmtpSession::OnDebug, this, StalledSeconds});
    }

    // Raises mw::Error with the server's refusal, or the transfer's own error when the server did not
    // refuse (no connection, a time-out, an unreadable file).
    void Send(const MailContent& content, const MailRecipient& to) {
        // The lists and the MIME tree live until Send returns, which covers the whole transfer.
        const List recipients = CurlList({to.Address});
        const List headers = MessageHeaders(content, to);
        const Mime body = MessageBody(curl_.get(), content);
        CURL* curl = curl_.get();
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, body.get());
        const CURLcode code = Perform();
        // The lists and the body go with this message: the handle must not keep pointing at them.
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
        // An exception from a callback comes first: the code libcurl returns after an aborted
        // callback only says the callback stopped it.
        if (callbackFailure_)
            std::rethrow_exception(std::exchange(callbackFailure_, nullptr));
        if (code != CURLE_OK)
            throw Error(FailureReason(code));
    }

private:
    // Clears what the previous message left, so its reply or error text cannot be reported as this
    // message's reason.
    CURLcode Perform() {
        error_.fill('\0');
        reply_.clear();
        replyComplete_ = true;
        quitting_ = false;
        return curl_easy_perform(curl_.get());
    }

    // Example: reply lines "550-Mailbox" and "550 unavailable" give "550-Mailbox 550 unavailable";
    // when the last reply was not a 4xx or 5xx refusal, libcurl's detailed error buffer is used,
    // or else the code's generic text.
    std::string FailureReason(CURLcode code) const {
        // OnServerLines never stores an empty line, so the first character always exists.
        const bool refused = !reply_.empty() && (reply_.front()[0] == '4' || reply_.front()[0] == '5');
        if (refused) {
            std::string reply;
            for (const std::string& line : reply_)
                reply += (reply.empty() ? "" : " ") + line;
            return reply;
        }
        return error_[0] != '\0' ? std::string(error_.data()) : std::string(curl_easy_strerror(code));
    }

    // Keeps the lines of the server's latest reply; "250-" lines continue one, "250 " ends it.
    void OnServerLines(std::string_view data) {
        while (!data.empty()) {
            // A block may hold several lines; a last piece without a line feed is taken as a whole
            // line.
            const size_t end = data.find('\n');
            std::string line(data.substr(0, end));
            data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.pop_back();
            if (line.empty())
                continue;
            // A line arriving after a complete reply starts a new reply, so only the latest reply
            // is kept.
            if (replyComplete_)
                reply_.clear();
            // "250-first" leaves the reply open and "250 last" closes it; a line shorter than four
            // characters counts as closing.
            replyComplete_ = !(line.size() >= 4 && line[3] == '-');
            reply_.push_back(std::move(line));
        }
    }

    // Exceptions must not cross libcurl's C frames: the first one is kept and the transfer aborted.
    template <typename Work> int Guarded(Work&& work, int failed) {
        try {
            return work();
        } catch (...) {
            callbackFailure_ = std::current_exception();
            // The caller's failure value is handed back to libcurl in place of the work's own
            // result.
            return failed;
        }
    }

    // libcurl says QUIT after a refusal and closes the connection: the reply that tells why is the one
    // before the QUIT.
    static int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
        auto* self = static_cast<SmtpSession*>(user);
        const std::string_view text(data, size);
        // Once QUIT has gone out, the server's later lines, such as its goodbye, are ignored so
        // that reply_ keeps the refusal.
        if (type == CURLINFO_HEADER_OUT && text.substr(0, 4) == "QUIT")
            self->quitting_ = true;
        if (type != CURLINFO_HEADER_IN || self->quitting_)
            return 0;
        // A debug callback must return 0, so an exception here does not stop the transfer; Send
        // rethrows it once the transfer returns.
        return self->Guarded(
            [self, text] {
                self->OnServerLines(text);
                return 0;
            },
            0);
    }

    // The window stays responsive while a message with large attachments goes out.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<SmtpSession*>(user);
        // Returning 1 from a progress callback makes libcurl abort the transfer, so an exception
        // from ProcessEvents stops the message at once.
        return self->Guarded(
            [self] {
                self->progress_.ProcessEvents();
                return 0;
            },
            1);
    }

    Progress& progress_;
    // libcurl writes its detailed error text here for the current transfer.
    std::array<char, CURL_ERROR_SIZE> error_{};
    std::vector<std::string> reply_;
    // Whether the next server line starts a new reply; true before any line arrives.
    bool replyComplete_ = true;
    bool quitting_ = false;
    std::exception_ptr callbackFailure_;
    // Last, so that it goes first: its cleanup says QUIT, and the callbacks then still find the rest.
    std::unique_ptr<CURL, CurlDeleter> curl_;
};

// Empty when the file can be read; a directory gives "it is not a file", and a missing path gives
// the system's own message. Links are followed.
std::string UnreadableReason(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error)
        return error.message();
    if (!fs::is_regular_file(status))
        return "it is not a file";
    std::ifstream in(path, std::ios::binary);
    return in ? "" : "it cannot be opened";
}

// Every address and file is checked first, so that a typo in one does not leave the players split into
// those who got the message and those who did not.
void CheckBeforeSending(const MailContent& content, const std::vector<MailRecipient>& recipients) {
    // Stops at the first fault, so the message names one problem at a time.
    if (!IsPlainAddress(content.From))
        throw Error("The sender's address \"" + content.From + "\" is not a valid e-mail address." +
                    NothingSentText);
    for (const MailRecipient& to : recipients)
        if (!IsPlainAddress(to.Address))
            throw Error("The e-mail address \"" + to.Address + "\" of " + to.Name + " is not valid." +
                        NothingSentText);
    for (const std::string& path : content.Attachments)
        if (const std::string reason = UnreadableReason(path); !reason.empty())
            throw Error("The attachment \"" + path + "\" cannot be read: " + reason + "." + NothingSentText);
}

// Letters, digits, '-', '.', '_' and bytes of 0x80 and above are accepted; blanks, control
// characters, ':', '/', '@' and the like are refused.
bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '-' || c == '.' || c == '_' || u >= 0x80;
    });
}

// Needs a colon and allows only hex digits, colons and dots, so a zone suffix such as "%eth0" is
// refused.
bool IsIpv6Literal(std::string_view host) {
    return host.find(':') != std::string_view::npos && std::all_of(host.begin(), host.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
           });
}

// At most five digits keeps stoi from overflowing; "65536" passes the length test and fails the
// range, and "0" is refused.
std::optional<int32_t> PortNumber(std::string_view text) {
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    const int32_t port = std::stoi(std::string(text));
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

// Examples: "relay" gives port 25, "relay:2525" gives 2525, "[::1]:587" gives host "::1" and 587;
// "relay:" and "[::1]:" fail on the empty port.
std::optional<SmtpServer> ParseSmtpServer(const std::string& text) {
    std::string_view host = text;
    std::string_view port;
    bool bracketed = false;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        host = std::string_view(text).substr(1, close - 1);
        const std::string_view rest = std::string_view(text).substr(close + 1);
        // Anything other than ":port" after the closing bracket is refused.
        if (!rest.empty() && rest.front() != ':')
            return std::nullopt;
        port = rest.empty() ? rest : rest.substr(1);
        bracketed = true;
    } else if (const size_t colon = text.find(':'); colon != std::string::npos) {
        host = std::string_view(text).substr(0, colon);
        port = std::string_view(text).substr(colon + 1);
    }
    if (bracketed ? !IsIpv6Literal(host) : !IsHostName(host))
        return std::nullopt;
    // Bracketed text has a port only when something follows ']', and that was checked above to
    // start with ':'.
    const bool hasPort = bracketed ? text.back() != ']' : text.find(':') != std::string::npos;
    const std::optional<int32_t> number = hasPort ? PortNumber(port) : std::optional<int32_t>(25);
    if (!number)
        return std::nullopt;
    return SmtpServer{std::string(host), *number};
}

// Only blanks and tabs are trimmed; a player whose address is empty or all blanks is left out.
std::vector<MailRecipient> MailRecipients(const Tournament& tournament) {
    std::vector<MailRecipient> recipients;
    for (const Player& player : tournament.Players) {
        const size_t first = player.Email.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const size_t last = player.Email.find_last_not_of(" \t");
        recipients.push_back({player.PlayerID, tournament.PlayerDisplayName(player),
                              player.Email.substr(first, last - first + 1)});
    }
    // Equal names are ordered by identifier, so the list is the same every time.
    std::sort(recipients.begin(), recipients.end(), [](const MailRecipient& a, const MailRecipient& b) {
        return std::tie(a.Name, a.PlayerID) < std::tie(b.Name, b.PlayerID);
    });
    return recipients;
}

std::string PlainMailBody(const std::string& body) {
    return WithLineBreaks(body, "\r\n");
}

std::string HtmlMailBody(const std::string& body) {
    // Escaped before the breaks are added, so the "<BR>" tags stay markup.
    return WithLineBreaks(EscapeHtml(body), "<BR>\r\n");
}

int SendPlayerMail(const SmtpServer& server, const MailContent& content,
                   const std::vector<MailRecipient>& recipients, Progress& progress) {
    // Before any connection, so a bad address or file leaves nothing sent.
    CheckBeforeSending(content, recipients);
    EnsureCurlInitialised();
    progress.SetMaximum(static_cast<int>(recipients.size()));
    SmtpSession session(server, content.From, progress);
    int sent = 0;
    // Reads sent when called, so it reports the count at the moment of the failure.
    const auto howMany = [&] {
        return "\r\n" + std::to_string(sent) + " of " + std::to_string(recipients.size()) +
               " messages were sent.";
    };
    for (const MailRecipient& to : recipients) {
        // Events are processed first so a Cancel clicked during the previous message is seen
        // before the next one starts.
        progress.ProcessEvents();
        if (progress.Cancelled())
            throw Error(CancelledText + howMany());
        try {
            session.Send(content, to);
        } catch (const Error& failure) {
            // Example: "Sending stopped at NAME <ADDRESS>: Timeout was reached.\r\n2 of 5 messages
            // were sent." Exceptions other than mw::Error, such as one from a progress callback,
            // pass on unchanged.
            throw Error("Sending stopped at " + to.Name + " <" + to.Address +
                        ">: " + WithoutFinalStop(failure.what()) + "." + howMany());
        }
        ++sent;
        progress.SetStatus("Email Sent To: " + to.Name);
        progress.Step();
    }
    // Reached only when every message went out, so this equals the number of recipients.
    return sent;
}

} // namespace mw
