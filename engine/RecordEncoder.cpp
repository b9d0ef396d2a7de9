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

}  // namespace

RecordEncoder::RecordEncoder(const MasterRecord& master, const PopupLists& lists, const EngineOptions& options)
    : master_(master), options_(options) {
    for (int f = 0; f < kFieldCount; ++f) {
        const auto at = static_cast<std::size_t>(f);
        columns_[at] = CsvColumnOfField(master, f);
        if (master.fields[at].type != kPopup) continue;
        // As LookupListIndex walks them: at most 30 items, the list's empty end included.
        const auto& items = lists.Items(f);
        for (std::size_t k = 0; k < items.size() && k < static_cast<std::size_t>(kMaxListItems); ++k)
            popupItems_[at].Add(items[k]);
    }
}

std::size_t RecordEncoder::EncodeRecord(Bytes& out, const CsvLine& line) const {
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
        EncodeField(w, f, FieldOfLine(line, columns_[static_cast<std::size_t>(f)]));
    return out.size() - before;
}

int RecordEncoder::PopupIndex(int f, const std::string& text) const {
    int index = popupItems_[static_cast<std::size_t>(f)].Find(text);
    return index < 0 ? 255 : index;
}

void RecordEncoder::EncodeField(ByteWriter& w, int f, const std::string& text) const {
    auto storeText = [&](std::string_view t, std::size_t limit) {
        if (t.empty()) return w.LE16(0);
        t = t.substr(0, std::min(t.size(), limit - 1));
        w.LE16(static_cast<std::uint32_t>(t.size() + 1));
        w.Raw(ViewOf(t));
        w.U8(0);
    };
    auto storeInt = [&](std::int32_t v, std::size_t tail) {
        w.LE16(static_cast<std::uint32_t>(4 + tail));
        w.LE32(static_cast<std::uint32_t>(v));
        w.Zeros(tail);
    };
    switch (master_.fields[static_cast<std::size_t>(f)].type) {
        case kText:
        case kLongText:
        case kText14:
            if (std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }))
                return storeText(text, kMaxStoredText + 1);
            return storeText(NormalizeLineBreaks(text), kMaxStoredText + 1);
        case kShortText:
        case kComputed:
            return storeText(text, kShortTextSize);
        case kInteger:
        case kUniqueNumber:
        case kInteger10:
            return storeInt(LeadingNumber(text), 0);
        case kIntegerWithTail:
            return storeInt(LeadingNumber(text), 20);
        case kPopup:
            return w.LE16(1), w.U8(static_cast<std::uint32_t>(PopupIndex(f, text)));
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
