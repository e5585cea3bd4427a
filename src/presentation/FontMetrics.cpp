#include "presentation/FontMetrics.h"

#include <sstream>

namespace mw {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the text's prefix one character shorter than `length` bytes.
size_t previousCharacterBoundary(const std::string& text, size_t length) {
    if (length == 0)
        return 0;
    --length;
    while (length > 0 && isContinuationByte(text[length]))
        --length;
    return length;
}

void wrapParagraph(const FontMetrics& metrics, const TextStyle& style, const std::string& paragraph,
                   int32_t width, std::vector<std::string>& lines) {
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (line.empty() || metrics.TextWidth(style, longer) <= width) {
            line = longer;
            continue;
        }
        lines.push_back(line);
        line = word;
    }
    lines.push_back(line);
}

} // namespace

std::string ElideText(const FontMetrics& metrics, const TextStyle& style, const std::string& text,
                      int32_t width) {
    if (metrics.TextWidth(style, text) <= width)
        return text;
    for (size_t length = previousCharacterBoundary(text, text.size());;
         length = previousCharacterBoundary(text, length)) {
        const std::string shown = text.substr(0, length) + Ellipsis;
        if (metrics.TextWidth(style, shown) <= width)
            return shown;
        if (length == 0)
            return {};
    }
}

std::vector<std::string> WrapText(const FontMetrics& metrics, const TextStyle& style, const std::string& text,
                                  int32_t width) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        wrapParagraph(metrics, style, paragraph, width, lines);
    }
    return lines;
}

} // namespace mw
