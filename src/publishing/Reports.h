#pragma once

#include "publishing/TablePrintout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// The thirteen reports, numbered as the web site's list of reports numbers them.
enum class ReportKind : int32_t {
    VenueDetails = 0,
    EventDetails = 1,
    EventTeams = 2,
    EventWinners = 3,
    PlayerDetails = 4,
    PlayerCosts = 5,
    PlayerEvents = 6,
    PlayerCheckIn = 7,
    MatchesCompleted = 8,
    MatchesUncompleted = 9,
    MatchesAll = 10,
    MatchStartTimes = 11,
    AverageMatchTime = 12,
};
constexpr int32_t ReportCount = 13;

// A report as a table of text: named columns (a column whose upper-cased name contains "SORT" is a
// sort key, never shown or exported) and rows already in report order.
struct ReportTable {
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;

    // The columns that are shown and exported, in table order.
    std::vector<size_t> ExportedColumns() const;
};

struct ReportInfo {
    ReportKind Kind;
    // The title passed to the HTML ("Venue Details Report").
    const char* Title;
    // The caption of the printed title band ("Venue Details").
    const char* Band;
    // The web site's page file and its entry in the reports list.
    const char* SiteFile;
    const char* SiteOption;
    // The caption of the web page's check list ("Venue - Details").
    const char* WebCaption;
};

// Every report in number order.
const std::vector<ReportInfo>& Reports();
const ReportInfo& ReportByNumber(int32_t number);

// Fills and sorts the report's table from the tournament (reports only read the model).
ReportTable BuildReport(const Tournament& tournament, ReportKind kind);

// The report's rows as the HTML table rows that replace "<#INFO>": the generic rendering, or the fixed
// three-column one of the event teams and player events reports. Values are HTML-escaped.
std::string ReportInfoHTML(const Tournament& tournament, ReportKind kind, const std::string& title);
// The whole stand-alone HTML page of a report (the built-in page template with TITLE and INFO).
std::string ReportHTML(const Tournament& tournament, ReportKind kind);
// The report as CSV: a header line of the exported column names and one line per row, "\r\n" ended.
std::string ReportCSV(const Tournament& tournament, ReportKind kind);
// The report as it is printed: the title band's caption, the printed captions of the shown columns,
// the rows in report order. The matches reports print the two teams as one "VS" column with the legend
// "* is winner"; the grouped reports name the event or player on the group's first row only.
PrintedTable PrintedReport(const Tournament& tournament, ReportKind kind);
// An amount in the shortest general form: up to 15 significant digits, "." as separator whatever the
// locale, no thousands separator (40, 12.5).
std::string AmountText(double amount);
// The currency symbol of the user's locale (LC_MONETARY), "$" where the locale names none (the C
// locale). The programs take the category from the environment at start.
std::string CurrencySymbol();
// One CSV field with the quoting rule of the reports. A value that a spreadsheet would read as a
// formula (it starts with "=", "+", "-", "@", a tab or a carriage return and is not a plain number
// such as "-12.5" or "+3") gets a leading "'", so it shows as the text it is.
std::string CsvField(const std::string& text);
// One CSV line without its line end: the quoted fields joined by ","; a line that is one empty field is
// written as two double quotes, so it does not read back as no field at all.
std::string CsvLine(const std::vector<std::string>& fields);

} // namespace mw
