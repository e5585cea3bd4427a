#pragma once

#include "model/Rect.h"
#include "presentation/DrawPicture.h"
#include "presentation/TextStyle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace mw {

class FontMetrics;
class classDrawTemplate;
class classDrawTemplateObject;

struct Size {
    int32_t Width = 0, Height = 0;

    bool operator==(const Size&) const = default;
};

// The smallest rectangle enclosing all objects' design (or display) rectangles; empty for no objects.
Rect DesignBounds(const classDrawTemplate& layout);
Rect DisplayBounds(const classDrawTemplate& layout);

// Sets the display right edge to left + width, and the bottom to top + height; a 0 leaves that edge.
void Resize(classDrawTemplateObject& object, int32_t width, int32_t height);
// Moves the display rectangle by dx unless anchored left and by dy unless anchored top.
void ShiftUnlessAnchored(classDrawTemplateObject& object, int32_t dx, int32_t dy);
void Shift(classDrawTemplateObject& object, int32_t dx, int32_t dy);

// The pixel size of a Windows bitmap stream; nothing when the bytes are no bitmap.
std::optional<Size> BitmapSize(const std::vector<uint8_t>& bytes);

// What a draw brings to the layout: where the picture starts and how large its parts are.
struct LayoutContent {
    Point Origin;
    Size DrawArea;
    Size Rankings;
    // The font texts of text objects are wrapped in.
    TextStyle Font;
};

// Places every object's Display (and TextRect, its Display inside its margin) for one picture: the
// layout moved to the origin, the draw area and rankings sized to the draw, the objects after the draw
// area shifted by its growth unless anchored, images and texts sized to their content, pushing along
// what they come to overlap to their right or below them.
void FitDrawTemplate(classDrawTemplate& layout, const LayoutContent& content, const FontMetrics& metrics);

} // namespace mw
