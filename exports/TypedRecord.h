#pragma once
// A data record seen with its types: each field in use becomes a column of a kind
// (text, number, date, time, check box, popup, note) and each stored value a typed
// value, as the spreadsheet, SQLite and JSON exports write them. The way back, from
// typed values to a data record, stores what the CSV builder would store for the same
// values, so a record written by the builder comes back byte for byte.
//
// A date's value is the database's own day number, counted in a calendar in which every
// fourth year is a leap year; its ISO date and spreadsheet day are those of the same
// year, month and day, as the CSV texts give them (the two calendars part from
// 1 March 2100 on). A day that has no Gregorian form (29 February 2100, a year past
// 9999) becomes the text the CSV export writes for it. A stored day 0 is "no date", an
// empty value. Texts stay in Windows-1252 here; the writers convert them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "engine/MasterRecord.h"
#include "engine/PopupLists.h"

namespace vel {

enum class ColumnKind { Text, Note, Number, Boolean, Date, Time, Popup, Empty };

// What a column of a field holds, for the writers that declare types ("date", "popup").
const char* ColumnKindName(ColumnKind kind);

// The most items a popup's value can name (its stored index is one byte), so the most
// a typed export writes, as the CSV export and the View page show them.
inline constexpr std::size_t kMostPopupItems = 256;

struct TypedColumn {
    int field = 0;  // 0..29
    int type = 0;   // the field's type code
    ColumnKind kind = ColumnKind::Text;
    std::string name;                // UTF-8, unique among the columns, letter case ignored
    std::vector<std::string> items;  // a popup's items (Windows-1252), every one a value can name, without
                                     // the empty end item
};

// A calendar date on the Gregorian calendar.
struct IsoDate {
    int year = 1904;
    int month = 1;
    int day = 1;
    friend bool operator==(const IsoDate&, const IsoDate&) = default;
};

struct TypedValue {
    enum class Kind { Empty, Text, Number, Boolean, Date, Time };
    Kind kind = Kind::Empty;
    std::string text;         // Text: Windows-1252
    std::int64_t number = 0;  // Number; Boolean 0 or 1; Date: the day number; a popup's item index
    int hours = 0, minutes = 0, seconds = 0;  // Time

    friend bool operator==(const TypedValue&, const TypedValue&) = default;
};

// The index of the first of a popup's items that, as a value holds it (cut to 79
// characters), equals the text ignoring case; -1 when none does. Every item counts.
int PopupItemIndex(const std::vector<std::string>& items, std::string_view text);

// The columns of a definition: the fields in use in display order, named after the
// fields (an empty name becomes "Field N", a repeated one gets " (2)", " (3)"...).
std::vector<TypedColumn> TypedColumnsOf(const MasterRecord& master, const PopupLists& lists);

// The typed values of a record, one per column. `dateFormat` and `timeFormat` give
// the text of a stored date or time that no calendar or clock holds (such values
// become texts).
std::vector<TypedValue> DecodeTyped(ByteView record, const std::vector<TypedColumn>& columns,
                                    const MasterRecord& master, int dateFormat, int timeFormat);

// The same into a vector kept from record to record, which keeps its texts' memory.
void DecodeTyped(ByteView record, const std::vector<TypedColumn>& columns, const MasterRecord& master,
                 int dateFormat, int timeFormat, std::vector<TypedValue>& values);

// The record the typed values (one per column) make; fields without a column store
// nothing. A value of another kind than its column's is stored as its column's empty value.
Bytes EncodeTyped(const std::vector<TypedValue>& values, const std::vector<TypedColumn>& columns,
                  const MasterRecord& master);
// Whether EncodeTyped cuts the value: a text longer than its text field can hold
// (65534 characters, line breaks counted as stored).
bool CutsText(const TypedValue& value, const TypedColumn& column);
// Whether EncodeTyped would make exactly `record`: the same steps, compared as they go
// instead of written, and given up at the first difference.
bool EncodesTo(const std::vector<TypedValue>& values, const std::vector<TypedColumn>& columns,
               const MasterRecord& master, ByteView record);

// Day numbers and ISO dates: day 0 is 1904-01-01, and a day number's date is its year,
// month and day in the database's calendar. DayOfIsoDate is false for a date that is
// no day of the Gregorian calendar, or lies outside 1904-01-01 .. 9999-12-31.
IsoDate IsoDateOfDay(std::int64_t dayNumber);
bool DayOfIsoDate(const IsoDate& date, std::int64_t& dayNumber);
// Whether the day's date is one of the Gregorian calendar up to 9999-12-31.
bool HasIsoDate(std::int64_t dayNumber);
// The Gregorian days from 1904-01-01 to the day's date (one that HasIsoDate): what a
// spreadsheet counts.
std::int64_t GregorianDays(std::int64_t dayNumber);
// The last day number that has an ISO date of four-digit year: 9999-12-31, with the 60
// leap days of the database's calendar that the Gregorian one leaves out.
inline constexpr std::int64_t kLastIsoDay = 2957063;

// Whether a date or time column's value is a text: a stored date or time that has no
// ISO form, or a computed field's text. No typed writer can give it its column's type.
bool IsNoTypedValue(const TypedValue& value, const TypedColumn& column);

// "1997-12-25", "09:30:00".
std::string IsoDateText(std::int64_t dayNumber);
std::string IsoTimeText(int hours, int minutes, int seconds);
// Parses those forms (the seconds may be left out of a time); false for anything else.
bool ParseIsoDate(std::string_view text, std::int64_t& dayNumber);
bool ParseIsoTime(std::string_view text, int& hours, int& minutes, int& seconds);

}  // namespace vel
