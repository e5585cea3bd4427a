/*
 * Checks the picture that DrawTemplateDesignPicture builds from a layout, measured with
 * FixedFontMetrics. The checks look at the rectangles, texts, lines and images it collects, along
 * with the picture's bounds. One test gives each object type its frame and placeholder text. One
 * fixes the painting order and the fills. One covers the outlines and handles that mark the
 * current and the selected object.
 */
#include "presentation/DrawTemplateDesignPicture.h"

#include "model/classDrawTemplate.h"
#include "unit/presentation/FixedFontMetrics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// Kept to this file: gtest finds it beside Rect, and no other test sees it.
static void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace test {
namespace {

using Object = classDrawTemplateObject;
using Texts = std::vector<std::pair<std::string, Rect>>;

// Fixed widths make every expected text box and line break below exact arithmetic rather than
// font-dependent.
const FixedFontMetrics Metrics;

// Keeps the primitives' order, so a comparison also checks the order in which texts are painted.
Texts textsOf(const DrawPicture& picture) {
    Texts texts;
    for (const TextPrimitive& text : picture.All<TextPrimitive>())
        texts.emplace_back(text.Shown, text.Box);
    return texts;
}

// Only the boxes are kept; outline and fill are checked separately where they matter.
std::vector<Rect> boxesOf(const DrawPicture& picture) {
    std::vector<Rect> boxes;
    for (const RectanglePrimitive& rectangle : picture.All<RectanglePrimitive>())
        boxes.push_back(rectangle.Box);
    return boxes;
}

// Characters are 7 pixels wide and 16 high; rankings step by the text, a gap of 3 to the underline and
// another 3, and a text sits inside its 6-pixel margin.
TEST(DrawTemplateDesignPictureTest, EachObjectShowsItsStandInInsideItsFrame) {
    // The texts are expected in painting order, and the underlines are the Y of each horizontal
    // line across the frame.
    struct Case {
        const char* name;
        int32_t type;
        Rect design;
        std::string text;
        Texts texts;
        std::vector<int32_t> underlines;
    };
    // For the draw area, the frame runs from 200 to 445, with its middle at 322.5, and a 16-high
    // line centred there starts at 314. Rankings step by 16 + 3 + 3 = 22, with each underline 3
    // below its text (26 + 3 = 29). A fifth ranking would start at 98 and not fit in a frame
    // ending at 100. In the cut text, the inner width is 100 - 12 = 88, which holds 12 characters.
    // "one two three" needs 13, so it breaks after "two", and a third line would end at 54, below
    // the inner bottom at 44.
    const std::vector<Case> cases = {
        {"draw area",
         Object::TypeDrawArea,
         {120, 200, 720, 445},
         "",
         {{"Draw Area", {120, 314, 720, 330}}},
         {}},
        {"rankings",
         Object::TypeRankings,
         {10, 10, 210, 100},
         "",
         {{"Player Rank 1", {10, 10, 210, 26}},
          {"Player Rank 2", {10, 32, 210, 48}},
          {"Player Rank 3", {10, 54, 210, 70}},
          {"Player Rank 4", {10, 76, 210, 92}}},
         {29, 51, 73, 95}},
        {"rankings too low for one",
         Object::TypeRankings,
         {10, 10, 60, 15},
         "",
         {{"Player\xE2\x80\xA6", {10, 10, 60, 26}}},
         {29}},
        {"title", Object::TypeTitle, {10, 10, 400, 30}, "", {{"Title of the draw", {10, 10, 400, 26}}}, {}},
        {"new text", Object::TypeText, {10, 10, 210, 40}, "Text", {{"Text", {16, 16, 204, 32}}}, {}},
        {"text cut at its bottom",
         Object::TypeText,
         {0, 0, 100, 50},
         "one two three four five six",
         {{"one two", {6, 6, 94, 22}}, {"three four", {6, 22, 94, 38}}},
         {}},
        {"empty text", Object::TypeText, {0, 0, 100, 50}, "", {}, {}},
        {"image without its picture",
         Object::TypeImage,
         {0, 0, 100, 50},
         "",
         {{"No Image", {0, 17, 100, 33}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classDrawTemplate layout;
        // A new layout already holds an object, and clearing it leaves the case's object as the
        // only one drawn.
        layout.Objects.Clear();
        layout.AddObject(c.type, c.design).Text = c.text;

        const DrawPicture picture = DrawTemplateDesignPicture(layout, Metrics);
        // Each object gets exactly one frame, equal to its design rectangle, even when its text
        // does not fit.
        EXPECT_EQ(boxesOf(picture), std::vector<Rect>{c.design});
        EXPECT_EQ(textsOf(picture), c.texts);
        std::vector<int32_t> underlines;
        // Every line must be a horizontal underline spanning the frame's full width.
        for (const LinePrimitive& line : picture.All<LinePrimitive>()) {
            EXPECT_EQ(line.From.X, c.design.Left);
            EXPECT_EQ(line.To.X, c.design.Right);
            EXPECT_EQ(line.From.Y, line.To.Y);
            underlines.push_back(line.From.Y);
        }
        EXPECT_EQ(underlines, c.underlines);
        // No case here carries image bytes, so no image primitive may appear, not even for the
        // image object.
        EXPECT_TRUE(picture.All<ImagePrimitive>().empty());
        EXPECT_EQ(picture.Bounds, c.design);
    }
}

// The layout's first object, the draw area, is painted last, so earlier objects lie on top of
// later ones.
TEST(DrawTemplateDesignPictureTest, ObjectsArePaintedFromTheLastOnOpaqueGrounds) {
    classDrawTemplate layout;
    const std::vector<uint8_t> bitmap = {'B', 'M', 1, 2, 3};
    // The bytes only need to be passed through unchanged; they are not a readable bitmap.
    layout.AddObject(Object::TypeImage, {100, 150, 300, 250}).ImageData = bitmap;
    layout.AddObject(Object::TypeTitle, {10, 10, 400, 30});

    const DrawPicture picture = DrawTemplateDesignPicture(layout, Metrics);
    const auto rectangles = picture.All<RectanglePrimitive>();
    // Three frames are expected: the title (added last), the image, then the default draw area.
    ASSERT_EQ(rectangles.size(), 3u);
    EXPECT_EQ(rectangles[0].Box, (Rect{10, 10, 400, 30}));
    EXPECT_EQ(rectangles[1].Box, (Rect{100, 150, 300, 250}));
    EXPECT_EQ(rectangles[2].Box, (Rect{120, 200, 720, 445}));
    // Frames are filled, so an object hides whatever was painted under it.
    EXPECT_EQ(rectangles[1].Fill, WhiteColour);
    EXPECT_TRUE(rectangles[2].Fill && *rectangles[2].Fill != WhiteColour);
    // The image is stretched over its whole frame, before the draw area covers part of it.
    ASSERT_EQ(picture.Primitives.size(), 6u);
    // The fourth primitive directly follows the image's own frame.
    const auto* image = std::get_if<ImagePrimitive>(&picture.Primitives[3]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Target, (Rect{100, 150, 300, 250}));
    EXPECT_EQ(image->Bytes, bitmap);
    // The bounds are the union of all frames: left and top from the title, right and bottom from
    // the draw area.
    EXPECT_EQ(picture.Bounds, (Rect{10, 10, 720, 445}));
}

// The handles are 6 by 6 squares centred on the selected frame's corners. For the title at 10, 10,
// 400, 30, the top-left handle spans 7 to 13.
TEST(DrawTemplateDesignPictureTest, SelectedIsRedWithHandlesAndCurrentBlueOverEverything) {
    classDrawTemplate layout;
    // The object a new layout starts with, used here as the current object.
    Object& drawArea = layout.Objects[0];
    Object& title = layout.AddObject(Object::TypeTitle, {10, 10, 400, 30});
    struct Mark {
        Rect box;
        Colour outline;
        bool filled;
        bool operator==(const Mark&) const = default;
    };
    // A selected object gets an unfilled red outline and then four filled red handles, in the
    // order top-left, bottom-left, top-right, bottom-right.
    const std::vector<Mark> titleSelected = {{title.Design, RedColour, false},
                                             {{7, 7, 13, 13}, RedColour, true},
                                             {{7, 27, 13, 33}, RedColour, true},
                                             {{397, 7, 403, 13}, RedColour, true},
                                             {{397, 27, 403, 33}, RedColour, true}};
    struct Case {
        const char* name;
        Object* current;
        Object* selected;
        std::vector<Mark> marks;
    };
    // When the current object is also the selected one, only the selection marks appear, with no
    // blue outline.
    std::vector<Case> cases = {
        {"none", nullptr, nullptr, {}},
        {"current only", &drawArea, nullptr, {{drawArea.Design, BlueColour, false}}},
        {"current is selected", &title, &title, titleSelected},
        {"both", &drawArea, &title, titleSelected},
    };
    // In the "both" case the draw area's blue outline comes before the title's selection marks.
    cases.back().marks.insert(cases.back().marks.begin(), {drawArea.Design, BlueColour, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout.Current = c.current;
        layout.Selected = c.selected;
        const auto rectangles = DrawTemplateDesignPicture(layout, Metrics).All<RectanglePrimitive>();
        // The first two are the objects' own frames.
        ASSERT_GE(rectangles.size(), 2u);
        std::vector<Mark> marks;
        // Marks are compared by box, outline colour and whether a fill is present, not by the fill
        // colour.
        for (size_t i = 2; i < rectangles.size(); ++i)
            marks.push_back({rectangles[i].Box, rectangles[i].Outline.value_or(WhiteColour),
                             rectangles[i].Fill.has_value()});
        EXPECT_EQ(marks, c.marks);
    }
}

} // namespace
} // namespace test
} // namespace mw
