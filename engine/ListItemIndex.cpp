/*
 * Adds and finds list items in a linear-probing hash table whose slots keep a text, its hash and
 * its item index. Add and Find both go through SlotAt, which stops at the matching slot or at the
 * first empty one. Grow doubles the table as soon as more than half of its slots are held, so a
 * probe always reaches an empty slot.
 */
#include "engine/ListItemIndex.h"

#include <cstdint>

namespace vel {

namespace {

unsigned char Folded(char c) {
    auto byte = static_cast<unsigned char>(c);
    // Only ASCII letters fold; every other byte, those above 127 included, compares as it is.
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// FNV-1a over the folded bytes, in 64 bits also where a size is 32 bits (WebAssembly).
std::size_t FoldedHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ Folded(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

}  // namespace

void ListItemIndex::Add(std::string_view item) {
    const std::size_t hash = FoldedHash(item);
    Slot& slot = slots_[SlotAt(item, hash)];
    if (slot.index < 0) {
        slot = Slot{std::string(item), hash, count_};
        // Only a new distinct text counts toward the load. A duplicate is not stored and keeps the
        // earlier index.
        if (++held_ * 2 > static_cast<int>(slots_.size())) Grow();
    }
    // Every item advances the index, duplicates too, so indexes stay those of the list: after "a",
    // "A", "b", the item "b" has index 2.
    ++count_;
}

int ListItemIndex::Find(std::string_view text) const { return slots_[SlotAt(text, FoldedHash(text))].index; }

// The slot holding the text, or the empty slot where it would go.
std::size_t ListItemIndex::SlotAt(std::string_view text, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    // The mask works because the size is a power of two, and the loop ends because the table is
    // never full.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.index < 0 || (slot.hash == hash && EqualFolded(slot.text, text))) return i;
    }
}

void ListItemIndex::Grow() {
    // Each held slot is moved into the doubled table by its stored hash, so no text is hashed
    // again and every index is kept.
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot& slot : old)
        if (slot.index >= 0) slots_[SlotAt(slot.text, slot.hash)] = std::move(slot);
}

}  // namespace vel
