#include "engine/RecordEncoder.h"

#include <algorithm>

#include "engine/CsvReader.h"
#include "engine/DateText.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "engine/TextRules.h"

namespace vel {

namespace {

constexpr std::size_t kMaxStoredText = 65534;  // the length word also counts the NUL
constexpr std::size_t kShortTextSize = 10;
constexpr std::uint8_t kNoItem = 255;

void StoreText(ByteWriter& w, std::string_view t, std::size_t limit) {
    if (t.empty()) return w.LE16(0);
    t = t.substr(0, std::min(t.size(), limit - 1));
    w.LE16(static_cast<std::uint32_t>(t.size() + 1));
    w.Raw(ViewOf(t));
    w.U8(0);
}

void StoreInt(ByteWriter& w, std::int32_t v, std::size_t tail) {
    w.LE16(static_cast<std::uint32_t>(4 + tail));
    w.LE32(static_cast<std::uint32_t>(v));
    w.Zeros(tail);
}

}  // namespace

RecordEncoder::RecordEncoder(const MasterRecord& master, std::array<PopupTable, kFieldCount> popups,
                             const EngineOptions& options)
    : master_(master), options_(options), popups_(std::move(popups)) {
    for (int f = 0; f < kFieldCount; ++f) columns_[static_cast<std::size_t>(f)] = CsvColumnOfField(master, f);
}

RecordEncoder::RecordEncoder(const MasterRecord& master, const PopupLists& lists, const EngineOptions& options)
    : RecordEncoder(master, std::array<PopupTable, kFieldCount>{}, options) {
    for (int f = 0; f < kFieldCount; ++f)
        if (master.fields[static_cast<std::size_t>(f)].type == kPopup)
            popups_[static_cast<std::size_t>(f)] =
                PopupTable::Finished(columns_[static_cast<std::size_t>(f)], lists.Items(f));
}

std::size_t RecordEncoder::EncodeRecord(Bytes& out, const CsvLine& line) {
    std::size_t before = out.size();
    ByteWriter w(out);
    if (master_.recordPrefixFlag) {
        w.U8(1);
        w.Raw(ViewOf("FromCSV"));
        w.Zeros(13);
    } else {
        w.U8(0);
    }
    for (int f = 0; f < kFieldCount; ++f)
        EncodeField(out, f, FieldOfLine(line, columns_[static_cast<std::size_t>(f)]), line);
    return out.size() - before;
}

void RecordEncoder::FinishPopups(Bytes& out) {
    for (int f = 0; f < kFieldCount; ++f) {
        auto& popup = popups_[static_cast<std::size_t>(f)];
        popup.Close();
        int end = popup.Find("");
        for (std::size_t at : pendingEnds_[static_cast<std::size_t>(f)])
            out[at] = end < 0 ? kNoItem : static_cast<std::uint8_t>(end);
        pendingEnds_[static_cast<std::size_t>(f)].clear();
    }
}

// The popup byte that goes to `at`; an empty value waits for its list's end.
std::uint8_t RecordEncoder::PopupByte(int f, const CsvLine& line, std::size_t at) {
    int index = popups_[static_cast<std::size_t>(f)].Take(line);
    if (index == PopupTable::kPendingEnd) pendingEnds_[static_cast<std::size_t>(f)].push_back(at);
    return index < 0 ? kNoItem : static_cast<std::uint8_t>(index);
}

void RecordEncoder::EncodeField(Bytes& out, int f, std::string_view text, const CsvLine& line) {
    ByteWriter w(out);
    switch (master_.fields[static_cast<std::size_t>(f)].type) {
        case kText:
        case kLongText:
        case kText14:
            if (std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }))
                return StoreText(w, text, kMaxStoredText + 1);
            return StoreText(w, NormalizeLineBreaks(text), kMaxStoredText + 1);
        case kShortText:
        case kComputed:
            return StoreText(w, text, kShortTextSize);
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
            return StoreInt(w, LeadingNumber(text), 0);
        case kIntegerWithTail:
            return StoreInt(w, LeadingNumber(text), 20);
        case kPopup:
            w.LE16(1);
            return w.U8(PopupByte(f, line, out.size()));
        case kYesNo:
            return w.LE16(1), w.U8(!text.empty() && text[0] == '0' ? 0 : 1);
        case kBlank:
            return w.LE16(1), w.U8(0);
        case kDate: {
            CalendarDate d = TextToDate(text, options_.dateFormat);
            return w.LE16(4), w.LE32(DayNumber(d.month, d.day, d.year));
        }
        case kTime: {
            ClockTime t = TextToTime(text, options_.timeFormat);
            w.LE16(4);
            w.U8(0), w.U8(static_cast<std::uint32_t>(t.minutes)), w.U8(static_cast<std::uint32_t>(t.hours)), w.U8(0);
            return;
        }
        default:  // not in use, zero-length and unknown types store nothing
            return w.LE16(0);
    }
}

}  // namespace vel
