#include "engine/ListItemIndex.h"

namespace vel {

void ListItemIndex::Add(std::string_view item) { first_.emplace(Folded(item), count_++); }

int ListItemIndex::Find(std::string_view text) const {
    auto found = first_.find(Folded(text));
    return found == first_.end() ? -1 : found->second;
}

std::string ListItemIndex::Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

}  // namespace vel
