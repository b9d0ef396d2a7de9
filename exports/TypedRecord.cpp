/*
 * Converts a data record's raw bytes to typed values and back. TypedColumnsOf builds the columns
 * once per definition, in display order. DecodeTyped splits each record and turns each column's
 * field into a TypedValue. EncodeRecord is one template run either with a ByteWriter (EncodeTyped,
 * which builds the bytes) or with RecordMatcher (EncodesTo, which compares against an existing
 * record without building it), so both always follow the same steps. The date helpers at the end
 * map day numbers to Gregorian dates through std::chrono and format or parse the fixed-width ISO
 * texts.
 */
#include "exports/TypedRecord.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <type_traits>

#include "engine/DateText.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "engine/TextRules.h"
#include "platform/TextCase.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

constexpr std::size_t kPrefixSize = 21;  // flag, "FromCSV", 13 zeros
// The limit given to PutText for short and computed texts: at most 9 characters plus the
// terminator, so "1234567890" is stored as "123456789".
constexpr std::size_t kShortTextSize = 10;
// Passed as kMaxStoredText + 1, so a long text keeps up to 65534 characters before its terminator.
constexpr std::size_t kMaxStoredText = 65534;
// Zero bytes written after the integer of a kIntegerWithTail field, making its stored length 24.
constexpr std::size_t kTailSize = 20;
constexpr int kSecondsPerDay = 86400;

// The text ends at the first zero byte, or at the slice's end when there is none, so it never
// reads past the field.
std::string_view StoredText(ByteView data) {
    auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(data.data()), static_cast<std::size_t>(end - data.begin())};
}

// A computed field shows its stored text as a time (kind 2), a date (kind 3) or as it is.
int DisplayKind(const FieldEntry& entry) { return static_cast<std::uint8_t>(entry.typeSettings[19]); }

// Only a computed field's kind depends on its settings (DisplayKind); every other kind follows
// from the type code alone.
ColumnKind KindOfField(const FieldEntry& entry) {
    switch (entry.type) {
        case kLongText:
            return ColumnKind::Note;
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
        case kIntegerWithTail:
            return ColumnKind::Number;
        case kPopup:
            return ColumnKind::Popup;
        case kYesNo:
            return ColumnKind::Boolean;
        case kDate:
            return ColumnKind::Date;
        case kTime:
            return ColumnKind::Time;
        case kBlank:
        case kZeroLength:
            return ColumnKind::Empty;
        case kComputed:
            if (DisplayKind(entry) == 2) return ColumnKind::Time;
            if (DisplayKind(entry) == 3) return ColumnKind::Date;
            return ColumnKind::Text;
        default:
            return ColumnKind::Text;  // text, short text, text 14, unknown codes
    }
}

// An empty text gives an Empty value, so an empty stored text and a missing one decode alike.
TypedValue TextValue(std::string_view text) {
    TypedValue v;
    if (text.empty()) return v;
    v.kind = TypedValue::Kind::Text;
    v.text = std::string(text);
    return v;
}

// The value keeps the database's own day number, not a Gregorian count; GregorianDays converts it
// where a spreadsheet needs one.
TypedValue DateValue(std::uint32_t day, int dateFormat) {
    TypedValue v;
    if (day == 0) return v;  // no date
    if (!HasIsoDate(day)) {  // 29 February 2100, a year past 9999: its text, as the CSV export writes it
        v.kind = TypedValue::Kind::Text;
        AppendDateText(v.text, DayNumberToDate(day), dateFormat);
        return v;
    }
    v.kind = TypedValue::Kind::Date;
    v.number = day;
    return v;
}

// Any component out of clock range turns the whole value into text, formatted with timeFormat from
// the hours and minutes.
TypedValue TimeValue(int hours, int minutes, int seconds, int timeFormat) {
    TypedValue v;
    if (hours > 23 || minutes > 59 || seconds > 59) {  // no time of day: its text
        v.kind = TypedValue::Kind::Text;
        AppendTimeText(v.text, hours, minutes, timeFormat);
        return v;
    }
    v.kind = TypedValue::Kind::Time;
    v.hours = hours, v.minutes = minutes, v.seconds = seconds;
    return v;
}

