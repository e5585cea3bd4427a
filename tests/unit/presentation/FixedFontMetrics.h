#pragma once

#include "presentation/FontMetrics.h"

#include <algorithm>

namespace mw::test {

// Every character 7 pixels wide and 16 high at 10 points, in proportion at other sizes; the style's
// weight plays no part, so expected positions stay easy to work out by hand.
class FixedFontMetrics : public FontMetrics {
public:
    int32_t TextWidth(const TextStyle& style, const std::string& text) const override {
        const auto characters = std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        return static_cast<int32_t>(characters) * style.Size * 7 / 10;
    }
    int32_t TextHeight(const TextStyle& style) const override { return style.Size * 16 / 10; }
};

} // namespace mw::test
