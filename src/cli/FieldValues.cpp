/*
 * Turns the text of a field or option into a whole number, a mark, a decimal or a date. Each
 * parser gives nothing unless the whole text is consumed. TellUnreadable words the message for a
 * text that is not one. DateText writes the forms ParseDate reads: it drops the time at midnight
 * and writes "" for no date.
 */
#include "cli/FieldValues.h"

#include "model/TextLimits.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace mw {

namespace {

// The number in text[at, at + length): digits only, no sign.
std::optional<int> digitsAt(const std::string& text, size_t at, size_t length) {
    int value = 0;
    const char* first = text.data() + at;
    const char* last = first + length;
    // std::from_chars accepts a leading '-' for int, which would let "-1" pass as a month, so a
    // sign is refused here.
    if (*first == '-' || *first == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

bool separatorsAt(const std::string& text) {
    // The caller has already checked that the size is 10 or 16, so positions 4 and 7 exist; at
    // size 10 the test stops before positions 10 and 13.
    return text[4] == '-' && text[7] == '-' && (text.size() == 10 || (text[10] == ' ' && text[13] == ':'));
}

} // namespace

void TellUnreadable(const std::string& value, const std::string& name, const std::string& wanted,
                    std::ostream& err) {
    // A value far too long is shown by its start.
    constexpr size_t Shown = 40;
    std::string shown = value;
    // A value longer than 40 characters is cut to 40, with "..." after it.
    if (CutToCharacters(shown, Shown))
        shown += "...";
    err << "The value \"" << shown << "\" of " << name << " is not " << wanted << ".\n";
}

std::optional<int32_t> ParseWholeNumber(const std::string& text) {
    int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // A value outside int32_t, such as "3000000000", makes from_chars report an error and is
    // refused, as are "+5" and " 5".
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<bool> ParseMark(const std::string& text) {
    if (text == "0" || text == "false")
        return false;
    if (text == "1" || text == "true")
        return true;
    return std::nullopt;
}

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const char* last = text.data() + text.size();
    // The fixed format stops at an exponent, so "1e3" leaves text unread and is refused; isfinite
    // refuses "inf" and "nan".
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<DateTime> ParseDate(const std::string& text) {
    // "" gives the default DateTime, which DateText writes back as "".
    if (text.empty())
        return DateTime();
    if ((text.size() != 10 && text.size() != 16) || !separatorsAt(text))
        return std::nullopt;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = text.size() == 16 ? digitsAt(text, 11, 2) : std::optional<int>(0);
    const auto minute = text.size() == 16 ? digitsAt(text, 14, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !DateTime::IsValidDate(*year, *month, *day) ||
        !DateTime::IsValidTime(*hour, *minute, 0, 0))
        return std::nullopt;
    return DateTime::FromCalendar(*year, *month, *day, *hour, *minute);
}

std::string DateText(DateTime date) {
    if (date == DateTime())
        return "";
    return date.Format(date.TimeOfDayMs() == 0 ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn");
}

} // namespace mw