// A stored text that does not parse as a usable number falls through to a plain text value. For
// example, "3725" in a Time column gives 3725/3600 = 1 hour, 125/60 = 2 minutes and 3725%60 = 5
// seconds, so 01:02:05.
TypedValue ComputedValue(std::string_view stored, const TypedColumn& column, int dateFormat, int timeFormat) {
    if (stored.empty()) return {};
    if (column.kind == ColumnKind::Date) {
        std::int32_t day = LeadingNumber(stored);
        if (day >= 0) return DateValue(static_cast<std::uint32_t>(day), dateFormat);
    } else if (column.kind == ColumnKind::Time) {
        std::int32_t s = LeadingNumber(stored);
        // A count of seconds of a full day or more is not a time of day and stays text.
        if (s >= 0 && s < kSecondsPerDay) return TimeValue(s / 3600, s % 3600 / 60, s % 60, timeFormat);
    }
    return TextValue(stored);
}

// The types whose value is their stored text (DecodeValue's last case).
bool IsStoredTextType(int type) {
    return type == kText || type == kShortText || type == kLongText || type == kText14;
}

// A field of zero length is always Empty. The byte lambda gives 0 past the data's end, so a short
// field reads as if padded with zeros.
TypedValue DecodeValue(const FieldSlice& field, const TypedColumn& column, int dateFormat, int timeFormat) {
    if (field.length == 0) return {};
    ByteView data = field.data;
    auto byte = [&](std::size_t i) -> int { return i < data.size() ? data[i] : 0; };
    TypedValue v;
    switch (column.type) {
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
        case kIntegerWithTail:
            v.kind = TypedValue::Kind::Number;
            v.number = static_cast<std::int32_t>(LE32At(data, 0));
            return v;
        case kPopup: {
            std::size_t index = static_cast<std::uint8_t>(byte(0));
            // An index at or past the item count gives an Empty value; this covers the end index
            // that EncodeValue stores for an empty popup, and 255.
            if (index >= column.items.size()) return v;
            v = TextValue(std::string_view(column.items[index]).substr(0, kListItemLength));
            v.number = static_cast<std::int64_t>(index);  // where the item stands, to find it again at once
            return v;
        }
        case kYesNo:
            v.kind = TypedValue::Kind::Boolean;
            v.number = byte(0) ? 1 : 0;
            return v;
        case kDate:
            return DateValue(LE32At(data, 0), dateFormat);
        case kTime:
            // Stored low byte first as seconds, minutes, hours, the order EncodeValue writes them.
            return TimeValue(byte(2), byte(1), byte(0), timeFormat);
        case kComputed:
            return ComputedValue(StoredText(data), column, dateFormat, timeFormat);
        case kBlank:
        case kZeroLength:
        case kNotInUse:
            return v;
        default:
            // Codes numerically above kComputed decode as Empty; other codes not listed above are
            // read as stored text.
            if (column.type > kComputed) return v;
            return TextValue(StoredText(data));
    }
}

// Compares what an encoding would write with a record's bytes, without writing them:
// the same steps as ByteWriter, so the answer is the encoder's own.
class RecordMatcher {
public:
    // Keeps the same call surface as ByteWriter (U8, LE16, LE32, Zeros, Raw), so EncodeRecord can
    // drive either one.
    explicit RecordMatcher(ByteView record) : record_(record) {}

    // Once a byte differs, matches_ stays false, but at_ still advances so positions stay in step
    // with what a writer would have written.
    void U8(std::uint32_t v) {
        matches_ = matches_ && at_ < record_.size() && record_[at_] == static_cast<std::uint8_t>(v);
        ++at_;
    }
    // Low byte first, so each value is compared in little-endian order.
    void LE16(std::uint32_t v) { U8(v), U8(v >> 8); }
    void LE32(std::uint32_t v) { LE16(v), LE16(v >> 16); }
    void Zeros(std::size_t n) {
        for (std::size_t i = 0; i < n && matches_; ++i) U8(0);
    }
    void Raw(ByteView bytes) {
        // The size is checked against the bytes left before std::equal runs, so the comparison
        // never reads past the record, even when at_ is already beyond its end.
        matches_ = matches_ && bytes.size() <= record_.size() - std::min(at_, record_.size()) &&
                   std::equal(bytes.begin(), bytes.end(), record_.begin() + static_cast<std::ptrdiff_t>(at_));
        at_ += bytes.size();
    }

