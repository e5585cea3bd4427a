#pragma once

#include "model/DateTime.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace mw {

// What each kind of value must be, for the message on a text that is not one.
inline constexpr const char* MarkWanted = "0 or 1";
inline constexpr const char* NumberWanted = "a number such as 12.50";
inline constexpr const char* DateWanted = "a date written YYYY-MM-DD or YYYY-MM-DD HH:MM";

// Tells on err that the value given to the field or option named is not what it must be.
void TellUnreadable(const std::string& value, const std::string& name, const std::string& wanted,
                    std::ostream& err);

// The values the editing commands read from their arguments; nothing when the text is not one.

// Decimal digits, with a leading "-" below zero.
std::optional<int32_t> ParseWholeNumber(const std::string& text);
// "0" or "false", "1" or "true".
std::optional<bool> ParseMark(const std::string& text);
// A finite decimal number with a point: "12.50".
std::optional<double> ParseNumber(const std::string& text);
// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM" of a day and time that exist; "" is no date (the dump's
// 1899-12-30).
std::optional<DateTime> ParseDate(const std::string& text);
// A date as it is read: "YYYY-MM-DD HH:MM", without the time at midnight, "" for no date.
std::string DateText(DateTime date);

} // namespace mw
