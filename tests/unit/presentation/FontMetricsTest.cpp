/*
 * Tests eliding and wrapping text against FixedFontMetrics, where each character is 7 pixels wide.
 * It also checks that eliding a long name measures it a bounded number of times.
 */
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
    // The ellipsis counts as one character: 7 pixels fit it alone and 6 fit nothing. At 69,
    // "Tourname" takes 56 and the ellipsis 7, while one more character would need 70. The two-byte
    // character is counted once and never split.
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

// Counts what it measures, in characters: fitting a text must cost a few measurements of it, whatever
// its length, or one long name hangs every draw it is printed in.
class CountingMetrics : public FixedFontMetrics {
public:
    // Adds the byte length of each measured string, then measures as the base class does.
    int32_t TextWidth(const TextStyle& style, const std::string& text) const override {
        measured += text.size();
        return FixedFontMetrics::TextWidth(style, text);
    }
    mutable size_t measured = 0;
};

TEST(ElideTextTest, ALongNameIsFittedWithAFewMeasurementsOfIt) {
    for (const size_t length : {size_t{200}, size_t{4000}, size_t{20000}}) {
        std::string name;
        while (name.size() < length)
            name += "Zo\xC3\xABlle ";
        const CountingMetrics metrics;
        // Each repeat is 7 characters in 8 bytes. Nineteen characters plus the ellipsis fill
        // exactly 140 pixels, and those characters are 22 bytes.
        const std::string shown = ElideText(metrics, TextStyle{}, name, 140);
        // Nineteen characters and the ellipsis fill 140 pixels; never half a character.
        EXPECT_EQ(shown, name.substr(0, 22) + ellipsis) << length;
        // The bound grows linearly with the name, so the work of fitting may not grow with the
        // square of its length.
        EXPECT_LE(metrics.measured, name.size() * 2 + 64 * 32) << length;
    }
}

TEST(WrapTextTest, BreaksBetweenWordsAndAtLineBreaksAndKeepsALongWordWhole) {
    const FixedFontMetrics metrics;
    // At 88 pixels "one two" (49) fits but "one two three" (91) does not. A CR LF pair ends a
    // line, a word wider than the line gets a line of its own, and empty text gives no lines.
    EXPECT_EQ(WrapText(metrics, TextStyle{}, "one two three four", 88),
              (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(WrapText(metrics, TextStyle{}, "one\r\ntwo", 88), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(WrapText(metrics, TextStyle{}, "a unbreakableword b", 35),
              (std::vector<std::string>{"a", "unbreakableword", "b"}));
    EXPECT_TRUE(WrapText(metrics, TextStyle{}, "", 88).empty());
}

} // namespace
} // namespace mw::test
