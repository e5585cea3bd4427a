/*
 * Measures and breaks UTF-8 text against a FontMetrics for the picture code. ElideText uses binary
 * search to find the longest prefix, ending on a character boundary, that fits with the ellipsis.
 * WrapText splits the text at line breaks, drops a trailing carriage return from each paragraph,
 * and fills each line greedily word by word.
 */
#include "presentation/FontMetrics.h"

#include <sstream>

namespace mw {

namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut never falls before one.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void wrapParagraph(const FontMetrics& metrics, const TextStyle& style, const std::string& paragraph,
                   int32_t width, std::vector<std::string>& lines) {
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // The first word of a line is taken whatever its width.
        if (line.empty() || metrics.TextWidth(style, longer) <= width) {
            line = longer;
            continue;
        }
        lines.push_back(line);
        line = word;
    }
    // A blank paragraph still adds one empty line; reading with >> merges any run of whitespace
    // into one space.
    lines.push_back(line);
}

} // namespace

std::string ElideText(const FontMetrics& metrics, const TextStyle& style, const std::string& text,
                      int32_t width) {
    if (metrics.TextWidth(style, text) <= width)
        return text;
    const auto shown = [&](size_t length) { return text.substr(0, length) + Ellipsis; };
    const auto fits = [&](size_t length) { return metrics.TextWidth(style, shown(length)) <= width; };
    if (!fits(0))
        return {};
    // The longest prefix that fits, by halving: a name of any length takes a few dozen measurements.
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]))
            starts.push_back(i);
    }
    size_t fitting = 0;             // an index into starts whose prefix fits
    // starts[fitting] always fits and starts[tooLong] (or the whole text) does not; halving ends
    // when they are adjacent. Length 0 was shown to fit above.
    size_t tooLong = starts.size(); // one whose prefix does not (the whole text, at the end)
    while (tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        (fits(starts[middle]) ? fitting : tooLong) = middle;
    }
    return shown(starts[fitting]);
}

std::vector<std::string> WrapText(const FontMetrics& metrics, const TextStyle& style, const std::string& text,
                                  int32_t width) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    // getline yields no paragraph after a final newline, so "a\n" gives one line.
    while (std::getline(paragraphs, paragraph)) {
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        wrapParagraph(metrics, style, paragraph, width, lines);
    }
    return lines;
}

} // namespace mw
