/*
 * Tests three text helpers for HTML output. The first escapes markup characters, the second turns
 * a name into one file name kept inside its folder, and the third makes a comparison key for file
 * names that ignores only letter case.
 */
#include "presentation/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(HtmlTextTest, EscapeHtmlTurnsMarkupCharactersIntoEntities) {
    // Each of & < > " ' becomes an entity and nothing else changes. An existing entity is escaped
    // again, and non-ASCII text and line breaks pass through untouched.
    const TextCase cases[] = {
        {"", ""},
        {"Ann Lee", "Ann Lee"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Fish & Chips", "Fish &amp; Chips"},
        {"&amp;", "&amp;amp;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"Club's", "Club&#39;s"},
        {"Zoë\r\n", "Zoë\r\n"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(EscapeHtml(c.input), c.expected) << c.input;
}

TEST(HtmlTextTest, SafeFileNameKeepsTheNameInsideTheFolder) {
    // Path separators, reserved file-name characters, # and %, and control characters including
    // DEL each become one underscore. A name starting with a dot, or an empty one, gets a leading
    // underscore, so "." and ".." cannot name a folder.
    const TextCase cases[] = {
        {"Clubs Open-Men-A.html", "Clubs Open-Men-A.html"},
        {"Open-Men/Women-A.html", "Open-Men_Women-A.html"},
        {"..\\..\\boot.ini", "_.._.._boot.ini"},
        {"../../etc/passwd", "_.._.._etc_passwd"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"Group #1-100% Fun.html", "Group _1-100_ Fun.html"},
        {"tab\there\nline\x7f", "tab_here_line_"},
        {".", "_."},
        {"..", "_.."},
        {".hidden.html", "_.hidden.html"},
        {"", "_"},
        {"Zoë-Événement.html", "Zoë-Événement.html"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(SafeFileName(c.input), c.expected) << c.input;
}

// Right-to-left override and its kin would let "Report\u202Elmth.exe" show as "Reportexe.html".
TEST(HtmlTextTest, SafeFileNameReplacesBidirectionalControls) {
    // Each of these controls is three bytes, and each becomes a single underscore.
    const TextCase cases[] = {
        {"Report\u202Elmth.exe", "Report_lmth.exe"},
        {"\u202A\u202B\u202C\u202D\u202E", "_____"},
        {"\u2066\u2067\u2068\u2069x.html", "____x.html"},
        // Their neighbours are ordinary text.
        {"\u2029\u202F\u2065\u206A", "\u2029\u202F\u2065\u206A"},
        // A lone lead byte at the end is not mistaken for one.
        {"a\xE2\x80", "a\xE2\x80"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(SafeFileName(c.input), c.expected) << c.input;
}

TEST(HtmlTextTest, FileNameKeyIgnoresCaseAndNothingElse) {
    struct Case {
        std::string a, b;
        bool same;
    };
    // Case is mapped one character to one, so final and ordinary sigma match but ß never becomes
    // SS. Underscores and hyphens stay distinct, and so do invalid bytes.
    const Case cases[] = {
        {"Open-A.html", "open-a.HTML", true},
        {"Дети.html", "ДЕТИ.html", true},
        {"Straße", "STRASSE", false},
        {"ΟΔΟΣ", "οδος", true},
        {"οδος", "οδοσ", true},
        {"Open_A", "Open-A", false},
        {"a\xC3", "a\xC4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameKey(c.a) == FileNameKey(c.b), c.same) << c.a << " / " << c.b;
}

} // namespace
} // namespace mw
