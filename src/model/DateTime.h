#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace mw {

// Whole milliseconds since 30 December 1899 00:00, so that adding a second or comparing two
// moments never drifts the way a floating day count does.
class DateTime {
public:
    static constexpr int64_t MsPerSecond = 1000;
    static constexpr int64_t MsPerMinute = 60 * MsPerSecond;
    static constexpr int64_t MsPerHour = 60 * MsPerMinute;
    static constexpr int64_t MsPerDay = 24 * MsPerHour;

    struct Fields {
        int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    };

    constexpr DateTime() = default;
    static constexpr DateTime FromMs(int64_t ms) { return DateTime(ms); }
    // Throws mw::Error for a date or time that does not exist.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 int millisecond = 0);
    static bool IsValidDate(int year, int month, int day);
    static bool IsValidTime(int hour, int minute, int second, int millisecond);
    // The floating day count of older files and of the platform: whole part = days, fraction = time of
    // day; before the epoch the fraction still counts forwards (-1.25 is 29 December 1899 06:00).
    static DateTime FromDays(double days);
    // 1 January 2150 00:00, the end of every range that goes on for ever.
    static DateTime Forever();
    static DateTime Now();

    constexpr int64_t Ms() const { return ms_; }
    double ToDays() const;
    Fields Decode() const;
    int DayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    DateTime Date() const;
    int64_t TimeOfDayMs() const;
    DateTime WithoutSeconds() const;

    DateTime AddMs(int64_t ms) const { return DateTime(ms_ + ms); }
    DateTime AddSeconds(int64_t s) const { return AddMs(s * MsPerSecond); }
    DateTime AddMinutes(int64_t m) const { return AddMs(m * MsPerMinute); }
    DateTime AddHours(int64_t h) const { return AddMs(h * MsPerHour); }
    DateTime AddDays(int64_t d) const { return AddMs(d * MsPerDay); }

    // Formats with the patterns of the system: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz,
    // am/pm, a/p, ampm, t (short time), ddddd (short date) and quoted literals. An m right after an h
    // means minutes, as in "hh:mm am/pm".
    std::string Format(const std::string& pattern) const;
    // "YYYY-MM-DDTHH:MM:SS.mmm"
    std::string ToIso() const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

} // namespace mw
