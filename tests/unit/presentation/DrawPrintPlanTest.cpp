/*
 * Checks PlanDrawPrint against a table of print settings and natural draw sizes. For each row it
 * compares the chosen page, the two scales and the top-left corner of every page the draw is
 * spread over.
 */
#include "presentation/DrawPrintPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace mw::test {
namespace {

// The pages a draw is spread over and its scales, for the settings a print preview offers.
TEST(DrawPrintPlanTest, PagesAndScalesFollowTheSettings) {
    // The settings are given positionally, and naturalWidth and naturalHeight are the draw's own
    // size before any scaling.
    struct Case {
        const char* name;
        DrawPrintSettings settings;
        int32_t naturalWidth, naturalHeight;
        PageGeometry page;
        int32_t scaleX, scaleY;
        std::vector<Point> corners;
    };
    const PageGeometry portrait = PageGeometry::A4Portrait();
    const PageGeometry landscape = PageGeometry::A4Landscape();
    // In the first row the draw is twice 1123 wide and half 794 high, so stretching it over the
    // landscape page needs 50 and 200. In the third row the second corner is 794 right of the
    // start at 30, not 500, so pages step by a fixed width rather than by the draw's.
    const std::vector<Case> cases = {
        {"the defaults: one landscape page, stretched to fill it",
         {},
         1123 * 2,
         794 / 2,
         landscape,
         50,
         200,
         {{0, 0}}},
        {"portrait, two across and two down",
         {0, 2, 2, 0, 0, 100, 100, true},
         794,
         1123,
         portrait,
         200,
         200,
         {{0, 0}, {794, 0}, {0, 1123}, {794, 1123}}},
        {"fixed scales and a start point",
         {0, 2, 1, 30, 40, 80, 120, false},
         500,
         500,
         portrait,
         80,
         120,
         {{30, 40}, {824, 40}}},
        {"any orientation but portrait is landscape",
         {7, 1, 1, 0, 0, 100, 100, false},
         10,
         10,
         landscape,
         100,
         100,
         {{0, 0}}},
        {"a scale beyond the file's range is kept to it",
         {0, 1, 1, 0, 0, 100, 100, true},
         1,
         1,
         portrait,
         1000,
         1000,
         {{0, 0}}},
    };
    // Each expectation carries the case name, so a failing row can be told apart from the others.
    for (const Case& c : cases) {
        const DrawPrintPlan plan = PlanDrawPrint(c.settings, c.naturalWidth, c.naturalHeight);
        EXPECT_EQ(plan.Page.Width, c.page.Width) << c.name;
        EXPECT_EQ(plan.Page.Height, c.page.Height) << c.name;
        EXPECT_EQ(plan.ScaleX, c.scaleX) << c.name;
        EXPECT_EQ(plan.ScaleY, c.scaleY) << c.name;
        EXPECT_EQ(plan.PageCorners, c.corners) << c.name;
    }
}

} // namespace
} // namespace mw::test
