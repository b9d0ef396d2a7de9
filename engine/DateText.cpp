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

bool IsLeapYear(std::int64_t year) { return year % 4 == 0; }

int MonthLength(int month, std::int64_t year) {
    return kMonthLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

enum class FieldOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct DateFormat {
    const char* pattern;  // always filled in the order of `order`
    FieldOrder order;
    char separator;
};

constexpr std::array<DateFormat, kDateFormatCount> kDateFormats = {{
    {"%02d/%02d/%04d", FieldOrder::MonthDayYear, '/'},
    {"%02d/%02d/%04d", FieldOrder::DayMonthYear, '/'},
    {"%02d.%02d.%04d", FieldOrder::DayMonthYear, '.'},
    {"%02d-%02d-%04d", FieldOrder::DayMonthYear, '-'},
    {"%04d/%02d/%02d", FieldOrder::YearMonthDay, '/'},
    {"%04d.%02d.%02d", FieldOrder::YearMonthDay, '.'},
    {"%04d-%02d-%02d", FieldOrder::YearMonthDay, '-'},
}};

struct TimeFormat {
    const char* pattern;
    bool twelveHour;
    char separator;
};

constexpr std::array<TimeFormat, kTimeFormatCount> kTimeFormats = {{
    {"%02d:%02d", true, ':'},
    {"%02d:%02d", false, ':'},
    {"%02d.%02d", true, '.'},
    {"%02d.%02d", false, '.'},
    {"%02d,%02d", false, ','},
}};

// The settings file can hold any number, so every lookup goes through these.
const DateFormat& DateFormatOf(int number) {
    return kDateFormats[number >= 0 && number < kDateFormatCount ? static_cast<std::size_t>(number) : 0];
}
const TimeFormat& TimeFormatOf(int number) {
    return kTimeFormats[number >= 0 && number < kTimeFormatCount ? static_cast<std::size_t>(number) : 0];
}

// Writes a number as "%0Nd" prints it: at least `width` characters, zero-padded after
// any sign. Returns the end of what was written.
char* PutPadded(char* out, int value, int width) {
    if (value >= 0 && value < 10000) {  // every day, month, year, hour and minute
        int length = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
        for (int i = length; i < width; ++i) *out++ = '0';
        char* end = out + length;
        for (char* p = end; p != out; value /= 10) *--p = static_cast<char>('0' + value % 10);
        return end;
    }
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

// Fills a pattern made of "%0Nd" fields and literal characters; every text the
// converter writes runs through here, so it avoids the general formatter and builds
// the text on the stack.
std::string Printed(const char* pattern, int a, int b, int c = 0) {
    const int values[] = {a, b, c};
    std::size_t next = 0;
    char text[96];  // three numbers of at most 11 characters, and the pattern's own
    char* end = text;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == '0' && p[2] && p[3] == 'd' && next < 3) {
            end = PutPadded(end, values[next++], p[2] - '0');
            p += 3;
        } else {
            *end++ = *p;
        }
    }
    return std::string(text, end);
}

int TokenValue(std::string_view text, int k, char separator) {
    auto token = TokenOf(text, k, separator);
    return token ? LeadingNumber(*token) : 0;
}

// Short years: 4..99 are 1904..1999, below 4 are 2000 onwards.
int FullYear(int year) {
    if (year >= 4 && year <= 99) return year + 1900;
    if (year < 4) return year + 2000;
    return year;
}

}  // namespace

std::uint32_t DayNumber(int month, int day, int year) {
    std::int64_t yearsSince = std::int64_t{year} - kEpochYear;
    if (yearsSince < 0) return 0;
    std::int64_t days = yearsSince * 365 + (yearsSince + 3) / 4;  // leap years before `year`
    for (int m = 1; m < month && m <= 12; ++m) days += MonthLength(m, year);
    days += std::int64_t{day} - 1;
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(days, 0, std::numeric_limits<std::uint32_t>::max()));
}

CalendarDate DayNumberToDate(std::uint32_t dayNumber) {
    std::int64_t rest = dayNumber;
    std::int64_t year = kEpochYear + 4 * (rest / kDaysPerCycle);
    rest %= kDaysPerCycle;
    for (int yearLength = 366; rest >= yearLength; yearLength = 365) {
        rest -= yearLength;
        ++year;
    }
    int month = 1;
    while (rest >= MonthLength(month, year)) rest -= MonthLength(month++, year);
    return {month, static_cast<int>(rest) + 1, static_cast<int>(year)};
}

std::string DateToText(const CalendarDate& date, int dateFormat) {
    int year = std::max(date.year, kEpochYear);
    if (date.month <= 1 && date.day <= 1 && year <= kEpochYear) return "NO DATE";
    const DateFormat& format = DateFormatOf(dateFormat);
    switch (format.order) {
        case FieldOrder::MonthDayYear:
            return Printed(format.pattern, date.month, date.day, year);
        case FieldOrder::DayMonthYear:
            return Printed(format.pattern, date.day, date.month, year);
        case FieldOrder::YearMonthDay:
            break;
    }
    return Printed(format.pattern, year, date.month, date.day);
}

std::string TimeToText(int hours, int minutes, int timeFormat) {
    const TimeFormat& format = TimeFormatOf(timeFormat);
    if (!format.twelveHour) return Printed(format.pattern, hours, minutes);
    int shown = hours > 12 ? hours - 12 : hours == 0 ? 12 : hours;
    std::string text = Printed(format.pattern, shown, minutes);
    text += hours >= 12 ? " pm" : " am";
    return text;
}

std::string SecondsToText(long long seconds, int timeFormat) {
    return TimeToText(static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60), timeFormat);
}

CalendarDate TextToDate(std::string_view text, int dateFormat) {
    if (text.empty() || ContainsNoCase(text, "NO DATE")) return {};
    const DateFormat& format = DateFormatOf(dateFormat);
    int first = TokenValue(text, 0, format.separator);
    int second = TokenValue(text, 1, format.separator);
    int third = TokenValue(text, 2, format.separator);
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
    int hours = TokenValue(text, 0, format.separator);
    int minutes = TokenValue(text, 1, format.separator);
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
