#include "publishing/TemplateTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw {
namespace {

// Fills the text with "[NAME]" for each tag and records the names asked for.
struct Filled {
    std::string text;
    std::vector<std::string> asked;
};

Filled Fill(const std::string& text) {
    Filled result;
    result.text = FillTags(text, [&result](const std::string& tag) {
        result.asked.push_back(tag);
        return "[" + tag + "]";
    });
    return result;
}

TEST(TemplateTags, EveryTagIsFilledAndEverythingElseKept) {
    const Filled filled = Fill("a<#TITLE>b<#x y>c<#>d<#Unknown_2>e<#-f><#open");
    EXPECT_EQ(filled.text, "a[TITLE]b<#x y>c<#>d[Unknown_2]e<#-f><#open");
    EXPECT_EQ(filled.asked, (std::vector<std::string>{"TITLE", "Unknown_2"}));
}

// A "<#" that starts no tag used to hide every tag up to the next ">", so "<#<#TITLE>" kept its tag.
TEST(TemplateTags, AStrayOpeningDoesNotHideTheTagAfterIt) {
    EXPECT_EQ(Fill("<#<#TITLE>").text, "<#[TITLE]");
    EXPECT_EQ(Fill("if (a <# b) <#TITLE> c > d").text, "if (a <# b) [TITLE] c > d");
    EXPECT_EQ(Fill("<#a b<#DRAWS>x<#VENUES>").asked, (std::vector<std::string>{"DRAWS", "VENUES"}));
}

// A tournament name such as "<#SUBPAGE>" is filled in as it is, never filled again.
TEST(TemplateTags, FilledValuesAreNotSearchedAgain) {
    int asked = 0;
    const std::string out = FillTags("x<#A>y", [&asked](const std::string&) {
        ++asked;
        return std::string("<#B>");
    });
    EXPECT_EQ(out, "x<#B>y");
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace mw