    bool Matches() const { return matches_; }
    // Whether the whole record was met, no byte more or less.
    bool MatchesWhole() const { return matches_ && at_ == record_.size(); }

private:
    ByteView record_;
    std::size_t at_ = 0;
    bool matches_ = true;
};

template <typename Writer>
void PutText(Writer& w, std::string_view text, std::size_t limit) {
    // An empty text stores only a zero length. Otherwise the length counts the terminator: with
    // limit 10, "abcdefghijk" is cut to 9 characters and stored as length 10, the 9 bytes, then 0.
    if (text.empty()) return w.LE16(0);
    text = text.substr(0, std::min(text.size(), limit - 1));
    w.LE16(static_cast<std::uint32_t>(text.size() + 1));
    w.Raw(ViewOf(text));
    w.U8(0);
}

template <typename Writer>
void PutInt(Writer& w, std::int64_t value, std::size_t tail) {
    // The length is 4 plus the tail, and the value is cut to 32 bits by the int32 cast.
    w.LE16(static_cast<std::uint32_t>(4 + tail));
    w.LE32(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    w.Zeros(tail);
}

// A computed field stores its value as a short text: a day number, a count of seconds.
std::string ComputedText(const TypedValue& v) {
    // Each result is what ComputedValue reads back: a Time of 01:02:05 becomes "3725", and a Date
    // becomes its day number. An Empty value gives "", which PutText stores as a zero length.
    switch (v.kind) {
        case TypedValue::Kind::Date:
            return std::to_string(v.number);
        case TypedValue::Kind::Time:
            return std::to_string(v.hours * 3600 + v.minutes * 60 + v.seconds);
        case TypedValue::Kind::Text:
            return v.text;
        case TypedValue::Kind::Number:
        case TypedValue::Kind::Boolean:
            return std::to_string(v.number);
        default:
            return "";
    }
}

// The types whose text may be as long as a record allows.
bool IsLongTextType(int type) { return type == kText || type == kLongText || type == kText14; }

template <typename Writer>
void EncodeValue(Writer& w, const TypedValue& v, const TypedColumn& column) {
    using K = TypedValue::Kind;
    switch (column.type) {
        case kText:
        case kLongText:
        case kText14:
            if (v.kind != K::Text) return PutText(w, {}, kMaxStoredText + 1);
            // Line breaks are normalized only when a CR or LF is present, which spares a copy for
            // most texts.
            if (v.text.find_first_of("\r\n") == std::string::npos)
                return PutText(w, v.text, kMaxStoredText + 1);
            return PutText(w, NormalizeLineBreaks(v.text), kMaxStoredText + 1);
        case kShortText:
            return PutText(w, v.kind == K::Text ? std::string_view(v.text) : std::string_view(),
                           kShortTextSize);
        case kComputed:
            return PutText(w, ComputedText(v), kShortTextSize);
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
            return PutInt(w, v.kind == K::Number ? v.number : 0, 0);
        case kIntegerWithTail:
            return PutInt(w, v.kind == K::Number ? v.number : 0, kTailSize);
        case kPopup: {
            // As the builder stores an empty value: the index of the list's end item.
            int index = -1;
            // A negative number casts to a huge size here, but the v.number >= 0 test runs before
            // at is used.
            const auto at = static_cast<std::size_t>(v.number);
            if (v.kind == K::Text && v.number >= 0 && at < column.items.size() && column.items[at] == v.text)
                index = static_cast<int>(at);
            else if (v.kind == K::Text)
                index = PopupItemIndex(column.items, v.text);
            else if (column.items.size() < static_cast<std::size_t>(kMaxListItems))
                index = static_cast<int>(column.items.size());
            w.LE16(1);
            return w.U8(index < 0 ? 255 : static_cast<std::uint32_t>(index));
        }
        case kYesNo:
            w.LE16(1);
            return w.U8(v.kind == K::Boolean && v.number ? 1 : 0);
        // A blank field stores one zero byte whatever the value holds.
        case kBlank:
            w.LE16(1);
            return w.U8(0);
        case kDate:
            w.LE16(4);
            return w.LE32(v.kind == K::Date ? static_cast<std::uint32_t>(v.number) : 0);
        case kTime:
            w.LE16(4);
            if (v.kind != K::Time) return w.Zeros(4);
            w.U8(static_cast<std::uint32_t>(v.seconds));
            w.U8(static_cast<std::uint32_t>(v.minutes));
            w.U8(static_cast<std::uint32_t>(v.hours));
            return w.U8(0);
        default:
            // A zero length, which DecodeValue reads back as Empty.
            return w.LE16(0);
    }
}

// An empty text is rejected, so a missing component can never parse as 0.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Called only after AllDigits on at most four digits, so from_chars cannot overflow here; on
// failure value stays 0.
int Digits(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

const char* ColumnKindName(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Text:
            return "text";
        case ColumnKind::Note:
            return "note";
        case ColumnKind::Number:
            return "integer";
        case ColumnKind::Boolean:
            return "boolean";
        case ColumnKind::Date:
            return "date";
        case ColumnKind::Time:
            return "time";
        case ColumnKind::Popup:
            return "popup";
        case ColumnKind::Empty:
            return "empty";
    }
    // Reached only by a value outside the enumerators.
    return "text";
}

int PopupItemIndex(const std::vector<std::string>& items, std::string_view text) {
    // Each item is cut to kListItemLength before the comparison, as DecodeValue cuts it, so a
    // decoded long item finds its own index.
    for (std::size_t k = 0; k < items.size(); ++k)
        if (EqualsNoCase(std::string_view(items[k]).substr(0, kListItemLength), text))
            return static_cast<int>(k);
    return -1;
}

std::vector<TypedColumn> TypedColumnsOf(const MasterRecord& master, const PopupLists& lists) {
    std::vector<TypedColumn> columns;
    for (int f : FieldsInDisplayOrder(master)) {
        const FieldEntry& entry = master.fields[static_cast<std::size_t>(f)];
        TypedColumn column;
        column.field = f;
        column.type = entry.type;
        column.kind = KindOfField(entry);
        std::string name = Windows1252ToUtf8(master.FieldName(f));
        // Field indexes count from 0, so field 0 is named "Field 1".
        if (name.empty()) name = "Field " + std::to_string(f + 1);
        std::string unique = name;
        // Each name is compared ignoring case against the names taken so far. For example, "Name",
        // "name", "Name" become "Name", "name (2)" and then "Name (3)", because "Name (2)" clashes
        // with "name (2)".
        for (int n = 2; std::any_of(columns.begin(), columns.end(),
                                    [&](const TypedColumn& c) { return EqualsNoCase(c.name, unique); });
             ++n)
            unique = name + " (" + std::to_string(n) + ")";
        column.name = unique;
        if (entry.type == kPopup) {
            // Every item a value can name, as the CSV export and the View page show them.
            for (const auto& item : lists.Items(f)) {
                // The first empty item ends the list (the end item), and so does reaching
                // kMostPopupItems.
                if (item.empty() || column.items.size() == kMostPopupItems) break;
                column.items.push_back(item);
            }
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// Allocates a fresh vector; the overload below reuses one across records.
std::vector<TypedValue> DecodeTyped(ByteView record, const std::vector<TypedColumn>& columns,
                                    const MasterRecord& master, int dateFormat, int timeFormat) {
    std::vector<TypedValue> values;
    DecodeTyped(record, columns, master, dateFormat, timeFormat, values);
    return values;
}

void DecodeTyped(ByteView record, const std::vector<TypedColumn>& columns, const MasterRecord&,
                 int dateFormat, int timeFormat, std::vector<TypedValue>& values) {
    const RecordFields fields = SplitRecord(record);
    // A resize rather than a clear, so existing strings keep their capacity; every element is
    // overwritten below.
    values.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const FieldSlice& field = fields[static_cast<std::size_t>(columns[c].field)];
        // A text goes into the value's own string, whose memory stays from record to
        // record: a new string for every text of a large export costs more than the rest.
        if (IsStoredTextType(columns[c].type) && field.length != 0) {
            if (std::string_view text = StoredText(field.data); !text.empty()) {
                TypedValue& v = values[c];
                v.kind = TypedValue::Kind::Text;
                // The other members are reset so that a popup index or time left from an earlier
                // record does not linger and make operator== differ from a freshly decoded value.
                v.number = 0;
                v.hours = v.minutes = v.seconds = 0;
                v.text.assign(text);
                continue;
            }
        }
        values[c] = DecodeValue(field, columns[c], dateFormat, timeFormat);
    }
}

namespace {

// Fields are written in field order 0..kFieldCount-1, not in column order; columnOf maps each
// field to its column, or to -1.
template <typename Writer>
void EncodeRecord(Writer& w, const std::vector<TypedValue>& values, const std::vector<TypedColumn>& columns,
                  const MasterRecord& master) {
    if (master.recordPrefixFlag) {
        // Aggregate initialization zero-fills the bytes after the listed ones, so all kPrefixSize
        // bytes are defined.
        static constexpr std::uint8_t kPrefix[kPrefixSize] = {1, 'F', 'r', 'o', 'm', 'C', 'S', 'V'};
        w.Raw(ByteView(kPrefix, kPrefixSize));
    } else {
        w.U8(0);
    }
    std::array<int, kFieldCount> columnOf;
    columnOf.fill(-1);
    for (std::size_t c = 0; c < columns.size(); ++c)
        columnOf[static_cast<std::size_t>(columns[c].field)] = static_cast<int>(c);
    static const TypedValue kEmpty;
    for (int f = 0; f < kFieldCount; ++f) {
        if constexpr (std::is_same_v<Writer, RecordMatcher>) {
            // Applies to the matcher only; a ByteWriter must write every field.
            if (!w.Matches()) return;  // nothing after the first difference changes the answer
        }
        int c = columnOf[static_cast<std::size_t>(f)];
        if (c < 0) {
            // A field without a column stores only a zero length.
            w.LE16(0);
            continue;
        }
        // Values missing at the end of a short vector are encoded as empty.
        EncodeValue(
            w, static_cast<std::size_t>(c) < values.size() ? values[static_cast<std::size_t>(c)] : kEmpty,
            columns[static_cast<std::size_t>(c)]);
    }
}

}  // namespace

Bytes EncodeTyped(const std::vector<TypedValue>& values, const std::vector<TypedColumn>& columns,
                  const MasterRecord& master) {
    Bytes out;
    ByteWriter w(out);
    EncodeRecord(w, values, columns, master);
    return out;
}

// Only text values in long text columns can be cut. The quick size test comes first, and only
// texts with line breaks are normalized, since normalizing can change the length.
bool CutsText(const TypedValue& value, const TypedColumn& column) {
    if (value.kind != TypedValue::Kind::Text || !IsLongTextType(column.type) ||
        value.text.size() <= kMaxStoredText)
        return false;
    if (value.text.find_first_of("\r\n") == std::string::npos) return true;
    return NormalizeLineBreaks(value.text).size() > kMaxStoredText;
}

bool EncodesTo(const std::vector<TypedValue>& values, const std::vector<TypedColumn>& columns,
               const MasterRecord& master, ByteView record) {
    RecordMatcher matcher(record);
    EncodeRecord(matcher, values, columns, master);
    // MatchesWhole also fails when the record has bytes past the encoding's end.
    return matcher.MatchesWhole();
}

namespace {

// The result's ok() is false for a date the Gregorian calendar lacks, such as 29 February 2100.
std::chrono::year_month_day GregorianOf(const IsoDate& date) {
    using namespace std::chrono;
    return {year(date.year), month(static_cast<unsigned>(date.month)), day(static_cast<unsigned>(date.day))};
}

}  // namespace

IsoDate IsoDateOfDay(std::int64_t dayNumber) {
    // The day number is cast to 32 bits; callers pass values already checked, such as those under
    // kLastIsoDay.
    const CalendarDate date = DayNumberToDate(static_cast<std::uint32_t>(dayNumber));
    return {date.year, date.month, date.day};
}

bool HasIsoDate(std::int64_t dayNumber) {
    // The range is checked first, so negative or overly large day numbers never reach the calendar
    // conversion.
    if (dayNumber < 0 || dayNumber > kLastIsoDay) return false;
    return GregorianOf(IsoDateOfDay(dayNumber)).ok();
}

std::int64_t GregorianDays(std::int64_t dayNumber) {
    using namespace std::chrono;
    // The count runs from 1904-01-01 in Gregorian days; from 1 March 2100 on it is one less than
    // the database's day number.
    return (sys_days(GregorianOf(IsoDateOfDay(dayNumber))) - sys_days(year(1904) / January / 1)).count();
}

bool DayOfIsoDate(const IsoDate& date, std::int64_t& dayNumber) {
    // dayNumber is assigned only when the date is valid, so a false result leaves it unchanged.
    if (date.year < 1904 || date.year > 9999 || !GregorianOf(date).ok()) return false;
    dayNumber = DayNumber(date.month, date.day, date.year);
    return true;
}

bool IsNoTypedValue(const TypedValue& value, const TypedColumn& column) {
    return value.kind == TypedValue::Kind::Text &&
           (column.kind == ColumnKind::Date || column.kind == ColumnKind::Time);
}

namespace {

// Written digit by digit: every date and time of a large export passes here.
char* PutDigits(char* p, int value, int width) {
    // Digits are filled from the right, so a small value is zero-padded (7 with width 2 gives
    // "07") and a value too wide loses its leading digits.
    for (int i = width - 1; i >= 0; --i, value /= 10) p[i] = static_cast<char>('0' + value % 10);
    return p + width;
}

}  // namespace

std::string IsoDateText(std::int64_t dayNumber) {
    const IsoDate d = IsoDateOfDay(dayNumber);
    // Exactly 10 characters with no terminator; the string is built from the array's size.
    char text[10];
    char* p = PutDigits(text, d.year, 4);
    *p++ = '-';
    p = PutDigits(p, d.month, 2);
    *p++ = '-';
    PutDigits(p, d.day, 2);
    return std::string(text, sizeof text);
}

std::string IsoTimeText(int hours, int minutes, int seconds) {
    char text[8];
    char* p = PutDigits(text, hours, 2);
    *p++ = ':';
    p = PutDigits(p, minutes, 2);
    *p++ = ':';
    PutDigits(p, seconds, 2);
    return std::string(text, sizeof text);
}

bool ParseIsoDate(std::string_view text, std::int64_t& dayNumber) {
    // Only "YYYY-MM-DD" passes the shape test. For example, "1997-12-25" parses as year 1997,
    // month 12, day 25, while "2100-02-29" fails in DayOfIsoDate.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return false;
    return DayOfIsoDate({Digits(y), Digits(m), Digits(d)}, dayNumber);
}

bool ParseIsoTime(std::string_view text, int& hours, int& minutes, int& seconds) {
    // "09:30" is accepted with seconds taken as "00", and "09:30:00" in full. The range test comes
    // only after parsing, so "24:00" fails there.
    if (text.size() != 5 && text.size() != 8) return false;
    if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return false;
    std::string_view h = text.substr(0, 2), m = text.substr(3, 2),
                     s = text.size() == 8 ? text.substr(6, 2) : "00";
    if (!AllDigits(h) || !AllDigits(m) || !AllDigits(s)) return false;
    hours = Digits(h), minutes = Digits(m), seconds = Digits(s);
    return hours < 24 && minutes < 60 && seconds < 60;
}

}  // namespace vel
