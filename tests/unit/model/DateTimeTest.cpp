/*
 * Tests DateTime's conversion between calendar fields and a day count whose zero is 1899-12-30
 * midnight, with the time of day as the fraction. Invalid fields are refused with mw::Error. Other
 * tests cover exact arithmetic, the Format patterns and the ISO text for dumps.
 */
#include "model/DateTime.h"
#include "model/Error.h"

#include <gtest/gtest.h>

using mw::DateTime;

TEST(DateTimeTest, CalendarFieldsRoundTripAcrossEpochAndLeapDays) {
    struct Case {
        int y, m, d, h, n, s, z;
    };
    // The cases cover the zero day, the day before it, a leap day, millisecond values and the
    // extremes, year 1 and 9999-12-31 23:59:59.999.
    for (const Case c :
         {Case{1899, 12, 30, 0, 0, 0, 0}, Case{1899, 12, 29, 6, 0, 0, 0}, Case{1800, 1, 1, 23, 59, 59, 999},
          Case{2000, 2, 29, 12, 0, 0, 1}, Case{2005, 3, 5, 14, 30, 15, 250}, Case{2150, 1, 1, 0, 0, 0, 0},
          Case{1, 1, 1, 0, 0, 0, 0}, Case{9999, 12, 31, 23, 59, 59, 999}}) {
        const DateTime t = DateTime::FromCalendar(c.y, c.m, c.d, c.h, c.n, c.s, c.z);
        const DateTime::Fields f = t.Decode();
        EXPECT_EQ(f.Year, c.y);
        EXPECT_EQ(f.Month, c.m);
        EXPECT_EQ(f.Day, c.d);
        EXPECT_EQ(f.Hour, c.h);
        EXPECT_EQ(f.Minute, c.n);
        EXPECT_EQ(f.Second, c.s);
        EXPECT_EQ(f.Millisecond, c.z);
    }
}

TEST(DateTimeTest, DayCountMatchesThePlatformConvention) {
    EXPECT_EQ(DateTime::FromCalendar(1899, 12, 30).ToDays(), 0.0);
    // 1900-01-01 is two days after the zero day, and noon adds half a day: 2.5.
    EXPECT_EQ(DateTime::FromCalendar(1900, 1, 1, 12).ToDays(), 2.5);
    EXPECT_EQ(DateTime::FromCalendar(2005, 3, 5).ToDays(), 38416.0);
    // Before the epoch the fraction still runs forwards from the day.
    EXPECT_EQ(DateTime::FromCalendar(1899, 12, 29, 6).ToDays(), -1.25);
    // FromDays reads the same convention back: -1.25 is day -1 at 06:00.
    EXPECT_EQ(DateTime::FromDays(-1.25), DateTime::FromCalendar(1899, 12, 29, 6));
    EXPECT_EQ(DateTime::FromDays(38416.5), DateTime::FromCalendar(2005, 3, 5, 12));
}

TEST(DateTimeTest, ImpossibleDatesAndTimesAreRefused) {
    // 2023 has no 29 February, and 2024 does.
    EXPECT_THROW(DateTime::FromCalendar(2023, 2, 29), mw::Error);
    EXPECT_THROW(DateTime::FromCalendar(2024, 13, 1), mw::Error);
    // Year 0 is refused, though year 1 round-trips.
    EXPECT_THROW(DateTime::FromCalendar(0, 12, 30), mw::Error);
    EXPECT_THROW(DateTime::FromCalendar(2024, 4, 31), mw::Error);
    // Hour 24 and second 60 are out of range.
    EXPECT_THROW(DateTime::FromCalendar(2024, 4, 1, 24), mw::Error);
    EXPECT_THROW(DateTime::FromCalendar(2024, 4, 1, 0, 0, 60), mw::Error);
    EXPECT_NO_THROW(DateTime::FromCalendar(2024, 2, 29));
}

TEST(DateTimeTest, ArithmeticIsExact) {
    DateTime t = DateTime::FromCalendar(2024, 6, 1, 9);
    // 3600 single-second steps land exactly on 10:00, so no error builds up over repeated
    // additions.
    for (int i = 0; i < 3600; ++i)
        t = t.AddSeconds(1);
    EXPECT_EQ(t, DateTime::FromCalendar(2024, 6, 1, 10));
    // WithoutSeconds drops both seconds and milliseconds.
    EXPECT_EQ(DateTime::FromCalendar(2024, 6, 1, 9, 30, 45, 500).WithoutSeconds(),
              DateTime::FromCalendar(2024, 6, 1, 9, 30));
    EXPECT_EQ(DateTime::FromCalendar(2024, 6, 1, 9, 30).Date(), DateTime::FromCalendar(2024, 6, 1));
    // Forever is the fixed date 2150-01-01.
    EXPECT_EQ(DateTime::Forever(), DateTime::FromCalendar(2150, 1, 1));
}

TEST(DateTimeTest, FormatsThePatternsTheSystemUses) {
    const DateTime morning = DateTime::FromCalendar(2005, 3, 5, 9, 7, 3, 42);
    const DateTime evening = DateTime::FromCalendar(2024, 12, 25, 18, 30);
    struct Case {
        DateTime t;
        const char* pattern;
        const char* expected;
    };
    for (const Case& c : {
             // After an hour, mm means minutes, as in 06:30. ampm prints upper case and am/pm
             // lower case, midnight reads as 12 am, quoted text is copied, and zzz gives
             // three-digit milliseconds.
             Case{morning, "dd-mm-yyyy hh:nn", "05-03-2005 09:07"},
             Case{morning, "mmm dd, yyyy", "Mar 05, 2005"},
             Case{morning, "hh:nn:ss", "09:07:03"},
             Case{evening, "ddd h ampm", "Wed 6 PM"},
             Case{morning, "ddd h ampm", "Sat 9 AM"},
             Case{evening, "dd-mm-yyyy hh:mm am/pm", "25-12-2024 06:30 pm"},
             Case{DateTime::FromCalendar(2024, 12, 25, 0, 5), "dd-mm-yyyy hh:mm am/pm",
                  "25-12-2024 12:05 am"},
             Case{morning, "dd-mm-yyyy", "05-03-2005"},
             Case{evening, "t", "6:30 PM"},
             Case{morning, "d/m/yy 'at' h:nn:ss.zzz", "5/3/05 at 9:07:03.042"},
             Case{evening, "dddd, mmmm d", "Wednesday, December 25"},
         }) {
        EXPECT_EQ(c.t.Format(c.pattern), c.expected) << c.pattern;
    }
}

TEST(DateTimeTest, IsoTextForTheDump) {
    // A default DateTime is day zero.
    EXPECT_EQ(DateTime().ToIso(), "1899-12-30T00:00:00.000");
    EXPECT_EQ(DateTime::FromCalendar(2005, 3, 5, 14, 30, 15, 250).ToIso(), "2005-03-05T14:30:15.250");
}
