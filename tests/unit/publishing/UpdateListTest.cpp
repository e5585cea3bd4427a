/*
 * Tests UpdateList's comparison and its binary format. UpdateFound gets two lists built from name
 * and version pairs; the cases fix that names and versions are compared as exact text, that only
 * the files the remote list names matter, and that the first local entry for a name wins. The
 * format test builds the expected bytes field by field with ByteBuilder and checks both Bytes and
 * Read against them. The last test has Read throw Error on truncated or inconsistent input.
 */
#include "publishing/UpdateList.h"

#include "model/Error.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mw {
namespace {

using test::ByteBuilder;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A list of file names and versions; the texts only the update tool reads are filled so that a mix-up
// with them shows.
UpdateList List(const Entries& entries) {
    UpdateList list;
    for (const auto& [name, version] : entries)
        list.Files.push_back({name, version, "tool:" + name, "tool:" + version});
    return list;
}

TEST(UpdateListTest, FindsAnUpdateWhereTheServerListsAFileMissingOrOfAnotherVersion) {
    struct Case {
        const char* what;
        Entries remote;
        Entries local;
        bool found;
    };
    // Example: remote a=2 against local a=1 then a=2 expects an update, because only the first
    // local a, with version 1, is compared.
    const std::vector<Case> cases = {
        {"identical lists",
         {{"Matchwright.exe", "1.2"}, {"kvt.TDT", "7"}},
         {{"Matchwright.exe", "1.2"}, {"kvt.TDT", "7"}},
         false},
        {"the same files in another order", {{"a", "1"}, {"b", "2"}}, {{"b", "2"}, {"a", "1"}}, false},
        {"a remote file missing locally", {{"a", "1"}, {"new.dll", "1"}}, {{"a", "1"}}, true},
        {"versions compared as texts", {{"a", "1.2"}}, {{"a", "1.20"}}, true},
        {"no blank ignored in a version", {{"a", "1.2"}}, {{"a", "1.2 "}}, true},
        {"names compared with their case", {{"App.exe", "1"}}, {{"app.exe", "1"}}, true},
        {"an empty remote list", {}, {{"a", "1"}}, false},
        {"both lists empty", {}, {}, false},
        {"an empty local list", {{"a", "1"}}, {}, true},
        {"local files the server no longer lists",
         {{"a", "1"}},
         {{"old", "9"}, {"a", "1"}, {"b", "2"}},
         false},
        {"an older version of a later file", {{"a", "1"}, {"b", "3"}}, {{"a", "1"}, {"b", "2"}}, true},
        {"only the first local entry of a name counts", {{"a", "2"}}, {{"a", "1"}, {"a", "2"}}, true},
        {"a later local duplicate is ignored", {{"a", "1"}}, {{"a", "1"}, {"a", "2"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UpdateFound(List(c.remote), List(c.local)), c.found);
    }
}

TEST(UpdateListTest, WritesAndReadsTheFormatFieldByField) {
    // A UTF-8 file name and an empty version check that texts are written byte for byte and that
    // an empty text is still a field.
    UpdateList list = List({{"Matchwright.exe", "2.0.1"}, {"Fran\xc3\xa7ois.txt", ""}});
    // A negative number checks that the Int32 field keeps its sign.
    list.Number = -7;
    list.Text = "Release notes";
    // Layout: number, text, entry count, then four texts per entry, in the order name, version,
    // third, fourth.
    const std::string expected = ByteBuilder()
                                     .Int32(-7)
                                     .Text("Release notes")
                                     .Int32(2)
                                     .Text("Matchwright.exe")
                                     .Text("2.0.1")
                                     .Text("tool:Matchwright.exe")
                                     .Text("tool:2.0.1")
                                     .Text("Fran\xc3\xa7ois.txt")
                                     .Text("")
                                     .Text("tool:Fran\xc3\xa7ois.txt")
                                     .Text("tool:")
                                     .Bytes();
    EXPECT_EQ(list.Bytes(), expected);

    const UpdateList read = UpdateList::Read(expected);
    EXPECT_EQ(read.Number, -7);
    EXPECT_EQ(read.Text, "Release notes");
    ASSERT_EQ(read.Files.size(), 2u);
    EXPECT_EQ(read.Files[1].FileName, "Fran\xc3\xa7ois.txt");
    EXPECT_EQ(read.Files[0].Third, "tool:Matchwright.exe");
    EXPECT_EQ(read.Files[0].Fourth, "tool:2.0.1");
    // Writing what was read gives the same bytes again.
    EXPECT_EQ(read.Bytes(), expected);
}

TEST(UpdateListTest, RefusesAMalformedList) {
    const std::string good = List({{"a", "1"}, {"b", "2"}}).Bytes();
    // A count far beyond what the bytes can hold must fail before anything is allocated.
    const auto withCount = [](int32_t count) {
        // Well-formed except for the count; exactly one complete entry follows it. A count of 1
        // reads (checked at the end), and 2 runs out of bytes.
        return ByteBuilder().Int32(1).Text("x").Int32(count).Text("a").Text("1").Text("").Text("").Bytes();
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"nothing", ""},
        {"cut inside the number", good.substr(0, 3)},
        {"cut inside the last text", good.substr(0, good.size() - 1)},
        {"cut after the count", good.substr(0, 12)},
        {"a huge count", withCount(0x7fffffff)},
        {"one entry more than there is", withCount(2)},
        {"a negative count", withCount(-1)},
        {"a text longer than what is left", ByteBuilder().Int32(1).Int32(1000).Raw("short").Bytes()},
        {"a negative text length", ByteBuilder().Int32(1).Int32(-5).Bytes()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(UpdateList::Read(bytes), Error);
    }
    // Control: the same bytes with the true count do read, so each failure above comes from the
    // count alone.
    EXPECT_EQ(UpdateList::Read(withCount(1)).Files.size(), 1u);
}

} // namespace
} // namespace mw
