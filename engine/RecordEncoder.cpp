#include "engine/RecordEncoder.h"

#include <algorithm>
#include <cstring>

#include "engine/CsvReader.h"
#include "engine/DateText.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "engine/TextRules.h"

namespace vel {

namespace {

constexpr std::size_t kShortTextSize = 10;
constexpr std::size_t kTailSize = 20;  // the zeros after an integer with tail
constexpr std::uint8_t kNoItem = 255;
constexpr std::size_t kPrefixSize = 21;  // 1, "FromCSV", 13 zeros

bool IsTextType(int type) { return type == kText || type == kLongText || type == kText14; }

bool HasLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// The writers put little-endian values at `p` and return the position after them.
std::uint8_t* Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    return p + 2;
}

std::uint8_t* Put32(std::uint8_t* p, std::uint32_t v) { return Put16(Put16(p, v), v >> 16); }

std::uint8_t* PutByteField(std::uint8_t* p, std::uint32_t v) {
    p = Put16(p, 1);
    *p = static_cast<std::uint8_t>(v);
    return p + 1;
}

std::uint8_t* PutText(std::uint8_t* p, std::string_view t, std::size_t limit) {
    if (t.empty()) return Put16(p, 0);
    t = t.substr(0, std::min(t.size(), limit - 1));
    p = Put16(p, static_cast<std::uint32_t>(t.size() + 1));
    std::memcpy(p, t.data(), t.size());
    p[t.size()] = 0;
    return p + t.size() + 1;
}

std::uint8_t* PutInt(std::uint8_t* p, std::int32_t v, std::size_t tail) {
    p = Put32(Put16(p, static_cast<std::uint32_t>(4 + tail)), static_cast<std::uint32_t>(v));
    std::memset(p, 0, tail);
    return p + tail;
}

// The most bytes a field of the type stores for the text (line breaks made one LF
// only shorten a text).
std::size_t MostFieldBytes(int type, std::string_view text) {  // text: for text types only
    if (IsTextType(type)) return 3 + std::min(text.size(), kMaxStoredText);
    if (type == kShortText || type == kComputed) return 3 + kShortTextSize;
    return 6 + kTailSize;
}

// A check box's text: empty, "0" (and every text that starts with it), false, no and
// off in any letter case leave it unchecked, as a spreadsheet's FALSE; every other
// text checks it.
bool IsChecked(std::string_view text) {
    if (text.empty() || text[0] == '0') return false;
    for (std::string_view no : {"false", "no", "off"})
        if (EqualsNoCase(text, no)) return false;
    return true;
}

}  // namespace

RecordEncoder::RecordEncoder(const MasterRecord& master, std::array<PopupTable, kFieldCount> popups,
                             const EngineOptions& options)
    : master_(master), options_(options), mostFixed_(kPrefixSize), popups_(std::move(popups)) {
    for (int f = 0; f < kFieldCount; ++f) {
        columns_[static_cast<std::size_t>(f)] = CsvColumnOfField(master, f);
        if (IsTextType(Type(f)))
            textFields_.push_back(f);
        else
            mostFixed_ += MostFieldBytes(Type(f), {});
    }
}

RecordEncoder::RecordEncoder(const MasterRecord& master, const PopupLists& lists,
                             const EngineOptions& options)
    : RecordEncoder(master, std::array<PopupTable, kFieldCount>{}, options) {
    for (int f = 0; f < kFieldCount; ++f)
        if (master.fields[static_cast<std::size_t>(f)].type == kPopup)
            popups_[static_cast<std::size_t>(f)] =
                PopupTable::Finished(columns_[static_cast<std::size_t>(f)], lists.Items(f));
}

std::size_t RecordEncoder::EncodeRecord(Bytes& out, const CsvLine& line) {
    const std::size_t before = out.size();
    out.resize(before + MostBytes(line));
    out.resize(before + EncodeRecord(out.data(), before, line));
    return out.size() - before;
}

std::size_t RecordEncoder::MostBytes(const CsvLine& line) const {
    std::size_t most = mostFixed_;
    for (int f : textFields_) most += MostFieldBytes(Type(f), Text(line, f));
    return most;
}

