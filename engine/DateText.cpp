#include "engine/DateText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "engine/TextRules.h"

namespace vel {

namespace {

constexpr int kEpochYear = 1904;
constexpr std::int64_t kDaysPerCycle = 4 * 365 + 1;  // four years, the first a leap year
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr bool IsLeapYear(std::int64_t year) { return year % 4 == 0; }

constexpr int MonthLength(int month, std::int64_t year) {
    return kMonthLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Days before the first of month m (1..12) of a common year; [13] is the whole year.
constexpr std::array<int, 14> kDaysBeforeMonth = [] {
    std::array<int, 14> before{};
    for (std::size_t m = 2; m <= 13; ++m) before[m] = before[m - 1] + kMonthLengths[m - 2];
    return before;
}();

enum class FieldOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The year is written with at least four digits, the day and the month with two, all
// zero-padded after any sign, the separator between them.
struct DateFormat {
    FieldOrder order;
    char separator;
};

constexpr std::array<DateFormat, kDateFormatCount> kDateFormats = {{
    {FieldOrder::MonthDayYear, '/'},
    {FieldOrder::DayMonthYear, '/'},
    {FieldOrder::DayMonthYear, '.'},
    {FieldOrder::DayMonthYear, '-'},
    {FieldOrder::YearMonthDay, '/'},
    {FieldOrder::YearMonthDay, '.'},
    {FieldOrder::YearMonthDay, '-'},
}};

// Hours and minutes with two digits at least, the separator between them.
struct TimeFormat {
    bool twelveHour;
    char separator;
};

constexpr std::array<TimeFormat, kTimeFormatCount> kTimeFormats = {{
    {true, ':'},
    {false, ':'},
    {true, '.'},
    {false, '.'},
    {false, ','},
}};

// The settings file can hold any number, so every lookup goes through these.
const DateFormat& DateFormatOf(int number) {
    return kDateFormats[number >= 0 && number < kDateFormatCount ? static_cast<std::size_t>(number) : 0];
}
const TimeFormat& TimeFormatOf(int number) {
    return kTimeFormats[number >= 0 && number < kTimeFormatCount ? static_cast<std::size_t>(number) : 0];
}

// "00" to "99": two digits at a time, as every date and time is made of them.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* PutPair(char* out, int value) {
    return std::copy_n(&kDigitPairs[2 * static_cast<std::size_t>(value)], 2, out);
}

// Writes a number as "%0Nd" prints it: at least `width` characters, zero-padded after
// any sign. Returns the end of what was written.
char* PutPadded(char* out, int value, int width) {
    if (value >= 0 && value < 100 && width == 2) return PutPair(out, value);  // days, months, hours, minutes
    if (value >= 1000 && value < 10000 && width == 4) return PutPair(PutPair(out, value / 100), value % 100);
    char digits[24];
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    if (value < 0) {
        *out++ = '-';
        --width;
    }
    for (int i = length; i < width; ++i) *out++ = '0';
    return std::copy(digits, digits + length, out);
}

// Three padded numbers with the separator between them, written on the stack and
// appended in one piece, as a writer of many values calls this for each.
void AppendThree(std::string& out, int a, int widthA, int b, int c, int widthC, char separator) {
    char text[40];  // three numbers of at most 11 characters and two separators
    char* end = PutPadded(text, a, widthA);
    *end++ = separator;
    end = PutPadded(end, b, 2);
    *end++ = separator;
    end = PutPadded(end, c, widthC);
    out.append(text, end);
}

// Where each day of a four-year cycle lies: the year within the cycle (bits 9-10),
// the month (bits 5-8) and the day (bits 0-4). A day number then needs one division
// and one lookup instead of a walk through the months.
constexpr std::array<std::uint16_t, kDaysPerCycle> kCycleDays = [] {
    std::array<std::uint16_t, kDaysPerCycle> days{};
    std::size_t n = 0;
    for (int year = 0; year < 4; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= MonthLength(month, year); ++day)
                days[n++] = static_cast<std::uint16_t>(year << 9 | month << 5 | day);
    return days;
}();

// The leading numbers of the first N tokens of the text (TokenOf), 0 for a token it
// lacks; one pass over the text, as every date and time of a CSV file is read.
template <std::size_t N>
std::array<int, N> TokenValues(std::string_view text, char separator) {
    std::array<int, N> values{};
    std::size_t i = 0;
    for (std::size_t k = 0; k < N; ++k) {
        while (i < text.size() && text[i] == separator) ++i;
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && text[end] != separator) ++end;
        values[k] = LeadingNumber(text.substr(i, end - i));
        i = end;
    }
    return values;
}

// Short years: 4..99 are 1904..1999, below 4 are 2000 onwards.
int FullYear(int year) {
    if (year >= 4 && year <= 99) return year + 1900;
    if (year < 4) return year + 2000;
    return year;
}

}  // namespace

