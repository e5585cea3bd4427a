#pragma once

#include "model/DateTime.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class Player;

// The order of day, month and year in a date written with separators ("03/04/1990").
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// A file of players, one per record, the columns by position. Records are split as spreadsheets
// write them: a field holding the separator, a quote or a line break is quoted (a quote inside
// doubled), blanks inside a field belong to it and blanks around an unquoted one are dropped. The
// separator is a comma, or the semicolon or tab that spreadsheets of many countries write, told by the
// header line or by how the first lines are split. Each line is read as UTF-8 when it is valid UTF-8 and
// as Windows-1252 otherwise, as older tools write it.
class PlayerCsvFile {
public:
    static constexpr const char* Header =
        "LastName,FirstName,Sex,Club,Membership,Address,City,Province,Country,Postal,Birthdate,Email,"
        "Phone,Notes";
    static constexpr std::array<const char*, 14> ColumnNames = {
        "LastName", "FirstName", "Sex",    "Club",      "Membership", "Address", "City",
        "Province", "Country",   "Postal", "Birthdate", "Email",      "Phone",   "Notes"};

    struct Record {
        // The line of the file on which the record starts, from 1.
        int32_t Line = 0;
        std::vector<std::string> Fields;
    };

    // The records of a file and the separator they were split at.
    struct Contents {
        std::vector<Record> Records;
        char Separator = ',';
    };
    // The records of the file, without header lines (wherever they stand) and blank lines. Raises
    // mw::Error when the file cannot be read, when a quoted field is never closed (naming the line it
    // opens on) and when no separator fits the lines.
    static Contents ReadContents(const std::string& fileName);
    static Contents ParseContents(std::string_view text);
    static std::vector<Record> Read(const std::string& fileName) { return ReadContents(fileName).Records; }
    static std::vector<Record> Parse(std::string_view text) { return ParseContents(text).Records; }
    // "commas", "semicolons" or "tabs", for messages.
    static std::string SeparatorName(char separator);

    // Sets the player's fields for the positions the record has; the others, and an empty birth date,
    // keep their defaults, and fields past the last column are ignored. Raises mw::Error naming the line and
    // the text of a birth date that cannot be read; the player is then left part filled. Texts longer than
    // a record keeps are cut; the cuts are told in lines "Line 7, the player's last name: ...".
    static std::vector<std::string> Fill(const Record& record, Player& player, DateOrder order,
                                         DateTime today);

    // "male", "female" or "unisex" in any case; anything else is a man.
    static int32_t SexOf(std::string_view text);
    // A date written YYYY-MM-DD, or day, month and year in the order given separated by "/", "-" or
    // "."; a two-digit year is the latest such year not after today. Nothing when it is no date.
    static std::optional<DateTime> ParseDate(std::string_view text, DateOrder order, DateTime today);
    // How a date is to be written in that order, for messages: "DD/MM/YYYY".
    static std::string DatePattern(DateOrder order);

    // The fields of one record as the file holds them, joined back (quoted where needed).
    static std::string Join(const std::vector<std::string>& fields);
};

} // namespace mw
