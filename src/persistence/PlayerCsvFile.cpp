#include "persistence/PlayerCsvFile.h"

#include "model/Error.h"
#include "model/Player.h"
#include "persistence/LoadedValues.h"
#include "persistence/TextEncoding.h"
#include "persistence/WholeFile.h"

#include <algorithm>

namespace mw {

namespace {

// Blanks and control characters, which surround fields without belonging to them.
bool isBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The lines of the text, each decoded on its own: a file pieced together from several sources may
// mix UTF-8 lines with Windows-1252 ones.
std::vector<std::string> decodedLines(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(DecodeFileText(text.substr(start, end - start)));
        // CR LF, LF or a lone CR ends a line; the last line may have no end.
        start = end + 1;
        if (start < text.size() && text[end] == '\r' && text[start] == '\n')
            ++start;
    }
    return lines;
}

// Reads a quoted field from just after its opening quote; a line break inside it takes the next line.
std::string quotedField(const std::vector<std::string>& lines, size_t& lineIndex, std::string_view& line,
                        size_t& p) {
    // The line the quote opens on, from 1, for the message when it never closes.
    const size_t opened = lineIndex;
    std::string field;
    for (;;) {
        if (p == line.size()) {
            // A quote still open at the end of the file would take every line after it into one field.
            if (lineIndex == lines.size())
                throw Error("Line " + std::to_string(opened) +
                            ": a quoted field starts here and is never closed (a quote is missing).");
            field += "\r\n";
            line = lines[lineIndex++];
            p = 0;
            continue;
        }
        if (line[p] != '"') {
            field += line[p++];
            continue;
        }
        if (p + 1 < line.size() && line[p + 1] == '"') {
            field += '"';
            p += 2;
            continue;
        }
        ++p;
        return field;
    }
}

// Splits the record that starts at lines[lineIndex] and moves past the lines it used. A blank line
// gives no fields.
std::vector<std::string> splitRecord(const std::vector<std::string>& lines, size_t& lineIndex,
                                     char separator) {
    std::vector<std::string> fields;
    std::string_view line = lines[lineIndex++];
    if (trimmed(line).empty())
        return fields;
    size_t p = 0;
    for (;;) {
        // A tab may be the separator, not a blank before a field.
        while (p < line.size() && isBlank(line[p]) && line[p] != separator)
            ++p;
        std::string field;
        if (p < line.size() && line[p] == '"')
            field = quotedField(lines, lineIndex, line, ++p);
        // Text after a closing quote or of an unquoted field runs to the separator.
        const size_t comma = std::min(line.find(separator, p), line.size());
        field += trimmed(line.substr(p, comma - p));
        fields.push_back(std::move(field));
        if (comma == line.size())
            return fields;
        p = comma + 1;
    }
}

constexpr std::array<char, 3> Separators = {',', ';', '\t'};

// How often the separator splits the line outside quotes.
size_t splitsOf(std::string_view line, char separator) {
    size_t count = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

// The header line written with this separator.
std::string headerWith(char separator) {
    std::string header = PlayerCsvFile::Header;
    std::replace(header.begin(), header.end(), ',', separator);
    return header;
}

// The separator of the file: the one its header line is written with; else the one that splits each of
// the first lines the same number of times (a comma first); else a comma when any line has one, or when
// none has any separator (one column). A file split otherwise cannot be read safely.
char separatorOf(const std::vector<std::string>& lines) {
    constexpr size_t Sampled = 10;
    std::vector<std::string_view> first;
    for (const std::string& line : lines) {
        if (!trimmed(line).empty() && first.size() < Sampled)
            first.push_back(line);
    }
    for (const char separator : Separators) {
        if (std::any_of(first.begin(), first.end(),
                        [&](std::string_view line) { return trimmed(line) == headerWith(separator); }))
            return separator;
    }
    for (const char separator : Separators) {
        const size_t splits = first.empty() ? 0 : splitsOf(first[0], separator);
        if (splits > 0 && std::all_of(first.begin(), first.end(), [&](std::string_view line) {
                return splitsOf(line, separator) == splits;
            }))
            return separator;
    }
    const auto anyHas = [&](char separator) {
        return std::any_of(first.begin(), first.end(),
                           [&](std::string_view line) { return splitsOf(line, separator) > 0; });
    };
    if (anyHas(',') || std::none_of(Separators.begin(), Separators.end(), anyHas))
        return ',';
    throw Error("The fields are not separated by commas, and neither semicolons nor tabs split every line "
                "alike: save the sheet as CSV with one separator.");
}

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberOf(std::string_view digits) {
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The three numbers of a date, split at "/", "-" or "."; nothing unless there are exactly three.
std::optional<std::array<std::string_view, 3>> dateParts(std::string_view text) {
    std::array<std::string_view, 3> parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t end = std::min(text.find_first_of("/-."), text.size());
        parts[i] = text.substr(0, end);
        if (!isDigits(parts[i]) || parts[i].size() > 4)
            return std::nullopt;
        if ((i < 2) != (end < text.size()))
            return std::nullopt;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

std::optional<int> yearOf(std::string_view digits, DateTime today) {
    if (digits.size() == 4)
        return numberOf(digits);
    if (digits.size() != 2)
        return std::nullopt;
    // Birth dates lie in the past: "95" is 1995 and "07" is 2007 in 2026.
    const int thisYear = today.Decode().Year;
    const int year = thisYear / 100 * 100 + numberOf(digits);
    return year <= thisYear ? year : year - 100;
}

} // namespace

PlayerCsvFile::Contents PlayerCsvFile::ReadContents(const std::string& fileName) {
    return ParseContents(ReadWholeFile(fileName));
}

PlayerCsvFile::Contents PlayerCsvFile::ParseContents(std::string_view text) {
    const std::vector<std::string> lines = decodedLines(text);
    Contents contents;
    contents.Separator = separatorOf(lines);
    size_t lineIndex = 0;
    while (lineIndex < lines.size()) {
        Record record;
        record.Line = static_cast<int32_t>(lineIndex + 1);
        record.Fields = splitRecord(lines, lineIndex, contents.Separator);
        // A blank line would make a player without even a name.
        if (record.Fields.empty() || Join(record.Fields) == Header)
            continue;
        contents.Records.push_back(std::move(record));
    }
    return contents;
}

std::string PlayerCsvFile::SeparatorName(char separator) {
    switch (separator) {
    case ';':
        return "semicolons";
    case '\t':
        return "tabs";
    default:
        return "commas";
    }
}

std::vector<std::string> PlayerCsvFile::Fill(const Record& record, Player& player, DateOrder order,
                                             DateTime today) {
    std::string* const texts[] = {&player.LastName,     &player.FirstName, nullptr,      &player.Club,
                                  &player.MemberNumber, &player.Address,   &player.City, &player.Province,
                                  &player.Country,      &player.Postal,    nullptr,      &player.Email,
                                  &player.Phone,        &player.Notes};
    const size_t count = std::min(record.Fields.size(), ColumnNames.size());
    for (size_t column = 0; column < count; ++column) {
        const std::string& field = record.Fields[column];
        if (texts[column]) {
            *texts[column] = field;
            continue;
        }
        if (column == 2) {
            player.Sex = SexOf(field);
            continue;
        }
        // Most files leave the birth date out; the player keeps the date a new player gets.
        if (field.empty())
            continue;
        const std::optional<DateTime> date = ParseDate(field, order, today);
        if (!date)
            throw Error("Line " + std::to_string(record.Line) + ": the birth date \"" + field +
                        "\" is not a date written YYYY-MM-DD or " + DatePattern(order) + ".");
        player.BirthDate = *date;
    }
    return CutLongTexts(player, "Line " + std::to_string(record.Line) + ", the player's");
}

int32_t PlayerCsvFile::SexOf(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower == "female")
        return Player::Female;
    if (lower == "unisex")
        return Player::Unisex;
    return Player::Male;
}

std::optional<DateTime> PlayerCsvFile::ParseDate(std::string_view text, DateOrder order, DateTime today) {
    const auto parts = dateParts(trimmed(text));
    if (!parts)
        return std::nullopt;
    const auto& [first, second, third] = *parts;
    std::string_view year = third;
    std::string_view month = second;
    std::string_view day = first;
    if (first.size() == 4 || order == DateOrder::YearMonthDay) {
        year = first;
        day = third;
    } else if (order == DateOrder::MonthDayYear) {
        month = first;
        day = second;
    }
    const std::optional<int> y = yearOf(year, today);
    if (!y || month.size() > 2 || day.size() > 2 ||
        !DateTime::IsValidDate(*y, numberOf(month), numberOf(day)))
        return std::nullopt;
    const DateTime date = DateTime::FromCalendar(*y, numberOf(month), numberOf(day));
    // A tournament file keeps dates from 30 December 1899 to the forever date: one outside them is a
    // typo, refused rather than moved when the file is next opened.
    if (date < DateTime() || date > DateTime::Forever())
        return std::nullopt;
    return date;
}

std::string PlayerCsvFile::DatePattern(DateOrder order) {
    switch (order) {
    case DateOrder::MonthDayYear:
        return "MM/DD/YYYY";
    case DateOrder::YearMonthDay:
        return "YYYY/MM/DD";
    default:
        return "DD/MM/YYYY";
    }
}

std::string PlayerCsvFile::Join(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        if (i > 0)
            text += ',';
        const bool quote = std::any_of(field.begin(), field.end(), [](char c) {
            return isBlank(c) || c == '"' || c == ',' || c == '\0';
        });
        if (!quote) {
            text += field;
            continue;
        }
        text += '"';
        for (const char c : field)
            text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

} // namespace mw