// Most dates hold no N at all.
bool SaysNoDate(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == 'n' || c == 'N'; }) &&
           ContainsNoCase(text, "NO DATE");
}

std::uint32_t DayNumber(int month, int day, int year) {
    std::int64_t yearsSince = std::int64_t{year} - kEpochYear;
    if (yearsSince < 0) return 0;
    std::int64_t days = yearsSince * 365 + (yearsSince + 3) / 4;  // leap years before `year`
    const int months = std::clamp(month, 1, 13);                  // the months before `month`, at most all 12
    days += kDaysBeforeMonth[static_cast<std::size_t>(months)] + (months > 2 && IsLeapYear(year) ? 1 : 0);
    days += std::int64_t{day} - 1;
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(days, 0, std::numeric_limits<std::uint32_t>::max()));
}

CalendarDate DayNumberToDate(std::uint32_t dayNumber) {
    std::uint16_t day = kCycleDays[dayNumber % kDaysPerCycle];
    int year = kEpochYear + 4 * static_cast<int>(dayNumber / kDaysPerCycle) + (day >> 9);
    return {day >> 5 & 0x0F, day & 0x1F, year};
}

void AppendDateText(std::string& out, const CalendarDate& date, int dateFormat) {
    int year = std::max(date.year, kEpochYear);
    if (date.month <= 1 && date.day <= 1 && year <= kEpochYear) {
        out += "NO DATE";
        return;
    }
    const DateFormat& format = DateFormatOf(dateFormat);
    switch (format.order) {
        case FieldOrder::MonthDayYear:
            return AppendThree(out, date.month, 2, date.day, year, 4, format.separator);
        case FieldOrder::DayMonthYear:
            return AppendThree(out, date.day, 2, date.month, year, 4, format.separator);
        case FieldOrder::YearMonthDay:
            break;
    }
    AppendThree(out, year, 4, date.month, date.day, 2, format.separator);
}

std::string DateToText(const CalendarDate& date, int dateFormat) {
    std::string text;
    AppendDateText(text, date, dateFormat);
    return text;
}

void AppendTimeText(std::string& out, int hours, int minutes, int timeFormat) {
    const TimeFormat& format = TimeFormatOf(timeFormat);
    int shown = !format.twelveHour ? hours : hours > 12 ? hours - 12 : hours == 0 ? 12 : hours;
    char text[32];  // two numbers of at most 11 characters, the separator and " pm"
    char* end = PutPadded(text, shown, 2);
    *end++ = format.separator;
    end = PutPadded(end, minutes, 2);
    if (format.twelveHour) end = std::copy_n(hours >= 12 ? " pm" : " am", 3, end);
    out.append(text, end);
}

std::string TimeToText(int hours, int minutes, int timeFormat) {
    std::string text;
    AppendTimeText(text, hours, minutes, timeFormat);
    return text;
}

void AppendSecondsText(std::string& out, long long seconds, int timeFormat) {
    AppendTimeText(out, static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60), timeFormat);
}

std::string SecondsToText(long long seconds, int timeFormat) {
    std::string text;
    AppendSecondsText(text, seconds, timeFormat);
    return text;
}

CalendarDate TextToDate(std::string_view text, int dateFormat) {
    if (text.empty() || SaysNoDate(text)) return {};
    const DateFormat& format = DateFormatOf(dateFormat);
    const auto [first, second, third] = TokenValues<3>(text, format.separator);
    CalendarDate date;
    switch (format.order) {
        case FieldOrder::MonthDayYear:
            date = {first, second, third};
            break;
        case FieldOrder::DayMonthYear:
            date = {second, first, third};
            break;
        case FieldOrder::YearMonthDay:
            date = {second, third, first};
            break;
    }
    if (date.month < 1 || date.month > 12) date.month = 1;
    if (date.day < 1 || date.day > 31) date.day = 1;
    date.year = FullYear(date.year);
    return date;
}

ClockTime TextToTime(std::string_view text, int timeFormat) {
    const TimeFormat& format = TimeFormatOf(timeFormat);
    auto [hours, minutes] = TokenValues<2>(text, format.separator);
    if (format.twelveHour) {
        if (hours >= 12) hours = 0;
        // Only these two spellings mark the afternoon; "Pm" does not.
        if (text.find("pm") != std::string_view::npos || text.find("PM") != std::string_view::npos)
            hours += 12;
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return {0, 0, false};
    return {hours, minutes, true};
}

std::string FileDateToText(std::uint16_t packedDate, int dateFormat) {
    return DateToText({(packedDate >> 5) & 0x0F, packedDate & 0x1F, 1980 + (packedDate >> 9)}, dateFormat);
}

std::string FileTimeToText(std::uint16_t packedTime, int timeFormat) {
    return TimeToText(packedTime >> 11, (packedTime >> 5) & 0x3F, timeFormat);
}

}  // namespace vel
