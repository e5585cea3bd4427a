/*
 * Tests for draw-generation templates, whose lines read "size:rank,rank,…". The text tests call
 * parse and then validate directly and check the table or the error message. The validation rule
 * is that each list holds every rank from 1 to its size once. The file tests redirect the
 * application directory, the XDG data home and the current directory into temporary folders to
 * check where a template is sought and what a failed load leaves. The last group checks seeding
 * properties of the shipped Default.kvd.
 */
#include "generation/GenerateTemplate.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mw {
namespace {

using Table = std::map<int32_t, std::vector<int32_t>>;

const std::string NoTemplateFile = "Template file does not exists.";
const std::string IncorrectFormat = "Error reading in template file, incorrect format";

// The expected messages use the validator's exact wording, including the CR LF between its two
// sentences.
std::string Missing(int32_t size, int32_t rank) {
    return "There is a error in the template file.\r\nThe template for " + std::to_string(size) +
           " players does not contain all rankings, " + std::to_string(rank) + " is missing";
}

std::string Duplicated(int32_t size, int32_t rank) {
    return "There is a error in the template file.\r\nThe template for " + std::to_string(size) +
           " players has duplate numbers, " + std::to_string(rank) + " is duplicated.";
}

std::string NotInteger(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

// Parses and validates the way a load does once the file is read; the failure's message, if any.
std::optional<std::string> ParseAndValidate(Tournament& tournament, const std::string& text) {
    try {
        // Validation runs only if parsing did not throw.
        ParseGenerateTemplate(tournament, text);
        ValidateGenerateTemplate(tournament);
        return std::nullopt;
    } catch (const Error& error) {
        return std::string(error.what());
    }
}

std::string Repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// "size:1,2,...,count" with the values in rank order.
std::string RankLine(int32_t size, int32_t count) {
    std::string line = std::to_string(size) + ":";
    for (int32_t rank = 1; rank <= count; ++rank)
        line += (rank == 1 ? "" : ",") + std::to_string(rank);
    return line;
}

const std::vector<int32_t> Four = {1, 4, 3, 2};
const std::vector<int32_t> Eight = {1, 8, 5, 4, 3, 6, 7, 2};
const Table FourAndEight = {{4, Four}, {8, Eight}};

TEST(GenerateTemplateText, ValidTextsFillTheTable) {
    struct Case {
        const char* name;
        std::string text;
        Table table;
    };
    // Validation only needs every rank 1..size present once, so an extra value above the size
    // passes. A later line for the same size replaces the earlier one, and blanks, tabs and a
    // single trailing comma are ignored.
    const std::vector<Case> cases = {
        {"one line", "4:1,4,3,2", {{4, Four}}},
        {"value above the size", "4:1,4,3,2,9", {{4, {1, 4, 3, 2, 9}}}},
        {"one trailing comma", "4:1,4,3,2,", {{4, Four}}},
        {"LF line ends", "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n", FourAndEight},
        {"CR LF line ends", "4:1,4,3,2\r\n8:1,8,5,4,3,6,7,2\r\n", FourAndEight},
        {"blank lines and runs of line ends", "\r\n\n4:1,4,3,2\r\r\n\n\n8:1,8,5,4,3,6,7,2", FourAndEight},
        {"sizes out of order", "8:1,8,5,4,3,6,7,2\n4:1,4,3,2", FourAndEight},
        {"later line replaces the earlier", "4:1,2,3,4,5,6\n4:1,4,3,2", {{4, Four}}},
        {"blanks around numbers", " 4 :1 , 4,\t3 ,2 , ", {{4, Four}}},
        {"largest 32-bit value", "4:1,4,3,2,2147483647", {{4, {1, 4, 3, 2, 2147483647}}}},
        {"empty text", "", {}},
        {"only line ends", "\n\r\n\r\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament tournament;
        EXPECT_EQ(ParseAndValidate(tournament, c.text), std::nullopt);
        EXPECT_EQ(tournament.TemplateTable, c.table);
    }
}

TEST(GenerateTemplateText, InvalidTextsFailWithTheirMessage) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // For each size, missing ranks are searched from 1 upward before duplicates, so "4:1,2,2,3"
    // reports the missing 4. Duplicates are found in list order, so in 1,3,2,3,2,4 the 3 at the
    // fourth position comes before the 2 at the fifth. Sizes are checked smallest first. Numbers
    // are reported as found after trimming, and a plus sign or a value past the int32 maximum
    // 2147483647 is rejected.
    const std::vector<Case> cases = {
        {"highest rank missing", "8:1,2,3,4,5,6,7", Missing(8, 8)},
        {"first missing rank is reported", "8:1,8,5,4,7,2", Missing(8, 3)},
        {"rank repeated", "4:1,2,2,3,4", Duplicated(4, 2)},
        {"first repeated element by position", "4:1,3,2,3,2,4", Duplicated(4, 3)},
        {"missing is checked before repeated", "4:1,2,2,3", Missing(4, 4)},
        {"smallest size is checked first", "8:1,2,3\n4:1,1,2,3,4", Duplicated(4, 1)},
        {"bad size after good ones", "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n16:1,2\n", Missing(16, 3)},
        {"no colon", "8 1,8,5,4", IncorrectFormat},
        {"empty value in the middle", "4:1,,3,2", NotInteger("")},
        {"empty list", "4:", NotInteger("")},
        {"two trailing commas", "4:1,4,3,2,,", NotInteger("")},
        {"only a comma", "4:,", NotInteger("")},
        {"size not a number", "four:1,4,3,2", NotInteger("four")},
        {"value not a number", "4:1,4,3,2x", NotInteger("2x")},
        {"colon inside the values", "4:1,4:3,2", NotInteger("4:3")},
        {"blank inside a number", "4:1,4,3,2 0", NotInteger("2 0")},
        {"plus sign", "4:+1,4,3,2", NotInteger("+1")},
        {"value beyond 32 bits", "4:1,4,3,2147483648", NotInteger("2147483648")},
        {"size beyond 32 bits", "4294967300:1,4,3,2", NotInteger("4294967300")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament tournament;
        EXPECT_EQ(ParseAndValidate(tournament, c.text), c.message);
    }
}

// Every line counts toward the limit, blank ones too, but a final line feed does not start another.
TEST(GenerateTemplateText, AtMost200LinesCountingBlankOnes) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> message;
    };
    // A trailing LF ends the last line rather than opening a 201st. Blank lines count as well, so
    // 201 bare CR LF pairs already exceed the limit, and the over-limit cases are expected to
    // fail.
    const std::vector<Case> cases = {
        {"200 lines ending in LF", Repeated("4:1,4,3,2\n", 200), std::nullopt},
        {"199 blank CR LF lines and one line", Repeated("\r\n", 199) + "4:1,4,3,2", std::nullopt},
        {"201 lines", Repeated("4:1,4,3,2\n", 201), ""},
        {"200 blank lines and one line", Repeated("\n", 200) + "4:1,4,3,2", ""},
        {"201 blank CR LF lines", Repeated("\r\n", 201), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament tournament;
        EXPECT_EQ(ParseAndValidate(tournament, c.text), c.message);
    }
}

TEST(GenerateTemplateText, AtMost1000ValuesOnALine) {
    Tournament tournament;
    // A trailing comma after the 1000th value does not count as an extra value. 1001 values fail
    // whether or not the size is also 1001.
    EXPECT_EQ(ParseAndValidate(tournament, RankLine(1000, 1000)), std::nullopt);
    EXPECT_EQ(tournament.TemplateTable.at(1000).size(), 1000u);
    EXPECT_EQ(ParseAndValidate(tournament, RankLine(1000, 1000) + ","), std::nullopt);
    EXPECT_EQ(ParseAndValidate(tournament, RankLine(1000, 1001)), "");
    EXPECT_EQ(ParseAndValidate(tournament, RankLine(1001, 1001)), "");
}

// A load starts from an empty table and keeps whatever lines came before the failing one.
TEST(GenerateTemplateText, FailureLeavesTheLinesReadBefore) {
    Tournament tournament;
    tournament.TemplateTable[32] = {1, 2};
    // The 8 line fails on "x", so the 16 line is never read, and nothing of the 8 line is kept.
    EXPECT_THROW(ParseGenerateTemplate(tournament, "4:1,4,3,2\n8:1,8,x,4\n16:1,16\n"), Error);
    EXPECT_EQ(tournament.TemplateTable, (Table{{4, Four}}));
}

TEST(GenerateTemplateText, LookUpIsByExactSizeAndAddsNothing) {
    Tournament tournament;
    tournament.TemplateTable = FourAndEight;
    EXPECT_EQ(LookUpTemplate(tournament, 8), Eight);
    EXPECT_EQ(LookUpTemplate(tournament, 4), Four);
    EXPECT_TRUE(LookUpTemplate(tournament, 5).empty());
    EXPECT_TRUE(LookUpTemplate(tournament, 16).empty());
    // Sizes 5 and 16 get empty lists, and the table still has only its two entries, so lookup does
    // not insert the way map operator[] would.
    EXPECT_EQ(tournament.TemplateTable, FourAndEight);
}

// Moves into a folder for the length of a test and back.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentDirectory() {
        // A destructor must not throw, so the error_code overload is used and a failed return is
        // ignored.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

class TemplateFileTest : public ::testing::Test {
protected:
    // The user's folder is the test's own as well, so files the person running it saved play no part.
    void SetUp() override {
        // Restored to empty in TearDown.
        SetApplicationDirectory(applicationFolder.Path());
        // Keeps the old value, or the fact that it was unset, so TearDown puts the environment
        // back exactly.
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            previousDataHome_ = data;
        setenv("XDG_DATA_HOME", userDataHome.Path().c_str(), 1);
        // Created only after the variable is set, since the user folder is expected to lie under
        // the new data home.
        std::filesystem::create_directory(UserDataDirectory());
    }
    void TearDown() override {
        SetApplicationDirectory({});
        if (previousDataHome_)
            setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    static void Write(const std::string& path, const std::string& text) {
        // Binary mode keeps CR LF bytes as written, so the parser's own line-end handling is what
        // gets tested.
        std::ofstream(path, std::ios::binary) << text;
    }

    test::TempFolder applicationFolder;
    test::TempFolder userDataHome;
    test::TempFolder workFolder;
    Tournament tournament;

private:
    std::optional<std::string> previousDataHome_;
};

TEST_F(TemplateFileTest, FullPathIsUsedAsGiven) {
    const std::string path = workFolder.File("Mine.kvd");
    Write(path, "4:1,4,3,2\r\n8:1,8,5,4,3,6,7,2\r\n");
    tournament.DrawGenerateTemplate = path;

    // A full path that exists is returned unchanged.
    EXPECT_EQ(LocateTemplateFile(tournament, path, NoTemplateFile), path);
    LoadGenerateTemplate(tournament);
    EXPECT_EQ(tournament.TemplateTable, FourAndEight);
}

TEST_F(TemplateFileTest, BareNameIsFoundInTheApplicationDirectory) {
    // The empty work folder is made current, so the current-directory search finds nothing unless
    // a case writes there.
    const CurrentDirectory inWorkFolder(workFolder.Path());
    Write(applicationFolder.File("Mine.kvd"), "4:1,4,3,2\n");
    tournament.DrawGenerateTemplate = "Mine.kvd";

    LoadGenerateTemplate(tournament);
    EXPECT_EQ(tournament.TemplateTable, (Table{{4, Four}}));
    // The stored name stays bare after the load, and nothing is logged.
    EXPECT_EQ(tournament.DrawGenerateTemplate, "Mine.kvd");
    EXPECT_TRUE(tournament.LoadErrors.empty());
}

TEST_F(TemplateFileTest, BareNameIsSoughtInTheCurrentDirectoryThenTheUserFolderThenTheApplicationDirectory) {
    struct Case {
        bool inWorkFolder;
        bool inUserFolder;
        Table table;
    };
    const std::vector<Case> cases = {
        {true, true, {{4, Four}}},
        {false, true, {{8, Eight}}},
        {false, false, FourAndEight},
    };
    const CurrentDirectory inWorkFolder(workFolder.Path());
    const std::string workFile = workFolder.File("Mine.kvd");
    const std::string userFile = (UserDataDirectory() / "Mine.kvd").string();
    Write(applicationFolder.File("Mine.kvd"), "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n");
    tournament.DrawGenerateTemplate = "Mine.kvd";
    // Each case removes both earlier copies and writes only those listed. The first place holding
    // the file decides the table: work gives {4}, user gives {8}, and otherwise the application
    // directory gives {4, 8}.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "work " << c.inWorkFolder << " user " << c.inUserFolder);
        std::filesystem::remove(workFile);
        std::filesystem::remove(userFile);
        if (c.inWorkFolder)
            Write(workFile, "4:1,4,3,2\n");
        if (c.inUserFolder)
            Write(userFile, "8:1,8,5,4,3,6,7,2\n");

        LoadGenerateTemplate(tournament);
        EXPECT_EQ(tournament.TemplateTable, c.table);
    }
}

TEST_F(TemplateFileTest, MissingFileIsLoggedAndRaised) {
    const CurrentDirectory inWorkFolder(workFolder.Path());
    // The error is appended after the earlier message, the table is emptied, and the template
    // setting is left as it was.
    tournament.LoadErrors = {"an earlier message"};
    tournament.TemplateTable = FourAndEight;
    tournament.DrawGenerateTemplate = "Absent.kvd";

    try {
        LoadGenerateTemplate(tournament);
        FAIL() << "a missing template loaded";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), NoTemplateFile);
    }
    EXPECT_EQ(tournament.LoadErrors, (std::vector<std::string>{"an earlier message", NoTemplateFile}));
    EXPECT_TRUE(tournament.TemplateTable.empty());
    EXPECT_EQ(tournament.DrawGenerateTemplate, "Absent.kvd");

