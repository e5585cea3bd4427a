#include "fuzz/FuzzSupport.h"
#include "model/Tournament.h"
#include "publishing/MailText.h"
#include "publishing/PlayerMail.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using mw::fuzz::Require;

// The input's parts, each ended by a NUL byte but the last; a part the input does not reach is empty.
enum Part { Name, Address, Subject, Attachment, From, Server, Body, LastName, PartCount };

std::array<std::string, PartCount> PartsOf(std::string_view input) {
    std::array<std::string, PartCount> parts;
    for (size_t part = 0; part < PartCount && !input.empty(); ++part) {
        const size_t end = std::min(input.find('\0'), input.size());
        parts[part] = std::string(input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    return parts;
}

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsControl);
}

std::optional<std::string> Base64Decoded(std::string_view text) {
    static constexpr std::string_view Digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        size_t padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const size_t digit = c == '=' ? 0 : Digits.find(c);
            if (digit == std::string_view::npos || (c == '=' && (i + 4 != text.size() || k < 2)))
                return std::nullopt;
            padding += c == '=' ? 1 : 0;
            group = (group << 6) | static_cast<uint32_t>(digit);
        }
        for (size_t k = 0; k < 3 - padding; ++k)
            bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return bytes;
}

// Encoded-words joined by the separator: each at most 75 characters, together carrying the text, and,
// when the text is UTF-8, each carrying whole characters.
void RequireEncodedWords(std::string_view words, std::string_view separator, const std::string& text) {
    constexpr std::string_view Open = "=?UTF-8?B?";
    constexpr std::string_view Close = "?=";
    if (text.empty()) {
        Require(words.empty(), "no text is no encoded-word");
        return;
    }
    std::string carried;
    for (size_t from = 0;;) {
        const size_t end = std::min(words.find(separator, from), words.size());
        const std::string_view word = words.substr(from, end - from);
        Require(word.size() <= 75, "an encoded-word is at most 75 characters");
        Require(word.size() > Open.size() + Close.size() && word.substr(0, Open.size()) == Open &&
                    word.substr(word.size() - Close.size()) == Close,
                "an encoded-word is =?UTF-8?B?...?=");
        const std::optional<std::string> bytes =
            Base64Decoded(word.substr(Open.size(), word.size() - Open.size() - Close.size()));
        Require(bytes.has_value(), "an encoded-word holds base64");
        Require(!mw::fuzz::IsUtf8(text) || mw::fuzz::IsUtf8(*bytes),
                "an encoded-word never splits a character");
        carried += *bytes;
        if (end == words.size())
            break;
        from = end + separator.size();
    }
    Require(carried == text, "the encoded-words carry the text");
}

// A header value may be folded with CR LF and a blank, and holds no other line break or control
// character.
void RequireHeaderValue(std::string_view value) {
    std::string unfolded;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value.substr(i, 3) == "\r\n ") {
            i += 2;
            continue;
        }
        unfolded += value[i];
    }
    Require(!HasControl(unfolded), "a header value holds no line break of its own or control character");
}

// The display name stands before the address as encoded-words, a quoted string or plain words, and
// nothing of it can be taken for another address.
void RequireMailbox(const std::string& name, const std::string& address) {
    const std::string value = mw::MailboxHeaderValue(name, address);
    RequireHeaderValue(value);
    std::string phrase = mw::WithoutControlCharacters(name);
    phrase.erase(0, phrase.find_first_not_of(' '));
    phrase.erase(phrase.find_last_not_of(' ') + 1);
    if (phrase.empty()) {
        Require(value == address, "a mailbox without a name is the bare address");
        return;
    }
    const std::string angle = " <" + address + ">";
    Require(value.size() > angle.size() && value.substr(value.size() - angle.size()) == angle,
            "a mailbox ends with its address");
    const std::string shown = value.substr(0, value.size() - angle.size());
    if (shown.substr(0, 2) == "=?") {
        RequireEncodedWords(shown, "\r\n ", phrase);
        return;
    }
    if (shown.front() != '"') {
        Require(shown == phrase && shown.find_first_of("<>@,;:\"()[]\\.") == std::string::npos,
                "a plain display name is words of its own");
        return;
    }
    std::string unquoted;
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
        Require(shown[i] != '"', "a quoted display name escapes its quotes");
        if (shown[i] == '\\')
            ++i;
        unquoted += shown[i];
    }
    Require(shown.size() >= 2 && shown.back() == '"' && unquoted == phrase,
            "a quoted display name is the name, quoted");
}

void RequireAddressChecked(const std::string& address) {
    if (!mw::IsPlainAddress(address))
        return;
    Require(std::count(address.begin(), address.end(), '@') == 1, "a plain address has one @");
    Require(!HasControl(address) && address.find_first_of(" <>,;\"()") == std::string::npos,
            "a plain address holds nothing a header or a command could misread");
}

