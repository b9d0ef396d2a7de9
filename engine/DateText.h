#pragma once
// Dates and times as the database stores them and as they appear in CSV files, the
// viewer and printouts. A stored date is a day number: days since 1 January 1904
// (day 0), in a calendar where every year divisible by 4 is a leap year. Day 0 means
// "no date". Seven date formats and five time formats exist; a format number outside
// its list writes and reads like number 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

inline constexpr int kDateFormatCount = 7;  // 0..6
inline constexpr int kTimeFormatCount = 5;  // 0..4

struct CalendarDate {
    int month = 1;
    int day = 1;
    int year = 1904;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct ClockTime {
    int hours = 0;
    int minutes = 0;
    bool ok = true;
};

// The day is not checked against its month: 31 April is 1 May. Dates before
// 1 January 1904 give 0; dates past the 32-bit range give its largest value.
std::uint32_t DayNumber(int month, int day, int year);

// Exact inverse of DayNumber for every day number.
CalendarDate DayNumberToDate(std::uint32_t dayNumber);

// The date in the given format, or "NO DATE" for 1 January 1904 and earlier.
std::string DateToText(const CalendarDate& date, int dateFormat);

std::string TimeToText(int hours, int minutes, int timeFormat);

// The time of day of a count of seconds, minutes rounded down.
std::string SecondsToText(long long seconds, int timeFormat);

// The same three texts appended to `out`, for writers of many values that keep one
// buffer rather than a string per value.
void AppendDateText(std::string& out, const CalendarDate& date, int dateFormat);
void AppendTimeText(std::string& out, int hours, int minutes, int timeFormat);
void AppendSecondsText(std::string& out, long long seconds, int timeFormat);

// Whether the text holds "no date" in any letter case.
bool SaysNoDate(std::string_view text);

// Any text gives some date; the empty text and "no date" in any case give 1 January 1904.
CalendarDate TextToDate(std::string_view text, int dateFormat);

// ok is false, with 0:00, when the text names no time within a day.
ClockTime TextToTime(std::string_view text, int timeFormat);

// A file system's packed last-write date: bits 0-4 day, 5-8 month, 9-15 years since 1980.
std::string FileDateToText(std::uint16_t packedDate, int dateFormat);

// A file system's packed last-write time: bits 5-10 minutes, 11-15 hours.
std::string FileTimeToText(std::uint16_t packedTime, int timeFormat);

}  // namespace vel