    const std::string placementMissing = "Draw placement template file does not exists.";
    // LocateTemplateFile raises and logs the message the caller passes, so the same lookup serves
    // other template kinds.
    EXPECT_THROW(LocateTemplateFile(tournament, "kvt.TDT", placementMissing), Error);
    EXPECT_EQ(tournament.LoadErrors.back(), placementMissing);
}

TEST_F(TemplateFileTest, LoadValidatesAndKeepsTheLinesReadBeforeAFailure) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        Table table;
    };
    // A validation failure keeps every parsed line, including the faulty 8 list. A parse failure
    // stops at the bad line, so only 4 is kept, and the earlier 32 entry is gone in both cases.
    const std::vector<Case> cases = {
        {"invalid list", "4:1,4,3,2\n8:1,2,3\n", Missing(8, 4), {{4, Four}, {8, {1, 2, 3}}}},
        {"unreadable value", "4:1,4,3,2\n8:1,,2\n16:1,16\n", NotInteger(""), {{4, Four}}},
    };
    const std::string path = workFolder.File("Broken.kvd");
    tournament.DrawGenerateTemplate = path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(path, c.text);
        tournament.TemplateTable = {{32, {1, 2}}};
        try {
            LoadGenerateTemplate(tournament);
            ADD_FAILURE() << "the template loaded";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(tournament.TemplateTable, c.table);
    }
}

