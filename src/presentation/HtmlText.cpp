#include "presentation/HtmlText.h"

#include <clocale>
#include <cwchar>
#include <cwctype>
#include <locale.h>

namespace mw {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            // HTML 4 has no &apos;, the numeric form works everywhere.
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

bool unsafeInFileName(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F)
        return true;
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    // A page is also reached by a link: "#" would start a fragment and "%" an escape in it.
    case '#':
    case '%':
        return true;
    default:
        return false;
    }
}

// The UTF-8 bytes of U+202A to U+202E and U+2066 to U+2069 start at i: they reorder the text around
// them on screen.
bool bidiControlAt(std::string_view text, size_t i) {
    if (i + 2 >= text.size() || text[i] != '\xE2')
        return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The C library decodes and folds with the tables of a UTF-8 locale of its own, whatever locale the
// program runs in; a system without one folds ASCII only.
locale_t utf8Locale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

// Makes the locale this thread's for the decoding and restores the previous one.
class ThreadLocale {
public:
    explicit ThreadLocale(locale_t locale) : previous_(::uselocale(locale)) {}
    ~ThreadLocale() { ::uselocale(previous_); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t previous_;
};

// Upper-casing first folds letters such as the final sigma that have two lower-case forms.
wchar_t folded(wchar_t c, locale_t locale) {
    return static_cast<wchar_t>(::towlower_l(::towupper_l(static_cast<wint_t>(c), locale), locale));
}

// A byte that is not part of a UTF-8 character keeps a key of its own, outside Unicode.
wchar_t strayByte(char c) {
    return static_cast<wchar_t>(0x110000 + static_cast<unsigned char>(c));
}

} // namespace

std::string SafeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 1);
    // An empty name would stand for the folder itself; a leading dot hides the file or climbs out.
    if (name.empty() || name.front() == '.')
        out += '_';
    for (size_t i = 0; i < name.size(); ++i) {
        if (bidiControlAt(name, i)) {
            out += '_';
            i += 2;
            continue;
        }
        out += unsafeInFileName(name[i]) ? '_' : name[i];
    }
    return out;
}

std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t cut = maxBytes;
    while (cut > 0 && isContinuationByte(text[cut]))
        --cut;
    return text.substr(0, cut);
}

std::wstring FileNameKey(std::string_view name) {
    std::wstring key;
    const locale_t locale = utf8Locale();
    if (locale == locale_t{}) {
        for (const char c : name)
            key += static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c));
        return key;
    }
    const ThreadLocale scope(locale);
    std::mbstate_t state{};
    for (size_t i = 0; i < name.size();) {
        wchar_t c = 0;
        const size_t length = std::mbrtowc(&c, name.data() + i, name.size() - i, &state);
        if (length == 0 || length > name.size() - i) {
            key += strayByte(name[i]);
            state = std::mbstate_t{};
            ++i;
            continue;
        }
        key += folded(c, locale);
        i += length;
    }
    return key;
}

} // namespace mw
