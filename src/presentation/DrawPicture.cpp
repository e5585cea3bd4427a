/*
 * Fills a DrawPicture's primitive list in painting order through the Add methods, and maps a point
 * back to a match by scanning the kept match areas.
 */
#include "presentation/DrawPicture.h"

#include <utility>

namespace mw {

int32_t DrawPicture::MatchAt(Point point) const {
    // The first area in list order that holds the point wins, so where areas overlap the earlier
    // one is returned.
    for (const MatchArea& area : MatchAreas) {
        if (area.Area.Contains(point.X, point.Y))
            return area.MatchID;
    }
    return 0;
}

void DrawPicture::AddLine(Point from, Point to, Colour pen) {
    Primitives.emplace_back(LinePrimitive{from, to, pen, 1});
}

void DrawPicture::AddText(TextPrimitive text) {
    Primitives.emplace_back(std::move(text));
}

void DrawPicture::AddRectangle(Rect box, Colour outline) {
    Primitives.emplace_back(RectanglePrimitive{box, outline, std::nullopt});
}

void DrawPicture::AddImage(Rect target, std::vector<uint8_t> bytes) {
    Primitives.emplace_back(ImagePrimitive{target, std::move(bytes)});
}

} // namespace mw
