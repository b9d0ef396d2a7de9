/*
 * Keeps each field's list record in memory with its items already split out, so popup values are
 * looked up without rereading the file. LoadFrom fills every slot from the database's list
 * records, and Set splits one list into items. List and Items answer nothing, or an empty vector,
 * for a missing list or a field number outside the array.
 */
#include "engine/PopupLists.h"

#include "engine/MasterRecord.h"

namespace vel {

void PopupLists::LoadFrom(const DatabaseFile& file, int recordCount) {
    for (int f = 0; f < kFieldCount; ++f) {
        // Field f's list is record f+1, so field 0 reads record 1; a missing record clears that
        // field's slot.
        auto record = file.Record(f + 1, recordCount);
        if (record)
            Set(f, Bytes(record->begin(), record->end()));
        else
            lists_[static_cast<std::size_t>(f)].reset();
    }
}

void PopupLists::Set(int f, Bytes list) {
    Entry entry{std::move(list), {}};
    // A popup byte can name items 0..255; nothing beyond can ever be asked for.
    for (int k = 0; k < 256; ++k) {
        // Items are kept up to and including the empty one that ends the list, so a properly ended
        // list has one entry more than it has items. A list with no end item stops where ListItem
        // gives nothing.
        auto item = ListItem(entry.bytes, k);
        if (!item) break;
        bool end = item->empty();
        entry.items.push_back(std::move(*item));
        if (end) break;
    }
    // at() throws std::out_of_range for a field number outside the array, while List and Items
    // just answer nothing.
    lists_.at(static_cast<std::size_t>(f)) = std::move(entry);
}

std::optional<ByteView> PopupLists::List(int f) const {
    if (f < 0 || f >= kFieldCount || !lists_[static_cast<std::size_t>(f)]) return std::nullopt;
    return ByteView(lists_[static_cast<std::size_t>(f)]->bytes);
}

const std::vector<std::string>& PopupLists::Items(int f) const {
    static const std::vector<std::string> none;
    if (f < 0 || f >= kFieldCount || !lists_[static_cast<std::size_t>(f)]) return none;
    return lists_[static_cast<std::size_t>(f)]->items;
}

}  // namespace vel
