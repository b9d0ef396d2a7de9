#pragma once
// A popup field's list while the builder reads the data lines, and the index each
// line's value gets in it. The list starts with the existing items (at most 30, each
// cut to 79 characters); the column's values that are not yet items, ignoring case,
// follow in order of first appearance, cut to 79 characters, while the list holds
// fewer than 29 items and no line has had fewer fields than the column number.
//
// A value's index is known when its line is read: the list only grows at its end and
// a lookup finds the first equal item, so an item keeps its index. A value cut for the
// list never equals its cut item and finds none. The one exception is the empty value,
// which finds the empty item that ends the finished list: its index is the final item
// count (none from 30 items on), so while the list may still grow it is pending.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bytes.h"
#include "engine/ListItemIndex.h"

namespace vel {

struct CsvLine;

class PopupTable {
public:
    static constexpr int kNone = -1;        // stored as 255
    static constexpr int kPendingEnd = -2;  // the end item of a list still growing

    PopupTable() = default;  // an empty finished list
    PopupTable(int column, std::optional<ByteView> existing);
    // A finished list for lookups only: the items as ListItem gives them, its empty end
    // item included where the list has one.
    static PopupTable Finished(int column, const std::vector<std::string>& items);

    bool Open() const { return open_; }
    // Takes the line's value into the list while it is open; returns its index, kNone
    // or kPendingEnd.
    int Take(const CsvLine& line);
    // No more values: the end item takes its place.
    void Close();
    int Find(std::string_view text) const { return known_.Find(text); }

    // Every item followed by a NUL, then three NUL bytes.
    Bytes ListRecord() const;

private:
    void AddItem(std::string_view item);

    int column_ = 0;
    bool open_ = false;
    std::vector<std::string> items_;
    ListItemIndex known_;
};

}  // namespace vel