// The template shipped with the program, as it is in the source tree.
class DefaultTemplateTest : public ::testing::Test {
protected:
    // Adjacent string literals are joined at compile time, so the macro must expand to a string
    // literal.
    static constexpr const char* Path = MW_SOURCE_DATA_DIR "/Default.kvd";

    void SetUp() override {
        tournament.DrawGenerateTemplate = Path;
        // ASSERT in SetUp stops each test if the shipped file fails to load.
        ASSERT_NO_THROW(LoadGenerateTemplate(tournament));
    }

    static std::vector<int32_t> Sizes() { return {4, 8, 16, 32, 64, 128, 256, 512}; }

    Tournament tournament;
};

TEST_F(DefaultTemplateTest, CoversEveryKnockOutSizeWithAPermutation) {
    std::set<int32_t> sizes;
    for (const auto& entry : tournament.TemplateTable)
        sizes.insert(entry.first);
    EXPECT_EQ(sizes, (std::set<int32_t>{4, 8, 16, 32, 64, 128, 256, 512}));
    for (const int32_t size : Sizes()) {
        SCOPED_TRACE(size);
        std::vector<int32_t> sorted = LookUpTemplate(tournament, size);
        std::sort(sorted.begin(), sorted.end());
        // ranks holds 1..size, so a match with the sorted list means each rank appears exactly
        // once.
        std::vector<int32_t> ranks(static_cast<std::size_t>(size));
        std::iota(ranks.begin(), ranks.end(), 1);
        EXPECT_EQ(sorted, ranks);
    }
}

