#include "model/TextLimits.h"

namespace mw {

namespace {

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        count += continuesCharacter(c) ? 0 : 1;
    return count;
}

bool CutToCharacters(std::string& text, size_t characters) {
    // Every character is at least a byte: a text of no more bytes than that is short enough.
    if (text.size() <= characters)
        return false;
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (continuesCharacter(text[i]))
            continue;
        if (seen == characters) {
            text.resize(i);
            return true;
        }
        ++seen;
    }
    return false;
}

} // namespace mw
