#pragma once
// A data record seen with its types: each field in use becomes a column of a kind
// (text, number, date, time, check box, popup, note) and each stored value a typed
// value, as the spreadsheet, SQLite and JSON exports write them. The way back, from
// typed values to a data record, stores what the CSV builder would store for the same
// values, so a record written by the builder comes back byte for byte.
//
// Dates are counted in days from 1 January 1904 on the Gregorian calendar, as ISO 8601
// and spreadsheets count them (the database's own calendar agrees with it from 1904 to
// 2099); a stored day 0 is "no date", an empty value. Texts stay in Windows-1252 here;
// the writers convert them.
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

struct TypedColumn {
    int field = 0;  // 0..29
    int type = 0;   // the field's type code
    ColumnKind kind = ColumnKind::Text;
    std::string name;                // UTF-8, unique among the columns, letter case ignored
    std::vector<std::string> items;  // a popup's items (Windows-1252), without the empty end item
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

// Day numbers and ISO dates: day 0 is 1904-01-01. False for a date that is no day of
// the calendar, or lies outside 1904-01-01 .. 9999-12-31.
IsoDate IsoDateOfDay(std::int64_t dayNumber);
bool DayOfIsoDate(const IsoDate& date, std::int64_t& dayNumber);
// The last day number that has an ISO date of four-digit year.
inline constexpr std::int64_t kLastIsoDay = 2957003;  // 9999-12-31

// "1997-12-25", "09:30:00".
std::string IsoDateText(std::int64_t dayNumber);
std::string IsoTimeText(int hours, int minutes, int seconds);
// Parses those forms (the seconds may be left out of a time); false for anything else.
bool ParseIsoDate(std::string_view text, std::int64_t& dayNumber);
bool ParseIsoTime(std::string_view text, int& hours, int& minutes, int& seconds);

}  // namespace vel
