/*
 * Builds a popup field's item list from CSV values and gives each value its index. items_ holds
 * the stored items in order, and known_ indexes them. known_ gains the empty end item only when
 * Close runs, so Take and Find find the empty value only once the list is closed. Take closes the
 * list once it reaches kOpenBelow items or a line has fewer fields than the column.
 */
#include "engine/PopupTable.h"

#include "engine/CsvReader.h"
#include "engine/MasterRecord.h"

namespace vel {

namespace {

constexpr std::size_t kOpenBelow = kMaxListItems - 1;  // values are added up to 29 items

}  // namespace

PopupTable::PopupTable(int column, std::optional<ByteView> existing) : column_(column), open_(true) {
    for (int k = 0; existing && k < kMaxListItems; ++k) {
        auto item = ListItem(*existing, k);
        if (!item || item->empty()) break;
        AddItem(*item);
    }
    // An existing list already at kOpenBelow items takes no new values.
    if (items_.size() >= kOpenBelow) Close();
}

PopupTable PopupTable::Finished(int column, const std::vector<std::string>& items) {
    PopupTable table;
    table.column_ = column;
    for (std::size_t k = 0; k < items.size() && k < static_cast<std::size_t>(kMaxListItems); ++k)
        table.known_.Add(items[k]);
    return table;
}

int PopupTable::Take(const CsvLine& line) {
    // A short line closes the list before the lookup, so its value can already find the end item.
    if (open_ && line.fieldCount < column_) Close();
    const std::string_view text = FieldOfLine(line, column_);
    int index = known_.Find(text);
    if (index >= 0 || !open_) return index;
    if (text.empty()) return kPendingEnd;
    AddItem(text);
    // The cut item is added but the value gets kNone, because the full value never equals its cut
    // form.
    index = text.size() > kListItemLength ? kNone : static_cast<int>(items_.size()) - 1;
    if (items_.size() >= kOpenBelow) Close();
    return index;
}

// The finished list's end item is found like any item, within the 30 a lookup walks.
void PopupTable::Close() {
    if (!open_) return;
    open_ = false;
    // With a full list there is no end item, so an empty value finds nothing and is stored as
    // none.
    if (items_.size() < static_cast<std::size_t>(kMaxListItems)) known_.Add("");
}

Bytes PopupTable::ListRecord() const {
    Bytes list;
    for (const auto& item : items_) {
        list.insert(list.end(), item.begin(), item.end());
        list.push_back(0);
    }
    list.insert(list.end(), 3, 0);
    return list;
}

void PopupTable::AddItem(std::string_view item) {
    items_.emplace_back(item.substr(0, kListItemLength));
    known_.Add(items_.back());
}

}  // namespace vel
