#pragma once
// The items of a popup list found by their text, ignoring the case of ASCII letters as
// every list lookup does: the index of the first item with that text in one step, for
// the builder, which looks up every popup value of every line.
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
    static std::string Folded(std::string_view text);

    std::unordered_map<std::string, int> first_;
    int count_ = 0;
};

}  // namespace vel
