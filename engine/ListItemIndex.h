#pragma once
// The items of a popup list found by their text, ignoring the case of ASCII letters as
// every list lookup does: the index of the first item with that text in one step, for
// the builder, which looks up every popup value of every line. A small open-addressing
// table: lookups hash and compare the text as it stands, folding case on the way, so
// they copy nothing, and a list's few items need no nodes of their own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

class ListItemIndex {
public:
    // The item at the next index; one equal to an earlier item ignoring case keeps the
    // earlier index as the one found.
    void Add(std::string_view item);

    // Index of the first item equal to the text ignoring case, or -1.
    int Find(std::string_view text) const;

private:
    struct Slot {
        std::string text;
        std::size_t hash = 0;
        int index = -1;  // -1: empty
    };

    std::size_t SlotAt(std::string_view text, std::size_t hash) const;
    void Grow();

    std::vector<Slot> slots_ = std::vector<Slot>(16);  // a power of two, at most half full
    int count_ = 0;
    int held_ = 0;  // distinct texts in the table
};

}  // namespace vel