TEST_F(DefaultTemplateTest, SmallSizesAreTheFamiliarOnes) {
    EXPECT_EQ(LookUpTemplate(tournament, 4), Four);
    EXPECT_EQ(LookUpTemplate(tournament, 8), Eight);
    EXPECT_EQ(LookUpTemplate(tournament, 16),
              (std::vector<int32_t>{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}));
}

// So every absent rank (a bye) faces a present seed.
TEST_F(DefaultTemplateTest, FirstRoundPairsRankKWithRankNPlusOneMinusK) {
    for (const int32_t size : Sizes()) {
        SCOPED_TRACE(size);
        const std::vector<int32_t> ranks = LookUpTemplate(tournament, size);
        // Slots 0 and 1 form the first match, 2 and 3 the second. In 1,4,3,2 both pairs sum to 5 =
        // size + 1.
        for (std::size_t slot = 0; slot + 1 < ranks.size(); slot += 2)
            EXPECT_EQ(ranks[slot] + ranks[slot + 1], size + 1) << "match " << slot / 2;
    }
}

// Seeds 1..2^j sit in 2^j different sections of size n/2^j, so no two of them can meet before the
// round in which 2^j teams are left.
TEST_F(DefaultTemplateTest, TopSeedsMeetAsLateAsPossible) {
    for (const int32_t size : Sizes()) {
        const std::vector<int32_t> ranks = LookUpTemplate(tournament, size);
        std::map<int32_t, int32_t> slotOfRank;
        for (std::size_t slot = 0; slot < ranks.size(); ++slot)
            slotOfRank[ranks[slot]] = static_cast<int32_t>(slot);
        // For 8 slots and seeds 1 to 2 the sections are slots 0–3 and 4–7. In 1,8,5,4,3,6,7,2 rank
        // 1 sits at slot 0 and rank 2 at slot 7, in different sections.
        for (int32_t seeds = 2; seeds <= size; seeds *= 2) {
            SCOPED_TRACE("size " + std::to_string(size) + ", seeds 1-" + std::to_string(seeds));
            const int32_t sectionSize = size / seeds;
            std::set<int32_t> sections;
            for (int32_t rank = 1; rank <= seeds; ++rank)
                sections.insert(slotOfRank.at(rank) / sectionSize);
            EXPECT_EQ(sections.size(), static_cast<std::size_t>(seeds));
        }
    }
}

TEST_F(DefaultTemplateTest, FileHasLineFeedsAndAscendingSizes) {
    std::ifstream file(Path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The shipped file uses LF line ends only.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<int32_t> sizes;
    // Each line's size is the text up to its colon. Because the text ends in a line feed, the last
    // find lands on the final character and start becomes text.size(), which ends the loop.
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1)
        sizes.push_back(std::stoi(text.substr(start, text.find(':', start) - start)));
    EXPECT_EQ(sizes, Sizes());
}

} // namespace
} // namespace mw
