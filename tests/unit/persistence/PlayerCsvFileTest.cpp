/*
 * Tests how PlayerCsvFile reads spreadsheet exports of players. Parse splits text into Records,
 * each holding its Fields and the Line it starts on; it picks a comma, semicolon or tab separator
 * and throws mw::Error, naming the line, when a file cannot be split. Fill then copies one
 * record's columns into a Player, taking a date order and today's date from the caller so that
 * dates and two-digit years resolve the same way on every run. SexOf, ParseDate, ParseContents and
 * Join are also called directly.
 */
#include "persistence/PlayerCsvFile.h"

#include "model/Error.h"
#include "model/Player.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace mw::test {
namespace {

DateTime day(int year, int month, int d) {
    return DateTime::FromCalendar(year, month, d);
}

// The fixed "today" for two-digit years: 26 reads as 2026 and 27 as 1927, because 2027 has not
// come yet.
const DateTime Today = day(2026, 12, 13);

// Drops each record's Line so the cases compare field text only.
std::vector<std::vector<std::string>> fieldsOf(std::string_view text) {
    std::vector<std::vector<std::string>> fields;
    for (const PlayerCsvFile::Record& record : PlayerCsvFile::Parse(text))
        fields.push_back(record.Fields);
    return fields;
}

TEST(PlayerCsvFileTest, SplitsRecordsAsSpreadsheetsWriteThem) {
    using Fields = std::vector<std::vector<std::string>>;
    // A header written with semicolons instead of commas, which makes Parse split every line at
    // semicolons.
    std::string semicolonHeader = PlayerCsvFile::Header;
    std::replace(semicolonHeader.begin(), semicolonHeader.end(), ',', ';');
    struct Case {
        const char* Name;
        std::string Text;
        Fields Expected;
    };
    // The quoted text in the long line lands in the fourteenth column, Notes, and its bare "\n"
    // comes back as "\r\n". After a semicolon header "Lee, Jr." keeps its comma, and lines that
    // split into different counts fall back to commas.
    const Case cases[] = {
        {"blanks belong to an unquoted field",
         "Lee,Ann,female,North,,12 High Street,New York",
         {{"Lee", "Ann", "female", "North", "", "12 High Street", "New York"}}},
        {"blanks around fields are dropped",
         "  Lee ,\tAnn  , \"  quoted keeps  \" ,x",
         {{"Lee", "Ann", "  quoted keeps  ", "x"}}},
        {"commas and doubled quotes inside quotes",
         "\"Lee, Jr.\",\"Ann \"\"Annie\"\"\"",
         {{"Lee, Jr.", "Ann \"Annie\""}}},
        {"a trailing comma adds one empty field", "Lee,Ann,", {{"Lee", "Ann", ""}}},
        {"a single name", "Lee", {{"Lee"}}},
        {"blank lines give nothing", "Lee\r\n\r\n   \r\nRay\n", {{"Lee"}, {"Ray"}}},
        {"the header is skipped wherever it stands",
         std::string(PlayerCsvFile::Header) + "\nLee\n" + PlayerCsvFile::Header + "\r\nRay",
         {{"Lee"}, {"Ray"}}},
        {"a quoted field may hold line breaks",
         "Lee,Ann,,,,,,,,,,,,\"first line\nsecond\"\nRay",
         {{"Lee", "Ann", "", "", "", "", "", "", "", "", "", "", "", "first line\r\nsecond"}, {"Ray"}}},
        {"CR alone ends a line too", "Lee\rRay", {{"Lee"}, {"Ray"}}},
        {"a byte-order mark is not text", "\xEF\xBB\xBFLee", {{"Lee"}}},
        {"UTF-8 and Windows-1252 lines in one file",
         "Mu\xC3\xB1oz\nM\xFCller",
         {{"Mu\xC3\xB1oz"}, {"M\xC3\xBCller"}}},
        {"semicolons, told by the header",
         semicolonHeader + "\nLee, Jr.;Ann;female\nRay",
         {{"Lee, Jr.", "Ann", "female"}, {"Ray"}}},
        {"semicolons that split every line alike",
         "Lee;Ann;female\nRay;\"Bo;b\";male",
         {{"Lee", "Ann", "female"}, {"Ray", "Bo;b", "male"}}},
        {"tabs, empty fields kept",
         "Lee\tAnn\t\tNorth\nRay\tBo\t\tSouth",
         {{"Lee", "Ann", "", "North"}, {"Ray", "Bo", "", "South"}}},
        {"commas where lines differ", "Lee,Ann,female\nRay,Bo", {{"Lee", "Ann", "female"}, {"Ray", "Bo"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldsOf(c.Text), c.Expected) << c.Name;
}

TEST(PlayerCsvFileTest, TellsTheSeparatorItSplitAt) {
    // A text with no separator at all reports a comma.
    const std::pair<std::string_view, char> cases[] = {
        {"Lee,Ann", ','}, {"Lee;Ann\nRay;Bo", ';'}, {"Lee\tAnn", '\t'}, {"Lee\nRay", ','}};
    for (const auto& [text, separator] : cases)
        EXPECT_EQ(PlayerCsvFile::ParseContents(text).Separator, separator) << text;
}

// A file that cannot be split safely gives no records at all, rather than some records wrong.
TEST(PlayerCsvFileTest, RefusesAQuoteNeverClosedOrLinesNoSeparatorFits) {
    const std::pair<std::string, std::string> cases[] = {
        {"Lee,Ann\nRay,\"Bo\nKim,Dee\nOde,Carl",
         "Line 2: a quoted field starts here and is never closed (a quote is missing)."},
        {"\"Lee", "Line 1: a quoted field starts here and is never closed (a quote is missing)."},
        {"Lee;Ann;female\nRay;Bo\nKim\tDee",
         "The fields are not separated by commas, and neither semicolons nor tabs split every line alike: "
         "save the sheet as CSV with one separator."},
    };
    for (const auto& [text, message] : cases) {
        try {
            PlayerCsvFile::Parse(text);
            // Reaching here means Parse returned instead of throwing.
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message) << text;
        }
    }
}

TEST(PlayerCsvFileTest, RecordsKnowTheLineTheyStartOn) {
    const auto records = PlayerCsvFile::Parse("Lee\n\n\"a\nb\"\nRay");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Line, 1);
    EXPECT_EQ(records[1].Line, 3);
    EXPECT_EQ(records[2].Line, 5);
}

TEST(PlayerCsvFileTest, FillsEveryColumnInPlace) {
    Tournament t;
    Player player(t);
    // Fifteen fields: the quoted address keeps its comma, and the fifteenth field is past the last
    // column Fill maps.
    const auto records = PlayerCsvFile::Parse(
        "Lee,Ann,FEMALE,North Club,M-12,\"12 High Street, Flat 2\",New York,NY,USA,10001,1990-03-15,"
        "ann@example.com,555 0101,Left-handed,ignored");
    ASSERT_EQ(records.size(), 1u);
    PlayerCsvFile::Fill(records[0], player, DateOrder::DayMonthYear, Today);
    EXPECT_EQ(player.LastName, "Lee");
    EXPECT_EQ(player.FirstName, "Ann");
    EXPECT_EQ(player.Sex, Player::Female);
    EXPECT_EQ(player.Club, "North Club");
    EXPECT_EQ(player.MemberNumber, "M-12");
    EXPECT_EQ(player.Address, "12 High Street, Flat 2");
    EXPECT_EQ(player.City, "New York");
    EXPECT_EQ(player.Province, "NY");
    EXPECT_EQ(player.Country, "USA");
    EXPECT_EQ(player.Postal, "10001");
    EXPECT_EQ(player.BirthDate, day(1990, 3, 15));
    EXPECT_EQ(player.Email, "ann@example.com");
    EXPECT_EQ(player.Phone, "555 0101");
    EXPECT_EQ(player.Notes, "Left-handed");
}

TEST(PlayerCsvFileTest, AShortLineOrAnEmptyFieldLeavesTheDefaults) {
    Tournament t;
    // One field, or eleven fields with ten of them empty; both leave everything after the last
    // name at its default.
    for (const char* line : {"Lee", "Lee,,,,,,,,,,"}) {
        Player player(t);
        PlayerCsvFile::Fill(PlayerCsvFile::Parse(line)[0], player, DateOrder::DayMonthYear, Today);
        EXPECT_EQ(player.LastName, "Lee") << line;
        EXPECT_EQ(player.FirstName, "") << line;
        EXPECT_EQ(player.Sex, Player::Male) << line;
        // Compared with a newly built Player, because the default birth date comes from the
        // constructor, not from a fixed value.
        EXPECT_EQ(player.BirthDate, Player(t).BirthDate) << line;
    }
}

TEST(PlayerCsvFileTest, ReadsTheSexInAnyCaseAndTakesAManOtherwise) {
    // Only whole words match, in any case; "f", "woman" and empty text all become Player::Male.
    const std::pair<const char*, int32_t> cases[] = {
        {"male", Player::Male},     {"FEMALE", Player::Female}, {"Female", Player::Female},
        {"unisex", Player::Unisex}, {"UniSex", Player::Unisex}, {"f", Player::Male},
        {"", Player::Male},         {"woman", Player::Male},
    };
    for (const auto& [text, sex] : cases)
        EXPECT_EQ(PlayerCsvFile::SexOf(text), sex) << text;
}

TEST(PlayerCsvFileTest, ReadsDatesInIsoAndInTheLocaleOrder) {
    struct Case {
        const char* Text;
        DateOrder Order;
        std::optional<DateTime> Expected;
    };
    // ISO dates are read in any order, while "03/15/1990" fails under day-month-year because 15 is
    // no month. The earliest date accepted is 30-12-1899, the same lower bound the tournament load
    // uses.
    const Case cases[] = {
        {"1990-03-15", DateOrder::MonthDayYear, day(1990, 3, 15)},
        {"1990-3-5", DateOrder::DayMonthYear, day(1990, 3, 5)},
        {"15/03/1990", DateOrder::DayMonthYear, day(1990, 3, 15)},
        {"03/15/1990", DateOrder::MonthDayYear, day(1990, 3, 15)},
        {"4.7.1985", DateOrder::DayMonthYear, day(1985, 7, 4)},
        {"1990/03/15", DateOrder::YearMonthDay, day(1990, 3, 15)},
        {" 15-03-1990 ", DateOrder::DayMonthYear, day(1990, 3, 15)},
        // Two-digit years are the latest such year that has been.
        {"15/03/90", DateOrder::DayMonthYear, day(1990, 3, 15)},
        {"15/03/26", DateOrder::DayMonthYear, day(2026, 3, 15)},
        {"15/03/27", DateOrder::DayMonthYear, day(1927, 3, 15)},
        {"03/15/1990", DateOrder::DayMonthYear, std::nullopt},
        {"31/02/1990", DateOrder::DayMonthYear, std::nullopt},
        {"15/03/190", DateOrder::DayMonthYear, std::nullopt},
        {"15/03", DateOrder::DayMonthYear, std::nullopt},
        {"15/03/1990/1", DateOrder::DayMonthYear, std::nullopt},
        {"March 15, 1990", DateOrder::DayMonthYear, std::nullopt},
        {"1990-03-15 10:00", DateOrder::DayMonthYear, std::nullopt},
        // Outside the dates a tournament file keeps: a typo, not a date to move.
        {"02.29.4000", DateOrder::MonthDayYear, std::nullopt},
        {"1899-12-29", DateOrder::DayMonthYear, std::nullopt},
        {"1899-12-30", DateOrder::DayMonthYear, day(1899, 12, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerCsvFile::ParseDate(c.Text, c.Order, Today), c.Expected) << c.Text;
}

TEST(PlayerCsvFileTest, ABirthDateThatIsNoDateNamesItsLine) {
    Tournament t;
    Player player(t);
    const auto records = PlayerCsvFile::Parse("Lee,Ann\nRay,Bob,male,,,,,,,,31/31/1990");
    try {
        PlayerCsvFile::Fill(records[1], player, DateOrder::DayMonthYear, Today);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "Line 2: the birth date \"31/31/1990\" is not a date written YYYY-MM-DD or DD/MM/YYYY.");
    }
}

TEST(PlayerCsvFileTest, JoinsFieldsBackQuotingWhatNeedsIt) {
    // The expected text quotes a field with a space, a comma or a quote, doubles inner quotes, and
    // leaves the empty last field bare, which gives the trailing comma.
    EXPECT_EQ(PlayerCsvFile::Join({"Lee", "New York", "a,b", "say \"hi\"", ""}),
              "Lee,\"New York\",\"a,b\",\"say \"\"hi\"\"\",");
}

} // namespace
} // namespace mw::test
