#include "presentation/FontMetrics.h"

#include "unit/presentation/FixedFontMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw::test {
namespace {

const std::string ellipsis = Ellipsis;

TEST(ElideTextTest, CutsWholeCharactersAndEndsWithTheEllipsisWithinTheWidth) {
    struct Case {
        std::string text;
        int32_t width;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Tournament", 70, "Tournament"},
        {"Tournament", 69, "Tourname" + ellipsis},
        {"Zo\xC3\xABlle", 28, "Zo\xC3\xAB" + ellipsis},
        {"Tournament", 7, ellipsis},
        {"Tournament", 6, ""},
    };
    const FixedFontMetrics metrics;
    for (const Case& c : cases)
        EXPECT_EQ(ElideText(metrics, TextStyle{}, c.text, c.width), c.shown) << c.text << " in " << c.width;
}

TEST(WrapTextTest, BreaksBetweenWordsAndAtLineBreaksAndKeepsALongWordWhole) {
    const FixedFontMetrics metrics;
    EXPECT_EQ(WrapText(metrics, TextStyle{}, "one two three four", 88),
              (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(WrapText(metrics, TextStyle{}, "one\r\ntwo", 88), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(WrapText(metrics, TextStyle{}, "a unbreakableword b", 35),
              (std::vector<std::string>{"a", "unbreakableword", "b"}));
    EXPECT_TRUE(WrapText(metrics, TextStyle{}, "", 88).empty());
}

} // namespace
} // namespace mw::test