std::size_t RecordEncoder::EncodeRecord(std::uint8_t* records, std::size_t at, const CsvLine& line) {
    lastCut_ = -1;
    std::uint8_t* const start = records + at;
    std::uint8_t* p = start;
    if (master_.recordPrefixFlag) {
        static constexpr std::uint8_t kPrefix[kPrefixSize] = {1, 'F', 'r', 'o', 'm', 'C', 'S', 'V'};
        p = std::copy(std::begin(kPrefix), std::end(kPrefix), p);
    } else {
        *p++ = 0;
    }
    for (int f = 0; f < kFieldCount; ++f) p = EncodeField(p, records, f, line);
    return static_cast<std::size_t>(p - start);
}

void RecordEncoder::FinishPopups(std::uint8_t* records) {
    for (int f = 0; f < kFieldCount; ++f) {
        auto& popup = popups_[static_cast<std::size_t>(f)];
        popup.Close();
        int end = popup.Find("");
        for (std::size_t at : pendingEnds_[static_cast<std::size_t>(f)])
            records[at] = end < 0 ? kNoItem : static_cast<std::uint8_t>(end);
        pendingEnds_[static_cast<std::size_t>(f)].clear();
    }
}

int RecordEncoder::Type(int f) const { return master_.fields[static_cast<std::size_t>(f)].type; }

std::string_view RecordEncoder::Text(const CsvLine& line, int f) const {
    return FieldOfLine(line, columns_[static_cast<std::size_t>(f)]);
}

// A text field's value, cut (and counted) where it is longer than a field holds.
std::uint8_t* RecordEncoder::PutLongText(std::uint8_t* p, std::string_view text, int f) {
    if (text.size() > kMaxStoredText) {
        ++cuts_;
        if (lastCut_ < 0) lastCut_ = f;
    }
    return PutText(p, text, kMaxStoredText + 1);
}

// A day number; a date a database cannot tell from "no date" is counted.
std::uint8_t* RecordEncoder::PutDate(std::uint8_t* p, std::string_view text, int f) {
    const CalendarDate d = TextToDate(text, options_.dateFormat);
    const std::uint32_t day = DayNumber(d.month, d.day, d.year);
    if (day == 0 && !text.empty() && !SaysNoDate(text))
        otherwise_.Take(StoredOtherwise::EarlyDate, f, place_);
    return Put32(Put16(p, 4), day);
}

// Seconds, minutes, hours, 0; a time field always holds a time of day, so an empty
// value or one that names none is stored as midnight and counted.
std::uint8_t* RecordEncoder::PutTime(std::uint8_t* p, std::string_view text, int f) {
    const ClockTime t = TextToTime(text, options_.timeFormat);
    if (text.empty())
        otherwise_.Take(StoredOtherwise::EmptyTime, f, place_);
    else if (!t.ok)
        otherwise_.Take(StoredOtherwise::NoTimeOfDay, f, place_);
    p = Put16(p, 4);
    const std::uint8_t stored[4] = {0, static_cast<std::uint8_t>(t.minutes),
                                    static_cast<std::uint8_t>(t.hours), 0};
    return std::copy(std::begin(stored), std::end(stored), p);
}

// The popup byte that goes to `at`; an empty value waits for its list's end.
std::uint8_t RecordEncoder::PopupByte(int f, const CsvLine& line, std::size_t at) {
    int index = popups_[static_cast<std::size_t>(f)].Take(line);
    if (index == PopupTable::kPendingEnd) pendingEnds_[static_cast<std::size_t>(f)].push_back(at);
    return index < 0 ? kNoItem : static_cast<std::uint8_t>(index);
}

std::uint8_t* RecordEncoder::EncodeField(std::uint8_t* p, const std::uint8_t* records, int f,
                                         const CsvLine& line) {
    const std::string_view text = Text(line, f);
    switch (Type(f)) {
        case kText:
        case kLongText:
        case kText14:
            if (!HasLineBreak(text)) return PutLongText(p, text, f);
            return PutLongText(p, NormalizeLineBreaks(text), f);
        case kShortText:
        case kComputed:
            return PutText(p, text, kShortTextSize);
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
            return PutInt(p, LeadingNumber(text), 0);
        case kIntegerWithTail:
            return PutInt(p, LeadingNumber(text), kTailSize);
        case kPopup:
            return PutByteField(p, PopupByte(f, line, static_cast<std::size_t>(p + 2 - records)));
        case kYesNo:
            return PutByteField(p, IsChecked(text) ? 1 : 0);
        case kBlank:
            return PutByteField(p, 0);
        case kDate:
            return PutDate(p, text, f);
        case kTime:
            return PutTime(p, text, f);
        default:  // not in use, zero-length and unknown types store nothing
            return Put16(p, 0);
    }
}

}  // namespace vel
