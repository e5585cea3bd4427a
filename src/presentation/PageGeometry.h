#pragma once

#include <cstdint>

namespace mw {

// A sheet of paper in the picture's pixels: 96 to the inch, so that fonts in points measure the same as
// on the screen. A4 is 794 x 1123.
struct PageGeometry {
    int32_t Width = 794;
    int32_t Height = 1123;
    int32_t Margin = 48;
    bool Landscape() const { return Width > Height; }
    static PageGeometry A4Portrait() { return {}; }
    static PageGeometry A4Landscape() { return {1123, 794, 48}; }
};

} // namespace mw
