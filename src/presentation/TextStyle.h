#pragma once

#include <cstdint>
#include <string>

namespace mw {

// An opaque colour as the picture's painter receives it.
struct Colour {
    uint8_t Red = 0, Green = 0, Blue = 0;

    bool operator==(const Colour&) const = default;
};

constexpr Colour BlackColour{0, 0, 0};
constexpr Colour WhiteColour{255, 255, 255};
constexpr Colour RedColour{255, 0, 0};
constexpr Colour BlueColour{0, 0, 255};

// How a text of the picture is written. The face is only a name; the painter maps it to an installed font.
struct TextStyle {
    std::string Face = "Times New Roman";
    // In points; the painter's device turns them into pixels, and so does its FontMetrics.
    int32_t Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    Colour TextColour = BlackColour;

    bool operator==(const TextStyle&) const = default;
};

} // namespace mw
