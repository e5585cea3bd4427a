/*
 * Represents a moment as a signed count of milliseconds from 30 December 1899, converting it to
 * and from calendar fields, fractional day numbers and text. Calendar conversion goes through day
 * counts from 1970, shifted by epochOffsetDays. FromCalendar validates its fields and throws Error
 * on any out-of-range value. Decode, ToDays and the truncating helpers split the count with floor
 * division, so a time before the base date still gets a time of day within one day. Format walks a
 * pattern of letter runs and expands each run into a date or time field.
 */
#include "model/DateTime.h"

#include "model/Clock.h"
#include "model/Error.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace mw {

namespace {

constexpr std::array<const char*, 12> shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> longMonths = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> shortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> longDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

// Gregorian rule: 2000 is a leap year, but 1900 is not.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // IsValidDate checks the month range before calling this, so the index stays inside the table.
    return m == 2 && isLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

// Days from 1970-01-01 of a proleptic Gregorian civil date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil: turns a day count from 1970-01-01 back into a year, month and day.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t epochOffsetDays = 25569; // 1899-12-30 to 1970-01-01

// Rounds toward negative infinity, unlike '/': floorDiv(-1, 86400000) is -1, so one millisecond
// before the base date falls in day -1 rather than day 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Only the text is lower-cased, so the prefix must be written in lower case. Running past the end
// of the text counts as a mismatch.
bool startsWithNoCase(const std::string& s, size_t pos, const char* prefix) {
    for (size_t i = 0; prefix[i] != 0; ++i) {
        if (pos + i >= s.size() || std::tolower(static_cast<unsigned char>(s[pos + i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
    // The day is checked against the month's length, so 29 February passes only in a leap year.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

bool DateTime::IsValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                int millisecond) {
    if (!IsValidDate(year, month, day))
        throw Error("Invalid argument to date encode");
    if (!IsValidTime(hour, minute, second, millisecond))
        throw Error("Invalid argument to time encode");
    const int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + epochOffsetDays;
    // Example: 1970-01-01 12:00 is day 0 + 25569, which gives 25569 * MsPerDay + 12 * MsPerHour.
    return DateTime(days * MsPerDay + hour * MsPerHour + minute * MsPerMinute + second * MsPerSecond +
                    millisecond);
}

DateTime DateTime::FromDays(double days) {
    const double whole = std::trunc(days);
    // The fraction is kept positive even for negative days, so -1.25 becomes day -1 plus 6 hours,
    // which is -64800000 ms.
    const double fraction = std::fabs(days - whole);
    const auto timeMs = static_cast<int64_t>(std::llround(fraction * static_cast<double>(MsPerDay)));
    return DateTime(static_cast<int64_t>(whole) * MsPerDay + timeMs);
}

DateTime DateTime::Forever() {
    // The fixed far-future date used as an open end; DateRange::GoesForever compares against it
    // exactly.
    return FromCalendar(2150, 1, 1);
}

DateTime DateTime::Now() {
    return Clock::Current().Now();
}

double DateTime::ToDays() const {
    const int64_t days = floorDiv(ms_, MsPerDay);
    const int64_t time = ms_ - days * MsPerDay;
    const double fraction = static_cast<double>(time) / static_cast<double>(MsPerDay);
    // Inverse of FromDays: -64800000 ms floors to day -1 with 0.25 of a day left over, and a
    // negative day subtracts that fraction, which gives -1.25 back.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

DateTime::Fields DateTime::Decode() const {
    Fields f;
    const int64_t days = floorDiv(ms_, MsPerDay);
    // Floor division keeps the time of day non-negative before it is split into hours, minutes,
    // seconds and milliseconds.
    int64_t time = ms_ - days * MsPerDay;
    civilFromDays(days - epochOffsetDays, f.Year, f.Month, f.Day);
    f.Hour = static_cast<int>(time / MsPerHour);
    time %= MsPerHour;
    f.Minute = static_cast<int>(time / MsPerMinute);
    time %= MsPerMinute;
    f.Second = static_cast<int>(time / MsPerSecond);
    f.Millisecond = static_cast<int>(time % MsPerSecond);
    return f;
}

int DateTime::DayOfWeek() const {
    // 30 December 1899 was a Saturday.
    const int64_t days = floorDiv(ms_, MsPerDay);
    // Sunday is 1 and Saturday is 7: day 0 gives (0 + 7 + 6) % 7 + 1 = 7. Adding 7 lifts a
    // negative remainder, which is at least -6, above zero.
    return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(floorDiv(ms_, MsPerDay) * MsPerDay);
}

int64_t DateTime::TimeOfDayMs() const {
    return ms_ - floorDiv(ms_, MsPerDay) * MsPerDay;
}

DateTime DateTime::WithoutSeconds() const {
    // Floors to the whole minute, dropping seconds and milliseconds; this also works before the
    // base date.
    return DateTime(floorDiv(ms_, MsPerMinute) * MsPerMinute);
}

std::string DateTime::ToIso() const {
    const Fields f = Decode();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.Year, f.Month, f.Day, f.Hour,
                  f.Minute, f.Second, f.Millisecond);
    return buf;
}

std::string DateTime::Format(const std::string& pattern) const {
    const Fields f = Decode();
    // A 12-hour clock applies to the whole pattern when it holds an am/pm marker.
    const bool twelveHour =
        pattern.find("am/pm") != std::string::npos || pattern.find("AM/PM") != std::string::npos ||
        pattern.find("a/p") != std::string::npos || pattern.find("A/P") != std::string::npos ||
        pattern.find("ampm") != std::string::npos || pattern.find("AMPM") != std::string::npos;
    // On the 12-hour clock, midnight shows as 12 and 13:00 shows as 1.
    const int hour12 = f.Hour % 12 == 0 ? 12 : f.Hour % 12;
    const int shownHour = twelveHour ? hour12 : f.Hour;
    std::string out;
    // Set after an hour field so that a following m or mm means minutes, as in "hh:mm".
    bool lastWasHour = false;
    size_t i = 0;
    // Counts how many times the letter c, in either case, repeats from position i. It does not
    // advance i.
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Quoted text is copied without its quotes. An unclosed quote runs to the end of the
        // pattern.
        if (c == '\'' || c == '"') {
            const size_t end = pattern.find(c, i + 1);
            const size_t stop = end == std::string::npos ? pattern.size() : end;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop == pattern.size() ? stop : stop + 1;
            continue;
        }
        // Markers match in any case, but the output is upper case only when the marker starts with
        // a capital A: "Am/pm" gives "AM".
        if (startsWithNoCase(pattern, i, "am/pm")) {
            const bool upper = c == 'A';
            out += f.Hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (startsWithNoCase(pattern, i, "a/p")) {
            const bool upper = c == 'A';
            out += f.Hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
            i += 3;
            continue;
        }
        // "ampm" prints upper case however it is spelled.
        if (startsWithNoCase(pattern, i, "ampm")) {
            out += f.Hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        if (lc == 'd') {
            const size_t n = run('d');
            // d and dd give the day, ddd and dddd give the weekday name through DayOfWeek, and
            // five or more give the whole date as dd/mm/yyyy.
            if (n == 1)
                out += std::to_string(f.Day);
            else if (n == 2)
                out += twoDigits(f.Day);
            else if (n == 3)
                out += shortDays[static_cast<size_t>(DayOfWeek() - 1)];
            else if (n == 4)
                out += longDays[static_cast<size_t>(DayOfWeek() - 1)];
            else
                out += Format("dd/mm/yyyy");
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'm') {
            const size_t n = run('m');
            // One or two m right after an hour are minutes; three or more always give month names.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? std::to_string(f.Minute) : twoDigits(f.Minute);
            } else if (n == 1) {
                out += std::to_string(f.Month);
            } else if (n == 2) {
                out += twoDigits(f.Month);
            } else if (n == 3) {
                out += shortMonths[static_cast<size_t>(f.Month - 1)];
            } else {
                out += longMonths[static_cast<size_t>(f.Month - 1)];
            }
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'y') {
            const size_t n = run('y');
            // y and yy give the last two digits, so 2005 prints as 05; three or more give all four
            // digits.
            if (n <= 2)
                out += twoDigits(f.Year % 100);
            else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%04d", f.Year);
                out += buf;
            }
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'h') {
            const size_t n = run('h');
            // At 15:07 on a 12-hour clock, "h" gives 3 and "hh" gives 03.
            out += n == 1 ? std::to_string(shownHour) : twoDigits(shownHour);
            i += n;
            lastWasHour = true;
            continue;
        }
        // n always means minutes, whatever comes before it.
        if (lc == 'n') {
            const size_t n = run('n');
            out += n == 1 ? std::to_string(f.Minute) : twoDigits(f.Minute);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 's') {
            const size_t n = run('s');
            out += n == 1 ? std::to_string(f.Second) : twoDigits(f.Second);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'z') {
            const size_t n = run('z');
            // zzz pads to three digits, while z and zz print the number unpadded, so 5 ms gives
            // "5".
            if (n >= 3) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%03d", f.Millisecond);
                out += buf;
            } else {
                out += std::to_string(f.Millisecond);
            }
            i += n;
            continue;
        }
        if (lc == 't') {
            const size_t n = run('t');
            // The short time form of this system is "h:nn AM/PM"; tt adds the seconds.
            out += n == 1 ? Format("h:nn AM/PM") : Format("h:nn:ss AM/PM");
            i += n;
            continue;
        }
        // Anything else (separators, blanks, ':') passes through; it does not end a pending hour.
        out += c;
        ++i;
    }
    return out;
}

} // namespace mw
