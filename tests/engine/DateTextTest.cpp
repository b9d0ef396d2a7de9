/*
 * Checks day numbers counted from 1 January 1904 as day 0, in both directions, and how dates and
 * times are written as text and read back. There are seven date formats and five time formats, and
 * format numbers outside those lists act like 0. Round-trip tests check that every written date
 * and time, in every format, reads back to the same day number or minute. Packed file system dates
 * and times are decoded and written as text too. CalendarDate fields are given as month, day,
 * year.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/DateText.h"

using namespace vel;

namespace {

// Year-month-day text, used only in failure messages.
std::string Show(const CalendarDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Years since 1980 go in bits 9 to 15, the month in bits 5 to 8, and the day in bits 0 to 4.
std::uint16_t PackFileDate(int day, int month, int year) {
    return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}

// Hours go in bits 11 to 15 and minutes in bits 5 to 10. Seconds are halved into bits 0 to 4, so
// 58 seconds is stored as 29.
std::uint16_t PackFileTime(int hours, int minutes, int seconds) {
    return static_cast<std::uint16_t>(hours << 11 | minutes << 5 | seconds / 2);
}

}  // namespace

// ---- Day numbers ----

TEST(DayNumbers, KnownDatesBothWays) {
    struct Case {
        const char* name;
        CalendarDate date;
        std::uint32_t dayNumber;
    };
    // 29 February 1904 is 31 January days plus 28 after the epoch, which is 59. 1905 starts at 366
    // because 1904 is a leap year.
    const Case cases[] = {
        {"epoch", {1, 1, 1904}, 0},
        {"day after epoch", {1, 2, 1904}, 1},
        {"leap day of the first year", {2, 29, 1904}, 59},
        {"first year after a leap year", {1, 1, 1905}, 366},
        {"Christmas 1997", {12, 25, 1997}, 34327},
        {"29 February 2000", {2, 29, 2000}, 35123},
        {"1 March 2000", {3, 1, 2000}, 35124},
        {"30 December 2000", {12, 30, 2000}, 35428},
        {"31 December 2000", {12, 31, 2000}, 35429},
        {"31 December 2031", {12, 31, 2031}, 46751},
        {"past the seven-bit year", {1, 1, 2032}, 46752},
        {"2100 is a leap year in this calendar", {2, 29, 2100}, 71648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayNumber(c.date.month, c.date.day, c.date.year), c.dayNumber);
        // DayNumberToDate must invert DayNumber for every listed case.
        EXPECT_EQ(DayNumberToDate(c.dayNumber), c.date) << Show(DayNumberToDate(c.dayNumber));
    }
}

TEST(DayNumbers, EveryDayNumberIsTheDayAfterItsPredecessor) {
    // Walks the calendar one day at a time, so any slip at a month or year end shows.
    CalendarDate expected{1, 1, 1904};
    // 60001 steps reach well into the 2060s, which crosses several leap years and the year 2000.
    for (std::uint32_t n = 0; n <= 60000; ++n) {
        CalendarDate got = DayNumberToDate(n);
        ASSERT_EQ(got, expected) << "day " << n << " gave " << Show(got);
        ASSERT_EQ(DayNumber(got.month, got.day, got.year), n);
        // The date of n + 1 must be one of three shapes: the next day in the same month, day 1 of
        // the next month, or 1 January after 31 December.
        expected = DayNumberToDate(n + 1);
        bool sameMonth =
            expected.year == got.year && expected.month == got.month && expected.day == got.day + 1;
        bool nextMonth = expected.year == got.year && expected.month == got.month + 1 && expected.day == 1;
        bool nextYear = expected.year == got.year + 1 && got.month == 12 && got.day == 31 &&
                        expected.month == 1 && expected.day == 1;
        ASSERT_TRUE(sameMonth || nextMonth || nextYear) << Show(got) << " then " << Show(expected);
    }
}

// Checks that the very top of the 32-bit range converts without wrapping.
TEST(DayNumbers, LargestDayNumberRoundTrips) {
    const std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    CalendarDate date = DayNumberToDate(largest);
    EXPECT_EQ(DayNumber(date.month, date.day, date.year), largest);
}

// DayNumber does not check a day against its month's length. Extra days roll into the next month,
// so 30 February 2000 equals 1 March 2000. Dates before the epoch clamp to 0, and dates past 32
// bits clamp to the largest value.
TEST(DayNumbers, UncheckedAndOutOfRangeDates) {
    struct Case {
        const char* name;
        CalendarDate date;
        std::uint32_t dayNumber;
    };
    const Case cases[] = {
        {"31 April is 1 May", {4, 31, 1999}, DayNumber(5, 1, 1999)},
        {"30 February of a leap year is 1 March", {2, 30, 2000}, 35124},
        {"year before 1904", {12, 31, 1903}, 0},
        {"year far before 1904", {6, 15, 150}, 0},
        {"day 0 of the epoch stays at the epoch", {1, 0, 1904}, 0},
        {"beyond 32 bits gives the largest", {1, 1, 2147483647}, std::numeric_limits<std::uint32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayNumber(c.date.month, c.date.day, c.date.year), c.dayNumber);
    }
}

// ---- Writing dates ----

TEST(DateToText, AllSevenFormats) {
    struct Case {
        int format;
        const char* christmas;
        // Day and month are padded to two digits. Formats 1 to 3 put the day first, and formats 4
        // to 6 put the year first.
        const char* earlyDate;  // 2 March 2001: small day and month show their padding and order
    };
    const Case cases[] = {
        {0, "12/25/1997", "03/02/2001"}, {1, "25/12/1997", "02/03/2001"}, {2, "25.12.1997", "02.03.2001"},
        {3, "25-12-1997", "02-03-2001"}, {4, "1997/12/25", "2001/03/02"}, {5, "1997.12.25", "2001.03.02"},
        {6, "1997-12-25", "2001-03-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        EXPECT_EQ(DateToText({12, 25, 1997}, c.format), c.christmas);
        EXPECT_EQ(DateToText({3, 2, 2001}, c.format), c.earlyDate);
    }
}

// The epoch day and any date before it print as NO DATE. Only the year of an early date is raised
// to 1904, so 5/6/1850 prints as 05/06/1904.
TEST(DateToText, NoDateAndEarlyYears) {
    struct Case {
        const char* name;
        CalendarDate date;
        const char* text;
    };
    const Case cases[] = {
        {"epoch", {1, 1, 1904}, "NO DATE"},
        {"before the epoch", {1, 1, 1850}, "NO DATE"},
        {"zero month and day", {0, 0, 1904}, "NO DATE"},
        {"second day", {1, 2, 1904}, "01/02/1904"},
        {"early year shown as 1904", {5, 6, 1850}, "05/06/1904"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateToText(c.date, 0), c.text);
    }
}

TEST(DateToText, StoredDayNumbers) {
    struct Case {
        std::uint32_t dayNumber;
        const char* text;
    };
    const Case cases[] = {
        {0, "NO DATE"},        {1, "01/02/1904"},     {34327, "12/25/1997"}, {35123, "02/29/2000"},
        {35124, "03/01/2000"}, {35428, "12/30/2000"}, {35429, "12/31/2000"}, {46751, "12/31/2031"},
        {46752, "01/01/2032"},  // the true date, not a wrapped seven-bit year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_EQ(DateToText(DayNumberToDate(c.dayNumber), 0), c.text);
    }
}

// Negative and too-large format numbers both fall back to month/day/year with slashes.
TEST(DateToText, FormatNumbersOutsideTheListWriteLikeZero) {
    for (int format : {-1, 7, 100}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(DateToText({12, 25, 1997}, format), "12/25/1997");
    }
}

// ---- Reading dates ----

TEST(TextToDate, TextsAndYearRules) {
    struct Case {
        const char* name;
        const char* text;
        int format;
        CalendarDate date;
    };
    // Years 0 to 3 become 2000 to 2003, years 4 to 99 become 1904 to 1999, and years from 100 up
    // are kept as given. A missing year counts as 0, so it becomes 2000. A month outside 1 to 12
    // or a day outside 1 to 31, including 0, becomes 1. "no date" in either letter case, or empty
    // text, gives the epoch. Text with no digits gives 1/1/2000, as does text that uses another
    // format's separator.
    const Case cases[] = {
        {"two-digit year", "12/25/97", 0, {12, 25, 1997}},
        {"one-digit fields, year below 4", "1/2/3", 0, {1, 2, 2003}},
        {"missing year counts 0", "12/25", 0, {12, 25, 2000}},
        {"runs of separators", "12//25//1997", 0, {12, 25, 1997}},
        {"bad month and day become 1", "13/40/1999", 0, {1, 1, 1999}},
        {"zero month and day become 1", "0/0/1999", 0, {1, 1, 1999}},
        {"year 4 is 1904", "6/7/4", 0, {6, 7, 1904}},
        {"year 99 is 1999", "6/7/99", 0, {6, 7, 1999}},
        {"year 100 stays", "6/7/100", 0, {6, 7, 100}},
        {"leading separator skipped", "/12/25/1997", 0, {12, 25, 1997}},
        {"white space around numbers", " 12 / 25 / 1997 ", 0, {12, 25, 1997}},
        {"small letters no date", "no date", 0, {1, 1, 1904}},
        {"no date between spaces", " NO DATE ", 0, {1, 1, 1904}},
        {"empty", "", 0, {1, 1, 1904}},
        {"no digits", "tomorrow", 0, {1, 1, 2000}},
        {"format 1", "25/12/1997", 1, {12, 25, 1997}},
        {"format 2", "25.12.1997", 2, {12, 25, 1997}},
        {"format 3", "25-12-1997", 3, {12, 25, 1997}},
        {"format 4", "1997/12/25", 4, {12, 25, 1997}},
        {"format 5", "1997.12.25", 5, {12, 25, 1997}},
        {"format 6", "1997-12-25", 6, {12, 25, 1997}},
        {"another format's separator is no separator", "25.12.1997", 0, {1, 1, 2000}},
        {"format number outside the list reads like 0", "12/25/97", 9, {12, 25, 1997}},
        {"negative format number reads like 0", "12/25/97", -1, {12, 25, 1997}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarDate got = TextToDate(c.text, c.format);
        EXPECT_EQ(got, c.date) << Show(got);
    }
}

TEST(TextToDate, TextsThatStoreDayZero) {
    // The epoch itself, NO DATE texts, empty text and years before 1904 all store day 0.
    for (const char* text : {"no date", " NO DATE ", "", "12/25/1850", "6/7/100", "1/1/1904"}) {
        SCOPED_TRACE(text);
        CalendarDate date = TextToDate(text, 0);
        EXPECT_EQ(DayNumber(date.month, date.day, date.year), 0u);
    }
}

TEST(TextToDate, WrittenDatesReadBackInEveryFormat) {
    const std::uint32_t dayNumbers[] = {0,     1,     59,    366,   34327, 35123,
                                        35124, 35428, 35429, 46751, 46752, 100000};
    // Runs from -1 to kDateFormatCount, so both out-of-list fallbacks are read back as well. Day 0
    // is written as NO DATE and must read back as the epoch.
    for (int format = -1; format <= kDateFormatCount; ++format) {
        for (std::uint32_t n : dayNumbers) {
            SCOPED_TRACE("format " + std::to_string(format) + ", day " + std::to_string(n));
            std::string text = DateToText(DayNumberToDate(n), format);
            CalendarDate back = TextToDate(text, format);
            EXPECT_EQ(DayNumber(back.month, back.day, back.year), n) << text;
        }
    }
}

// ---- Times ----

// Format numbers outside the list write like 0.
TEST(TimeToText, AllFiveFormats) {
    struct Case {
        int format;
        const char* afternoon;  // 14:05
        const char* midnight;   // 0:07
    };
    // Formats 0 and 2 use the 12-hour clock with am/pm. Formats 1, 3 and 4 use 24 hours with a
    // colon, dot or comma. Hour 0 shows as 12 am or 00.
    const Case cases[] = {
        {0, "02:05 pm", "12:07 am"}, {1, "14:05", "00:07"}, {2, "02.05 pm", "12.07 am"},
        {3, "14.05", "00.07"},       {4, "14,05", "00,07"}, {-1, "02:05 pm", "12:07 am"},
        {5, "02:05 pm", "12:07 am"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        EXPECT_EQ(TimeToText(14, 5, c.format), c.afternoon);
        EXPECT_EQ(TimeToText(0, 7, c.format), c.midnight);
    }
}

TEST(TimeToText, TwelveHourClock) {
    struct Case {
        int hours;
        int minutes;
        const char* text;
    };
    // Noon is 12:00 pm, and hours from 13 on drop by twelve.
    const Case cases[] = {
        {0, 5, "12:05 am"},   {11, 59, "11:59 am"}, {12, 0, "12:00 pm"},
        {13, 30, "01:30 pm"}, {23, 59, "11:59 pm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeToText(c.hours, c.minutes, 0), c.text);
    }
}

TEST(TimeToText, SecondsRoundDownToTheMinute) {
    // 52260 seconds is 14 * 3600 + 31 * 60. The 59 extra seconds in the next call are dropped, not
    // rounded up.
    EXPECT_EQ(SecondsToText(52260, 1), "14:31");
    EXPECT_EQ(SecondsToText(52260 + 59, 1), "14:31");
    EXPECT_EQ(SecondsToText(52260, 0), "02:31 pm");
    EXPECT_EQ(SecondsToText(0, 0), "12:00 am");
}

TEST(TextToTime, Texts) {
    struct Case {
        const char* name;
        const char* text;
        int format;
        int hours;
        int minutes;
        bool ok;
    };
    // On the 12-hour clock only exact "pm" or "PM" adds twelve, and 12 am becomes 0. A 24-hour
    // text there reads as hour 0. On a 24-hour format, a value out of range is not ok, and hours
    // and minutes come back as 0.
    const Case cases[] = {
        {"PM adds twelve", "2:51 PM", 0, 14, 51, true},
        {"twelve am is midnight", "12:15 am", 0, 0, 15, true},
        {"twelve pm is noon", "12:15 pm", 0, 12, 15, true},
        {"24-hour text on the 12-hour clock", "14:51", 0, 0, 51, true},
        {"only pm and PM count", "2:51 Pm", 0, 2, 51, true},
        {"hour without minutes", "7", 0, 7, 0, true},
        {"empty", "", 0, 0, 0, true},
        {"24-hour clock", "14:51", 1, 14, 51, true},
        {"hour past the day fails", "25:00", 1, 0, 0, false},
        {"minute past the hour fails", "10:60", 1, 0, 0, false},
        {"negative hour fails", "-1:30", 1, 0, 0, false},
        {"format 2", "2.51 pm", 2, 14, 51, true},
        {"format 3", "14.51", 3, 14, 51, true},
        {"format 4", "14,51", 4, 14, 51, true},
        {"format number outside the list reads like 0", "2:51 PM", 8, 14, 51, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockTime t = TextToTime(c.text, c.format);
        EXPECT_EQ(t.hours, c.hours);
        EXPECT_EQ(t.minutes, c.minutes);
        EXPECT_EQ(t.ok, c.ok);
    }
}

TEST(TextToTime, EveryMinuteOfTheDayReadsBackInEveryFormat) {
    // All 1440 minutes are checked in every format, including the two fallbacks outside the list.
    for (int format = -1; format <= kTimeFormatCount; ++format) {
        for (int hours = 0; hours < 24; ++hours) {
            for (int minutes = 0; minutes < 60; ++minutes) {
                std::string text = TimeToText(hours, minutes, format);
                ClockTime t = TextToTime(text, format);
                ASSERT_TRUE(t.ok && t.hours == hours && t.minutes == minutes)
                    << "format " << format << ": " << text << " read as " << t.hours << ":" << t.minutes;
            }
        }
    }
}

// ---- File system dates and times ----

TEST(FileDateAndTime, PackedFieldsAsTexts) {
    EXPECT_EQ(FileDateToText(PackFileDate(25, 12, 1997), 0), "12/25/1997");
    EXPECT_EQ(FileDateToText(PackFileDate(25, 12, 1997), 6), "1997-12-25");
    // 1980 + 127 is the top of seven year bits.
    EXPECT_EQ(FileDateToText(PackFileDate(31, 1, 2107), 1), "31/01/2107");  // largest year the bits hold
    EXPECT_EQ(FileDateToText(PackFileDate(1, 1, 1980), 0), "01/01/1980");
    // 58 seconds is packed as 29, but only hours and minutes appear in the text.
    EXPECT_EQ(FileTimeToText(PackFileTime(14, 31, 58), 1), "14:31");
    EXPECT_EQ(FileTimeToText(PackFileTime(14, 31, 58), 0), "02:31 pm");
    EXPECT_EQ(FileTimeToText(PackFileTime(23, 59, 0), 4), "23,59");
    EXPECT_EQ(FileTimeToText(PackFileTime(0, 0, 0), 0), "12:00 am");
}

// Numbers beyond the usual widths print as the formatter's "%02d" and "%04d" print them.
TEST(DateText, WideAndNegativeNumbersPrintLikeTheFormatter) {
    // -60 seconds is hour 0 and minute -1. "%02d" gives "-1", and a width is only a minimum.
    EXPECT_EQ(SecondsToText(-60, 1), "00:-1");
    EXPECT_EQ(SecondsToText(-7200, 1), "-2:00");
    // 36000000 seconds is 10000 hours, printed in full.
    EXPECT_EQ(SecondsToText(36000000, 1), "10000:00");
    EXPECT_EQ(DateToText({1, 2, 12345}, 0), "01/02/12345");
    EXPECT_EQ(DateToText({11, 30, 2000}, 6), "2000-11-30");
}
