#include "model/classDrawTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace mw {
namespace {

using Object = classDrawTemplateObject;

// The draw area (120, 200, 720, 445) with a title over its top-left corner and a text behind both.
class LayoutEditingTest : public ::testing::Test {
protected:
    LayoutEditingTest()
        : drawArea(layout.Objects[0]), title(layout.AddObject(Object::TypeTitle, {100, 190, 300, 220})),
          text(layout.AddObject(Object::TypeText, {110, 180, 400, 260})) {
        // The title goes in front of the draw area.
        layout.Objects.Move(1, 0);
    }

    std::vector<const Object*> order() const {
        std::vector<const Object*> objects;
        for (const Object& object : layout.Objects)
            objects.push_back(&object);
        return objects;
    }

    classDrawTemplate layout;
    Object& drawArea;
    Object& title;
    Object& text;
};

TEST_F(LayoutEditingTest, ObjectAtFindsTheFrontMostObjectAndMakesItCurrent) {
    struct Case {
        int32_t x, y;
        const Object* found;
    };
    const std::vector<Case> cases = {
        {150, 210, &title},                       // all three hold it: the title is first in the list
        {350, 210, &drawArea},                    // beside the title, over the draw area and the text
        {350, 250, &drawArea}, {115, 185, &text}, // only the text reaches above the title
        {300, 200, &drawArea},                    // the title's right edge is outside it
        {720, 300, nullptr},                      // so is the draw area's
        {10, 10, nullptr},
    };
    for (const Case& c : cases) {
        layout.Current = &text;
        EXPECT_EQ(layout.ObjectAt(c.x, c.y), c.found) << c.x << ", " << c.y;
        EXPECT_EQ(layout.Current, c.found) << c.x << ", " << c.y;
    }
}

TEST_F(LayoutEditingTest, SendToBackPutsTheObjectLastSoTheOneBehindItIsHit) {
    layout.SendToBack(title);
    EXPECT_EQ(order(), (std::vector<const Object*>{&drawArea, &text, &title}));
    EXPECT_EQ(layout.ObjectAt(150, 210), &drawArea);

    layout.SendToBack(title);
    EXPECT_EQ(order(), (std::vector<const Object*>{&drawArea, &text, &title}));
}

TEST_F(LayoutEditingTest, RemoveObjectRefusesTheDrawAreaAndForgetsWhatItRemoved) {
    layout.Selected = &drawArea;
    EXPECT_FALSE(layout.RemoveObject(drawArea));
    EXPECT_EQ(layout.Objects.size(), 3u);
    EXPECT_EQ(layout.Selected, &drawArea);

    layout.Selected = &text;
    layout.Current = &text;
    EXPECT_TRUE(layout.RemoveObject(text));
    EXPECT_EQ(order(), (std::vector<const Object*>{&title, &drawArea}));
    EXPECT_EQ(layout.Selected, nullptr);
    EXPECT_EQ(layout.Current, nullptr);

    layout.Selected = &drawArea;
    layout.Current = &drawArea;
    EXPECT_TRUE(layout.RemoveObject(title));
    EXPECT_EQ(layout.Selected, &drawArea);
    EXPECT_EQ(layout.Current, &drawArea);

    classDrawTemplate other;
    EXPECT_FALSE(layout.RemoveObject(other.AddObject(Object::TypeTitle, {})));
    EXPECT_EQ(layout.Objects.size(), 1u);
}

TEST_F(LayoutEditingTest, MoveObjectShiftsTheDesignOnly) {
    title.Display = {1, 2, 3, 4};
    layout.MoveObject(title, 15, -40);
    EXPECT_EQ(title.Design, (Rect{115, 150, 315, 180}));
    EXPECT_EQ(title.Display, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(layout.ObjectAt(120, 170), &title);
}

} // namespace
} // namespace mw
