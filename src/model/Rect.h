#pragma once

#include <cstdint>

namespace mw {

// A screen or design rectangle (left, top, right, bottom) in pixels.
struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const Rect&) const = default;
};

} // namespace mw
