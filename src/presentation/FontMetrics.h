#pragma once

#include "presentation/TextStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// Text sizes in pixels of the device a picture is meant for, so its geometry can be computed (and
// tested) without one.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual int32_t TextWidth(const TextStyle& style, const std::string& text) const = 0;
    // The character height of the font: the step from one line of text to the next.
    virtual int32_t TextHeight(const TextStyle& style) const = 0;
};

// The ellipsis that ends a text cut to fit its box.
inline constexpr const char* Ellipsis = "\xE2\x80\xA6";

// The text when it fits in `width` pixels, else its longest prefix (whole characters) followed by the
// ellipsis that fits, or "" when not even the ellipsis fits.
std::string ElideText(const FontMetrics& metrics, const TextStyle& style, const std::string& text,
                      int32_t width);

// The text broken into lines at its line breaks and between words so that each line fits in `width`
// pixels; a word wider than the width keeps a line of its own. An empty text gives no lines.
std::vector<std::string> WrapText(const FontMetrics& metrics, const TextStyle& style, const std::string& text,
                                  int32_t width);

} // namespace mw
