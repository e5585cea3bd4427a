#include "presentation/HtmlText.h"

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

} // namespace

std::string SafeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 1);
    // An empty name would stand for the folder itself; a leading dot hides the file or climbs out.
    if (name.empty() || name.front() == '.')
        out += '_';
    for (const char c : name)
        out += unsafeInFileName(c) ? '_' : c;
    return out;
}

} // namespace mw
