#pragma once

#include "model/Draw.h"
#include "presentation/DrawPicture.h"
#include "presentation/PageGeometry.h"

#include <vector>

namespace mw {

// How a draw is spread over printed pages: the scales it is drawn at and, for each page in reading order
// (across, then down), where that page's top-left corner lies in the scaled picture.
struct DrawPrintPlan {
    PageGeometry Page;
    int32_t ScaleX = 100;
    int32_t ScaleY = 100;
    std::vector<Point> PageCorners;
};

// A page is the whole sheet in the picture's pixels, turned as the settings say. With auto scale the
// draw, measured at its natural size, is stretched to fill the pages across and down; otherwise the
// settings' scales are kept. Page (column, row) starts at (start X + column x page width, start Y + row x
// page height).
DrawPrintPlan PlanDrawPrint(const DrawPrintSettings& settings, int32_t naturalWidth, int32_t naturalHeight);

} // namespace mw
