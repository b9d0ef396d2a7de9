#include "engine/ListItemIndex.h"

namespace vel {

namespace {

unsigned char Folded(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

void ListItemIndex::Add(std::string_view item) {
    if (first_.find(item) == first_.end()) first_.emplace(std::string(item), count_);
    ++count_;
}

int ListItemIndex::Find(std::string_view text) const {
    auto found = first_.find(text);
    return found == first_.end() ? -1 : found->second;
}

// FNV-1a over the folded bytes.
std::size_t ListItemIndex::FoldedHash::operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ Folded(c)) * 1099511628211ull;
    return hash;
}

bool ListItemIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

}  // namespace vel
