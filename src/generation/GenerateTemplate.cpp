/*
 * Reads the draw generation template into the tournament's TemplateTable, which maps a draw size
 * to the list of seed ranks for that size's slots, and then checks it. Each non-empty line has the
 * form "size: rank, rank, ...", and a later line for the same size replaces an earlier one.
 * LoadGenerateTemplate empties the table, finds the file through LocateTemplateFile, parses it and
 * validates every list. ParseGenerateTemplate can also run on text alone, and LookUpTemplate hands
 * back a copy of the list for an exact size.
 */
#include "generation/GenerateTemplate.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "persistence/WholeFile.h"

#include <charconv>
#include <map>
#include <string_view>
#include <utility>

namespace mw {

namespace {

constexpr int MaxLines = 200;
constexpr std::size_t MaxValuesPerLine = 1000;
constexpr std::string_view Blanks = " \t";
const std::string TemplateMissing = "Template file does not exists.";
const std::string TemplateError = "There is a error in the template file.\r\n";

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Cuts every trailing CR and LF, so "8:1,2\r\n" becomes "8:1,2" and a line of only "\r\n" becomes
// empty, which the caller skips.
std::string_view StripLineEnd(std::string_view line) {
    const std::size_t last = line.find_last_not_of("\r\n");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// A decimal number with an optional minus sign; blanks around it are allowed, since hand-edited files
// often have them. Anything else, and numbers that do not fit 32 bits, fail with the text quoted.
int32_t ParseInteger(std::string_view text) {
    const std::string_view number = TrimBlanks(text);
    int32_t value = 0;
    if (!number.empty()) {
        const char* end = number.data() + number.size();
        // std::from_chars accepts neither blanks nor a plus sign, hence the trim. The stop == end
        // test refuses trailing text such as "12a", and an out-of-range value comes back as an
        // error code, so both reach the throw with the untrimmed text quoted.
        const auto [stop, error] = std::from_chars(number.data(), end, value);
        if (error == std::errc() && stop == end)
            return value;
    }
    throw Error("'" + std::string(text) + "' is not a valid integer value");
}

// The first value is read even when nothing follows the colon, so "8:" fails like "1,,2" does; a
// comma with nothing after it ends the list.
void ParseLine(Tournament& tournament, std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        throw Error("Error reading in template file, incorrect format");
    const int32_t size = ParseInteger(line.substr(0, colon));
    std::vector<int32_t> ranks;
    std::string_view rest = line.substr(colon + 1);
    do {
        // Checked before each value is added, so the 1001st value on one line fails.
        if (ranks.size() == MaxValuesPerLine)
            throw Error("");
        const std::size_t comma = rest.find(',');
        ranks.push_back(ParseInteger(rest.substr(0, comma)));
        // With no comma left, the piece just read was the last one; otherwise the loop goes on
        // with the text after the comma.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    } while (!TrimBlanks(rest).empty());
    // operator[] replaces any list already stored for this size.
    tournament.TemplateTable[size] = std::move(ranks);
}

void ValidateSize(int32_t size, const std::vector<int32_t>& ranks) {
    std::map<int32_t, int> counts;
    for (const int32_t rank : ranks)
        ++counts[rank];
    const std::string prefix = TemplateError + "The template for " + std::to_string(size) + " players ";
    // A rank is missing before the loop passes the list's length, so a huge size ends quickly.
    for (int64_t rank = 1; rank <= size; ++rank) {
        // Example: size 4 with "1,4,4,2" fails with 3 missing before duplicates are looked at,
        // while "1,4,3,2" passes. The 64-bit counter lets rank step past a size of INT32_MAX
        // without overflow.
        if (!counts.contains(static_cast<int32_t>(rank)))
            throw Error(prefix + "does not contain all rankings, " + std::to_string(rank) + " is missing");
    }
    for (const int32_t rank : ranks) {
        if (counts[rank] > 1)
            throw Error(prefix + "has duplate numbers, " + std::to_string(rank) + " is duplicated.");
    }
}

} // namespace

void LoadGenerateTemplate(Tournament& tournament) {
    // Emptied before the file is located, so a missing or unreadable file leaves no earlier
    // template in the table.
    tournament.TemplateTable.clear();
    const std::string path = LocateTemplateFile(tournament, tournament.DrawGenerateTemplate, TemplateMissing);
    ParseGenerateTemplate(tournament, ReadWholeFile(path));
    ValidateGenerateTemplate(tournament);
}

void ParseGenerateTemplate(Tournament& tournament, const std::string& text) {
    tournament.TemplateTable.clear();
    int lines = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t feed = rest.find('\n');
        // A last line without a line feed runs to the end of the text.
        const std::size_t length = feed == std::string_view::npos ? rest.size() : feed + 1;
        const std::string_view line = StripLineEnd(rest.substr(0, length));
        rest.remove_prefix(length);
        if (!line.empty())
            ParseLine(tournament, line);
        if (++lines > MaxLines)
            throw Error("");
    }
}

void ValidateGenerateTemplate(const Tournament& tournament) {
    for (const auto& [size, ranks] : tournament.TemplateTable)
        ValidateSize(size, ranks);
}

std::vector<int32_t> LookUpTemplate(const Tournament& tournament, int32_t size) {
    const auto found = tournament.TemplateTable.find(size);
    return found == tournament.TemplateTable.end() ? std::vector<int32_t>() : found->second;
}

} // namespace mw
