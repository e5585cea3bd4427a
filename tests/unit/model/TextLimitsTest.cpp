/*
 * Checks that CutToCharacters shortens a UTF-8 text to a number of characters, not bytes, and
 * reports whether it cut. CharacterCount is used to check each result.
 */
#include "model/TextLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

// A text is cut by characters, never inside one, whatever their byte lengths.
TEST(TextLimitsTest, CutsAtACharacterNeverInsideOne) {
    struct Case {
        const char* Name;
        std::string Text;
        size_t Limit;
        std::string Kept;
    };
    const std::string euro = "\xE2\x82\xAC";
    const std::string smile = "\xF0\x9F\x98\x80";
    // The euro pair is 6 bytes but 2 characters, so a limit of 2 keeps it whole; with a limit of
    // 3, euro, smile and a are kept, 3 + 4 + 1 = 8 bytes.
    const Case cases[] = {
        {"short enough", "Ann", 3, "Ann"},
        {"plain letters", "Annabel", 3, "Ann"},
        {"two-byte letters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"fewer characters than bytes, kept whole", euro + euro, 2, euro + euro},
        {"three- and four-byte characters", euro + smile + "a" + smile, 3, euro + smile + "a"},
        {"nothing kept", smile, 0, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.Text;
        const bool cut = CutToCharacters(text, c.Limit);
        EXPECT_EQ(cut, text != c.Text) << c.Name;
        EXPECT_EQ(text, c.Kept) << c.Name;
        EXPECT_LE(CharacterCount(text), c.Limit) << c.Name;
        // The text changes exactly when it had more characters than the limit.
        EXPECT_EQ(CharacterCount(c.Text) > c.Limit, text != c.Text) << c.Name;
    }
}

} // namespace
} // namespace mw