// The headers the message goes out with, each on its own line or folded onto the next: the names are
// exactly those written, so none was added by the texts, and no line is longer than a mail server
// takes.
void RequireHeaderBlock(const std::vector<std::string>& headers, const std::vector<std::string>& names) {
    std::string block;
    for (const std::string& header : headers)
        block += header + "\r\n";
    std::vector<std::string> found;
    for (size_t from = 0; from < block.size();) {
        const size_t end = block.find("\r\n", from);
        Require(end != std::string::npos, "every header line ends with CR LF");
        const std::string_view line = std::string_view(block).substr(from, end - from);
        Require(line.size() <= 998, "a header line is at most 998 characters");
        Require(line.find_first_of("\r\n") == std::string_view::npos, "a header line holds no line break");
        Require(!line.empty(), "no empty line ends the headers early");
        if (line.front() == ' ' || line.front() == '\t') {
            Require(!found.empty() && line.find_first_not_of(" \t") != std::string_view::npos,
                    "a folded line continues a header");
        } else {
            const size_t colon = line.find(':');
            Require(colon != std::string_view::npos && colon > 0, "a header line names its header");
            found.emplace_back(line.substr(0, colon));
        }
        from = end + 2;
    }
    Require(found == names, "the headers are those written, in order");
}

// The headers of the message to the recipient, as the sender writes them; the sender's and the
// recipient's addresses are plain, as they are checked before anything is sent.
void ReadHeaders(const std::array<std::string, PartCount>& parts, const std::string& name,
                 const std::string& address) {
    const std::string& from = parts[From];
    RequireAddressChecked(from);
    RequireAddressChecked(address);
    // An address that is not plain is refused before anything is sent.
    if (mw::IsPlainAddress(address))
        RequireMailbox(name, address);
    const std::string subject = mw::SubjectHeaderValue(parts[Subject]);
    RequireHeaderValue(subject);
    if (subject.substr(0, 2) == "=?")
        RequireEncodedWords(subject, "\r\n ", mw::WithoutControlCharacters(parts[Subject]));
    if (!mw::IsPlainAddress(from) || !mw::IsPlainAddress(address))
        return;
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1'780'000'000));
    RequireHeaderBlock({"From: " + from, "To: " + mw::MailboxHeaderValue(name, address),
                        "Subject: " + subject, "Date: " + mw::MailDate(time),
                        "Message-ID: " + mw::NewMessageId(from)},
                       {"From", "To", "Subject", "Date", "Message-ID"});
}

// The name an attachment is announced under goes into a quoted string as it is.
void ReadAttachment(const std::string& path) {
    const std::string name = mw::AttachmentFileName(path);
    Require(!name.empty() && !HasControl(name) && name.find_first_of("\"\\") == std::string::npos,
            "an attachment's name holds no control character, quote or backslash");
    if (name.substr(0, 2) == "=?")
        RequireEncodedWords(name, " ",
                            mw::WithoutControlCharacters(std::filesystem::path(path).filename().string()));
    const std::string type = mw::AttachmentContentType(path);
    Require(!type.empty() && !HasControl(type) && type.find(' ') == std::string::npos,
            "an attachment's type is one token");
}

// Every line of a body part ends with CR LF; the HTML one holds no markup but its line breaks.
void ReadBody(const std::string& body) {
    const auto crlfOnly = [](std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
                return false;
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                return false;
        }
        return true;
    };
    Require(crlfOnly(mw::PlainMailBody(body)), "the plain body's lines end with CR LF");
    std::string html = mw::HtmlMailBody(body);
    Require(crlfOnly(html), "the HTML body's lines end with CR LF");
    for (size_t at = html.find("<BR>\r\n"); at != std::string::npos; at = html.find("<BR>\r\n", at))
        html.erase(at, 6);
    Require(html.find_first_of("<>\r\n") == std::string::npos, "the HTML body holds no markup of the text's");
}

// The server named goes into an smtp:// address as it is: nothing in it may change the address.
void ReadServer(const std::string& text) {
    const std::optional<mw::SmtpServer> server = mw::ParseSmtpServer(text);
    if (!server)
        return;
    Require(server->Port >= 1 && server->Port <= 65535, "the server's port is a port");
    Require(!server->Host.empty() && !HasControl(server->Host) &&
                server->Host.find_first_of(" /?#@[]%\\") == std::string::npos,
            "the server's host changes nothing in its address");
}

// The players' addresses from the tournament, as the recipients' list gives them.
void ReadRecipients(const std::array<std::string, PartCount>& parts) {
    mw::Tournament t;
    t.AddPlayer(parts[Name], parts[LastName]).Email = parts[Address];
    t.AddPlayer("Ann", "Lee").Email = " ann@example.com ";
    for (const mw::MailRecipient& to : mw::MailRecipients(t)) {
        Require(!to.Address.empty() && to.Address.front() != ' ' && to.Address.back() != ' ',
                "a recipient's address has no blanks around it");
        ReadHeaders(parts, to.Name, to.Address);
    }
}

} // namespace

// Any bytes are the texts of a player e-mail (the parts a NUL byte apart): a recipient's name and
// address, the subject, an attachment's path, the sender's address, the SMTP server and the body. The
// header values built from them hold no line break but their folding and no control character,
// encoded-words are at most 75 characters and never split a character, a display name cannot pass for
// an address, and the message's header block holds exactly the headers written; the body parts end
// their lines with CR LF. A crash, a sanitizer report or a property that does not hold is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::array<std::string, PartCount> parts = PartsOf(input);
    ReadHeaders(parts, parts[Name], parts[Address]);
    RequireEncodedWords(mw::EncodedWords(parts[Subject], "\r\n "), "\r\n ", parts[Subject]);
    ReadAttachment(parts[Attachment]);
    ReadBody(parts[Body]);
    ReadServer(parts[Server]);
    ReadRecipients(parts);
    return 0;
}
