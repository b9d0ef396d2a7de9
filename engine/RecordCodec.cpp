/*
 * Reads fields out of data records and turns their stored values into text, using the definition
 * record's field types, the popup lists and the date and time options. Every single-field lookup
 * walks the length words from the first field. SplitRecord does one walk for all fields.
 * FieldData, SliceAt and SplitRecord all cut a field to the bytes the record holds. FieldToText
 * and DecodeField both end in AppendFieldText, which switches on the field type. The rest serves
 * import: mapping fields to CSV columns, normalizing line breaks and finding list indexes ignoring
 * case.
 */
#include "engine/RecordCodec.h"

#include <algorithm>
#include <charconv>

#include "engine/CsvReader.h"
#include "engine/DatabaseFile.h"
#include "engine/DateText.h"
#include "engine/FieldType.h"
#include "engine/TextRules.h"

namespace vel {

namespace {

constexpr std::size_t kPrefixSize = 21;

// A nonzero first byte means the flag plus 20 prefix bytes come first. Otherwise, and for an empty
// record, fields start at 1.
std::size_t FirstFieldPosition(ByteView record) { return !record.empty() && record[0] ? kPrefixSize : 1; }

// Position of field f's length word.
std::size_t LengthPosition(ByteView record, int f) {
    std::size_t pos = FirstFieldPosition(record);
    // Each earlier field adds its 2-byte length word plus its length. After a bare flag, fields of
    // lengths 4 and 0 put field 2's length word at 1+6+2 = 9.
    for (int i = 0; i < f; ++i) pos += 2 + LE16At(record, pos);
    return pos;
}

// The stored text up to its NUL.
// A loop rather than memchr: stored texts are short, shorter than a call costs.
std::string_view StoredText(ByteView data) {
    // A text with no NUL runs to the end of the bytes.
    auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(data.data()), static_cast<std::size_t>(end - data.begin())};
}

void AppendDecimal(std::int32_t value, std::string& out) {
    // 12 characters hold the longest int32, "-2147483648" (11). to_chars writes no NUL, and its
    // ptr marks the end of the digits.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::int32_t StoredInt(ByteView data) { return static_cast<std::int32_t>(LE32At(data, 0)); }

void AppendComputedText(std::string_view stored, const FieldEntry& entry, const EngineOptions& options,
                        std::string& out) {
    // Setting 19 chooses how a computed value shows. 0 or 1 shows the stored text, 2 shows its
    // leading number as seconds, 3 shows it as a day number, and any other value shows "Error!".
    switch (static_cast<std::uint8_t>(entry.typeSettings[19])) {
        case 0:
        case 1:
            out.append(stored);
            break;
        case 2:
            AppendSecondsText(out, LeadingNumber(stored), options.timeFormat);
            break;
        case 3:
            AppendDateText(out, DayNumberToDate(static_cast<std::uint32_t>(LeadingNumber(stored))),
                           options.dateFormat);
            break;
        default:
            out += "Error!";
    }
}

void AppendPopupText(const std::vector<std::string>& items, std::uint8_t index, std::string& out) {
    // An index past the items adds nothing, such as 255 for no item. The end item's index adds the
    // empty text.
    if (index < items.size()) out.append(items[index], 0, kListItemLength);
}

}  // namespace

long FieldOffset(std::optional<ByteView> record, int f) {
    if (!record) return -1;
    // Adding 2 skips the length word. The offset can lie past the record's end when earlier
    // lengths overrun it.
    return static_cast<long>(LengthPosition(*record, f) + 2);
}

int FieldLength(std::optional<ByteView> record, int f) {
    if (!record) return 0;
    return LE16At(*record, LengthPosition(*record, f));
}

ByteView FieldData(ByteView record, int f) {
    std::size_t pos = LengthPosition(record, f);
    std::size_t length = LE16At(record, pos);
    std::size_t start = std::min(record.size(), pos + 2);
    // Start and length are clamped to the record: a stored length of 10 with 4 bytes left gives 4
    // bytes.
    return record.subspan(start, std::min(length, record.size() - start));
}

namespace {

FieldSlice SliceAt(ByteView record, std::size_t pos) {
    std::size_t length = LE16At(record, pos);
    std::size_t start = std::min(record.size(), pos + 2);
    // The stored length is kept even when the bytes are cut, so callers test emptiness on what the
    // record claims.
    return {static_cast<int>(length), record.subspan(start, std::min(length, record.size() - start))};
}

}  // namespace

RecordFields SplitRecord(ByteView record) {
    RecordFields fields;
    const std::size_t size = record.size();
    std::size_t pos = FirstFieldPosition(record);
    for (auto& field : fields) {
        // This guard routes the end of a record, and every field after an overrun, through
        // SliceAt's clamped reads; pos still grows by the stored length.
        if (pos + 2 > size) {  // the record ends here or inside the length word
            field = SliceAt(record, pos);
            pos += 2 + static_cast<std::size_t>(field.length);
            continue;
        }
        // Every export walks every field of every record, so the common case reads the
        // length word without the checks of LE16At.
        std::size_t length = record[pos] | static_cast<std::size_t>(record[pos + 1]) << 8;
        pos += 2;
        // Here pos+2 <= size held, so pos <= size and size - pos cannot wrap.
        field = {static_cast<int>(length), record.subspan(pos, std::min(length, size - pos))};
        pos += length;
    }
    return fields;
}

bool FieldToText(std::optional<ByteView> record, int f, const MasterRecord& master, const PopupLists& lists,
                 const EngineOptions& options, std::string& text) {
    text.clear();
    if (!record) return false;
    // A field number outside the record gives an empty text yet still counts as success.
    if (f < 0 || f >= kFieldCount) return true;
    DecodeField(SliceAt(*record, LengthPosition(*record, f)), f, master, lists, options, text);
    return true;
}

void DecodeField(const FieldSlice& field, int f, const MasterRecord& master, const PopupLists& lists,
                 const EngineOptions& options, std::string& text) {
    text.clear();
    AppendFieldText(field, f, master, lists, options, text);
}

void AppendFieldText(const FieldSlice& field, int f, const MasterRecord& master, const PopupLists& lists,
                     const EngineOptions& options, std::string& out) {
    // A zero stored length adds nothing, whatever the type.
    if (field.length == 0 || f < 0 || f >= kFieldCount) return;
    ByteView data = field.data;
    const FieldEntry& entry = master.fields[static_cast<std::size_t>(f)];
    // A byte beyond those the record holds reads as 0, so a cut popup, yes/no or time field
    // decodes as if zero-padded.
    auto byte = [&](std::size_t i) -> int { return i < data.size() ? data[i] : 0; };
    switch (entry.type) {
        case kText:
        case kShortText:
        case kLongText:
        case kText14:
            out.append(StoredText(data));
            break;
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
        case kIntegerWithTail:
            AppendDecimal(StoredInt(data), out);
            break;
        case kPopup:
            AppendPopupText(lists.Items(f), static_cast<std::uint8_t>(byte(0)), out);
            break;
        case kYesNo:
            // Any nonzero byte shows as checked.
            out += byte(0) ? '1' : '0';
            break;
        case kDate:
            AppendDateText(out, DayNumberToDate(LE32At(data, 0)), options.dateFormat);
            break;
        case kTime:
            // Times are stored as seconds, minutes, hours, 0, so byte 1 is minutes and byte 2
            // hours; the seconds are not shown.
            AppendTimeText(out, byte(2), byte(1), options.timeFormat);
            break;
        case kComputed:
            AppendComputedText(StoredText(data), entry, options, out);
            break;
        default:
            break;
    }
}

std::optional<std::string_view> FieldTextBytes(int type) {
    // The byte sets include the sign, "NO DATE" and the am/pm letters. Types that store nothing
    // allow no byte at all, and types that show stored text get nothing, since any byte may
    // appear.
    switch (type) {
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
        case kIntegerWithTail:
            return "-0123456789";
        case kYesNo:
            return "01";
        case kDate:
            return "0123456789/.-NO DATE";
        case kTime:
            return "0123456789:., apm";
        case kNotInUse:
        case kBlank:
        case kZeroLength:
            return "";
        default:
            return std::nullopt;
    }
}

bool FieldToText(const std::string& databaseFile, std::optional<ByteView> record, int f, const Engine& engine,
                 std::string& text) {
    PopupLists lists;
    // Only a popup field's list record, f+1, is read from the file, so other types never touch it.
    // A missing list leaves the popup showing empty text.
    if (record && f >= 0 && f < kFieldCount &&
        engine.master.fields[static_cast<std::size_t>(f)].type == kPopup) {
        if (auto list = ReadRecord(databaseFile, f + 1, engine.header.recordCount))
            lists.Set(f, std::move(*list));
    }
    return FieldToText(record, f, engine.master, lists, engine.options, text);
}

int CsvColumnOfField(const MasterRecord& master, int f) {
    int column = 0;
    for (int p = 0; p < kFieldCount; ++p) {
        // The column counts the in-use fields before f in display order. With order 3, 0, 1 where
        // field 3 is in use and 0 is not, field 1 gets column 1.
        int g = int{master.fieldOrder[static_cast<std::size_t>(p)]};  // a field number, no character
        if (g == f) return column;
        if (master.FieldInUse(g)) ++column;
    }
    return 0;
}

std::string NormalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += '\n';
        // Any pair of line-break characters makes one LF, so "a\r\n\r\nb" gives "a\n\nb", and
        // "a\n\nb" gives "a\nb".
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
    }
    return out;
}

int LookupListIndex(const std::vector<std::string>& items, std::string_view text) {
    // Only the first kMaxListItems items are searched, as in the byte form. The match ignores
    // case, so "Red" finds "red".
    int count = std::min(static_cast<int>(items.size()), kMaxListItems);
    for (int k = 0; k < count; ++k)
        if (EqualsNoCase(items[static_cast<std::size_t>(k)], text)) return k;
    return -1;
}

int LookupListIndex(std::optional<ByteView> list, std::string_view text) {
    if (!list) return -1;
    for (int k = 0; k < kMaxListItems; ++k) {
        auto item = ListItem(*list, k);
        // A missing item ends the walk with -1, since a list ends where ListItem finds none.
        if (!item) return -1;
        if (EqualsNoCase(*item, text)) return k;
    }
    return -1;
}

}  // namespace vel
