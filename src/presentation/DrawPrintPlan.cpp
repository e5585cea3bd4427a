/*
 * Plans a draw's printout over a grid of A4 pages. It picks the page orientation, then either
 * scales the natural size to fill all the pages or takes the given scales, and lists each page's
 * corner row by row.
 */
#include "presentation/DrawPrintPlan.h"

#include <algorithm>

namespace mw {

namespace {

// The scales are kept to what the file accepts when it is read again.
constexpr int32_t MaxPrintScale = 1000;

int32_t fillingScale(int64_t target, int32_t natural) {
    // A percentage that makes the natural size fill the target: a natural 500 and a target of 1000
    // give 200. A natural size of zero or less counts as 1.
    const int64_t scale = target * 100 / std::max(1, natural);
    return static_cast<int32_t>(std::clamp<int64_t>(scale, 1, MaxPrintScale));
}

} // namespace

DrawPrintPlan PlanDrawPrint(const DrawPrintSettings& settings, int32_t naturalWidth, int32_t naturalHeight) {
    DrawPrintPlan plan;
    plan.Page = settings.IsLandscape() ? PageGeometry::A4Landscape() : PageGeometry::A4Portrait();
    const int32_t across = std::max(1, settings.PagesAcross);
    const int32_t down = std::max(1, settings.PagesDown);
    if (settings.AutoScale) {
        plan.ScaleX = fillingScale(int64_t{plan.Page.Width} * across, naturalWidth);
        plan.ScaleY = fillingScale(int64_t{plan.Page.Height} * down, naturalHeight);
    } else {
        plan.ScaleX = std::clamp(settings.ScaleX, 1, MaxPrintScale);
        plan.ScaleY = std::clamp(settings.ScaleY, 1, MaxPrintScale);
    }
    // Corners step by whole page sizes from the start point, across each row before moving down.
    for (int32_t row = 0; row < down; ++row) {
        for (int32_t column = 0; column < across; ++column)
            plan.PageCorners.push_back(
                {settings.StartX + column * plan.Page.Width, settings.StartY + row * plan.Page.Height});
    }
    return plan;
}

} // namespace mw
