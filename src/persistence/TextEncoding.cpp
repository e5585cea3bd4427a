/*
 * Checks whether text is well-formed UTF-8 and converts Windows-1252 text to UTF-8; DecodeFileText
 * joins the two, keeping text that passes IsValidUtf8 as it is and re-encoding anything else byte
 * by byte.
 */
#include "persistence/TextEncoding.h"

#include <array>
#include <cstdint>

namespace mw {

// Walks the text one encoded character at a time: the lead byte gives the number of continuation
// bytes and the first bits, and the bits gathered must form a shortest-form value within Unicode.
// Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must lie inside the text, so a lead
        // byte cut off at the end is rejected.
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        static constexpr std::array<uint32_t, 4> minimum = {0, 0x80, 0x800, 0x10000};
        // Example: C0 80 gives extra 1 and code 0, below the minimum 0x80, so it is rejected as
        // overlong.
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {

// Windows-1252 code points of the bytes 0x80 to 0x9F; the five unassigned bytes keep their value.
constexpr std::array<uint16_t, 32> high1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Example: 0xE9 lies outside 0x80 to 0x9F, so it keeps its value and appendUtf8 writes it
        // as C3 A9.
        const uint32_t code = c >= 0x80 && c < 0xA0 ? high1252[c - 0x80] : c;
        appendUtf8(out, code);
    }
    return out;
}

std::string DecodeFileText(std::string_view text) {
    if (IsValidUtf8(text))
        return std::string(text);
    return Windows1252ToUtf8(text);
}

} // namespace mw
