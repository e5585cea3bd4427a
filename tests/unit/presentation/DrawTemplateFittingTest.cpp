/*
 * Checks FitDrawTemplate, which turns a layout's designed rectangles into Display rectangles for a
 * target picture. A new layout already holds its draw area at Objects[0], and objects added later
 * follow it. Every object is first shifted so the layout's top-left lands on the picture origin.
 * Objects are then moved by however much the draw area grows to fill the picture, and text or
 * images sized by their content push what they come to overlap. FixedFontMetrics keeps every
 * expected rectangle easy to work out by hand.
 */
#include "presentation/DrawTemplateFitting.h"

#include "model/classDrawTemplate.h"
#include "unit/presentation/FixedFontMetrics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace mw {

// Kept to this file: gtest finds it beside Rect, and no other test sees it.
static void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace test {
namespace {

using Object = classDrawTemplateObject;

// A Windows bitmap stream's headers: enough for its size to be read.
std::vector<uint8_t> bitmap(int32_t width, int32_t height) {
    // 54 bytes are the 14-byte file header and the 40-byte information header of the bitmap
    // format. All of them stay zero except the fields written below.
    std::vector<uint8_t> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Writes a 32-bit value least significant byte first, as the bitmap format stores it. A
    // negative value goes through uint32_t, so its two's-complement bytes are kept.
    const auto put = [&](size_t offset, int32_t value) {
        for (size_t i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    };
    // The information header starts with its own size, 40, and width and height follow at 18 and
    // 22.
    put(14, 40);
    put(18, width);
    put(22, height);
    return bytes;
}

TEST(DrawTemplateFittingTest, ObjectsMoveWithTheDrawAreaGrowthUnlessAnchoredOrListedBeforeIt) {
    struct Case {
        int32_t type;
        bool anchorLeft;
        bool anchorTop;
        bool beforeDrawArea;
        Rect display;
    };
    // The draw area (design 120, 200, 720, 445) grows by (200, 315); the object is designed at
    // (730, 450, 830, 480), which the fitting first moves by the layout's top-left (-120, -200).
    const std::vector<Case> cases = {
        {Object::TypeTitle, false, false, false, {810, 565, 910, 595}},
        {Object::TypeTitle, true, false, false, {610, 565, 710, 595}},
        {Object::TypeTitle, false, true, false, {810, 250, 910, 280}},
        {Object::TypeTitle, true, true, false, {610, 250, 710, 280}},
        {Object::TypeTitle, false, false, true, {610, 250, 710, 280}},
        {Object::TypeRankings, false, false, false, {810, 565, 900, 605}},
        {Object::TypeRankings, true, true, false, {610, 250, 700, 290}},
        {Object::TypeImage, false, false, false, {810, 565, 910, 595}},
    };
    const FixedFontMetrics metrics;
    // Worked case: the shift gives (610, 250, 710, 280), and a free object then moves by the
    // growth to (810, 565, 910, 595). An anchor instead keeps that side at 610 or 250.
    for (const Case& c : cases) {
        classDrawTemplate layout;
        Object& object = layout.AddObject(c.type, {730, 450, 830, 480});
        object.AnchorLeft = c.anchorLeft;
        object.AnchorTop = c.anchorTop;
        // Listed ahead of the draw area, the object takes no growth and keeps its shifted design.
        if (c.beforeDrawArea)
            layout.Objects.Move(1, 0);
        // The third field, 90 by 40, is the size a rankings object takes, as its expected width
        // and height show.
        FitDrawTemplate(layout, {{0, 0}, {800, 560}, {90, 40}, TextStyle{}}, metrics);
        EXPECT_EQ(object.Display, c.display) << "type " << c.type << " anchors " << c.anchorLeft
                                             << c.anchorTop << (c.beforeDrawArea ? " listed first" : "");
        // The draw area fills the picture wherever it sits in the list.
        EXPECT_EQ(layout.Objects[c.beforeDrawArea ? 1 : 0].Display, (Rect{0, 0, 800, 560}));
    }
}

TEST(DrawTemplateFittingTest, TheLayoutStartsAtThePictureOrigin) {
    classDrawTemplate layout;
    layout.AddObject(Object::TypeTitle, {10, 30, 400, 50}).AnchorLeft = 1;
    // The objects span from (10, 30), so everything moves by (15, 10) to put that corner at (25,
    // 40). The draw area is already 600 by 245, so nothing grows.
    FitDrawTemplate(layout, {{25, 40}, {600, 245}, {}, TextStyle{}}, FixedFontMetrics{});
    EXPECT_EQ(layout.Objects[0].Display, (Rect{135, 210, 735, 455}));
    EXPECT_EQ(layout.Objects[1].Display, (Rect{25, 40, 415, 60}));
    // DisplayBounds is the union of every display rectangle.
    EXPECT_EQ(DisplayBounds(layout), (Rect{25, 40, 735, 455}));
}

// A grown text or image pushes what it comes to overlap below it or to its right, unless that object
// is anchored in that direction or is the draw area.
TEST(DrawTemplateFittingTest, ContentSizedObjectsPushAlongWhatTheyNowOverlap) {
    struct Case {
        const char* name;
        bool anchorLeft;
        bool anchorTop;
        Rect pushed;
    };
    const std::vector<Case> cases = {
        {"free", false, false, {0, 44, 190, 64}},
        {"anchored top", false, true, {0, 35, 190, 55}},
        {"anchored left", true, false, {0, 44, 190, 64}},
    };
    const FixedFontMetrics metrics;
    for (const Case& c : cases) {
        classDrawTemplate layout;
        layout.Objects[0].Design = {500, 500, 600, 600};
        Object& text = layout.AddObject(Object::TypeText, {10, 10, 110, 40});
        text.Text = "one two three four";
        Object& below = layout.AddObject(Object::TypeTitle, {10, 45, 200, 65});
        below.AnchorLeft = c.anchorLeft;
        below.AnchorTop = c.anchorTop;
        // The top-left is (10, 10), so the title starts at (0, 35, 190, 55). The text grows to 44
        // high and overlaps it by 9, moving it down unless it is anchored at the top; a left
        // anchor does not stop a downward push.
        FitDrawTemplate(layout, {{0, 0}, {100, 100}, {}, TextStyle{}}, metrics);
        // Two lines of 16 pixels inside a margin of 6.
        EXPECT_EQ(text.Display, (Rect{0, 0, 100, 44})) << c.name;
        // The text is wrapped in 88 pixels, and "one two three" needs 91, so it breaks after
        // "two".
        EXPECT_EQ(text.TextRect, (Rect{6, 6, 94, 38})) << c.name;
        EXPECT_EQ(below.Display, c.pushed) << c.name;
    }
}

TEST(DrawTemplateFittingTest, AnImageTakesItsPictureSizeAndPushesTheObjectToItsRight) {
    classDrawTemplate layout;
    Object& image = layout.AddObject(Object::TypeImage, {10, 10, 20, 20});
    // A negative height marks a bitmap stored top to bottom, and the image is still 8 high.
    image.ImageData = bitmap(50, -8);
    Object& right = layout.AddObject(Object::TypeTitle, {30, 10, 80, 20});
    Object& drawArea = layout.Objects[0];
    drawArea.Design = {40, 12, 140, 112};
    // After the (-10, -10) shift the image is (0, 0, 10, 10) and the title starts at 20. The image
    // widens to 50, overlapping the title by 30 and pushing it right. The draw area at (30, 2,
    // 130, 102) overlaps the image too but stays put.
    FitDrawTemplate(layout, {{0, 0}, {100, 100}, {}, TextStyle{}}, FixedFontMetrics{});
    EXPECT_EQ(image.Display, (Rect{0, 0, 50, 8}));
    EXPECT_EQ(right.Display, (Rect{50, 0, 100, 10}));
    EXPECT_EQ(drawArea.Display, (Rect{30, 2, 130, 102}));
}

} // namespace
} // namespace test
} // namespace mw
