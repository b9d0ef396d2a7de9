#pragma once
// The items of a popup list found by their text, ignoring the case of ASCII letters as
// every list lookup does: the index of the first item with that text in one step, for
// the builder, which looks up every popup value of every line. Lookups hash and compare
// the text as it stands, folding case on the way, so they copy nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vel {

class ListItemIndex {
public:
    // The item at the next index; one equal to an earlier item ignoring case keeps the
    // earlier index as the one found.
    void Add(std::string_view item);

    // Index of the first item equal to the text ignoring case, or -1.
    int Find(std::string_view text) const;

private:
    struct FoldedHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::unordered_map<std::string, int, FoldedHash, FoldedEqual> first_;
    int count_ = 0;
};

}  // namespace vel
