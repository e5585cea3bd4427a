#include "publishing/MailText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <utility>

namespace mw {

namespace {

// An encoded-word is at most 75 characters; "=?UTF-8?B?" and "?=" leave 63, so 60 characters of base64,
// which carry 45 bytes.
constexpr size_t EncodedWordBytes = 45;
// Longer names and subjects are encoded too, which folds them, so that header lines stay short.
constexpr size_t LongestPlainName = 64;
constexpr size_t LongestPlainSubject = 69;

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// RFC 5322's atext: what a dot-atom and an unquoted word may hold.
bool IsAtext(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsUtf8Continuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}

std::string Base64(std::string_view bytes) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= count ? Digits[(group >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return out;
}

// Text a header reader would take for something else: encoded-words of its own, or bytes beyond ASCII.
bool NeedsEncoding(std::string_view text, size_t longestPlain) {
    return !IsAscii(text) || text.find("=?") != std::string_view::npos || text.size() > longestPlain;
}

std::string TrimmedBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string QuotedString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

bool IsDotAtomText(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return IsAtext(u) || c == '.' || u >= 0x80;
    });
}

bool IsDomain(std::string_view domain) {
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']') {
        const std::string_view literal = domain.substr(1, domain.size() - 2);
        // Inside the brackets too: a header reader or a server may end the address at a ">" or split it
        // at a comma.
        return !literal.empty() && std::all_of(literal.begin(), literal.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u > 0x20 && u < 0x7f && std::string_view("[]\\\"(),;<>").find(c) == std::string_view::npos;
        });
    }
    return !domain.empty() && std::all_of(domain.begin(), domain.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '-' || c == '.' || u >= 0x80;
    });
}

} // namespace

std::string WithoutControlCharacters(const std::string& text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return !IsControl(static_cast<unsigned char>(c)); });
    return kept;
}

bool IsPlainAddress(const std::string& address) {
    // SMTP carries a path of at most 256 octets, the angle brackets included: a longer address would be
    // refused by the server halfway through the sending rather than here, before anything is sent.
    constexpr size_t LongestAddress = 254;
    if (address.size() > LongestAddress)
        return false;
    const size_t at = address.find('@');
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos)
        return false;
    return IsDotAtomText(std::string_view(address).substr(0, at)) &&
           IsDomain(std::string_view(address).substr(at + 1));
}

std::string EncodedWords(const std::string& text, const std::string& separator) {
    std::string words;
    size_t start = 0;
    while (start < text.size()) {
        // A character is a byte and the continuation bytes after it; a word ends before the one that
        // would not fit.
        size_t end = start;
        while (end < text.size()) {
            size_t next = end + 1;
            while (next < text.size() && next - end < 4 && IsUtf8Continuation(text[next]))
                ++next;
            if (next - start > EncodedWordBytes && end > start)
                break;
            end = next;
        }
        if (!words.empty())
            words += separator;
        words += "=?UTF-8?B?" + Base64(std::string_view(text).substr(start, end - start)) + "?=";
        start = end;
    }
    return words;
}

std::string MailboxHeaderValue(const std::string& name, const std::string& address) {
    const std::string phrase = TrimmedBlanks(WithoutControlCharacters(name));
    if (phrase.empty())
        return address;
    const std::string angleAddress = "<" + address + ">";
    if (NeedsEncoding(phrase, LongestPlainName))
        return EncodedWords(phrase, "\r\n ") + " " + angleAddress;
    const bool plain = std::all_of(phrase.begin(), phrase.end(),
                                   [](char c) { return c == ' ' || IsAtext(static_cast<unsigned char>(c)); });
    return (plain ? phrase : QuotedString(phrase)) + " " + angleAddress;
}

std::string SubjectHeaderValue(const std::string& subject) {
    const std::string text = WithoutControlCharacters(subject);
    return NeedsEncoding(text, LongestPlainSubject) ? EncodedWords(text, "\r\n ") : text;
}

std::string AttachmentFileName(const std::string& path) {
    const std::string name = WithoutControlCharacters(std::filesystem::path(path).filename().string());
    if (name.empty())
        return "attachment";
    // libcurl puts the name in a quoted string as it is; encoded-words hold neither quotes nor
    // backslashes, and mail readers decode them there too.
    const bool plain = IsAscii(name) && name.find("=?") == std::string::npos &&
                       name.find_first_of("\"\\") == std::string::npos;
    return plain ? name : EncodedWords(name, " ");
}

std::string AttachmentContentType(const std::string& path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Types = {{
        {".pdf", "application/pdf"},
        {".html", "text/html"},
        {".htm", "text/html"},
        {".txt", "text/plain"},
        {".csv", "text/csv"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".zip", "application/zip"},
        {".doc", "application/msword"},
        {".docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {".xls", "application/vnd.ms-excel"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".ics", "text/calendar"},
    }};
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [known, type] : Types)
        if (extension == known)
            return std::string(type);
    return "application/octet-stream";
}

std::string WithLineBreaks(const std::string& text, const std::string& lineBreak) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out += lineBreak;
    }
    return out;
}

std::string MailDate(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // English names whatever the locale: the window's process sets the user's.
    static constexpr std::array<const char*, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<seconds>(time - day));
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d +0000", Days[weekday(day).c_encoding()],
                  static_cast<unsigned>(date.day()), Months[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

std::string NewMessageId(const std::string& fromAddress) {
    // 128 bits straight from the system's random source: ids must not repeat across runs.
    std::random_device random;
    char hex[33];
    std::snprintf(hex, sizeof hex, "%08x%08x%08x%08x", random(), random(), random(), random());
    const size_t at = fromAddress.rfind('@');
    const std::string domain = at == std::string::npos ? "localhost" : fromAddress.substr(at + 1);
    return "<" + std::string(hex) + "@" + domain + ">";
}

} // namespace mw
