#pragma once
// The list records of the 30 fields of one database, read once per operation so
// that popup values need not reread the file for every value.
#include <array>
#include <optional>

#include "engine/Bytes.h"
#include "engine/DatabaseFile.h"

namespace vel {

class PopupLists {
public:
    // Copies list records 1..30 of a database already in memory.
    void LoadFrom(const DatabaseFile& file, int recordCount);
    void Set(int f, Bytes list) { lists_.at(static_cast<std::size_t>(f)) = std::move(list); }
    void Clear(int f) { lists_.at(static_cast<std::size_t>(f)).reset(); }

    // Field f's list, or nothing when the database had none for it.
    std::optional<ByteView> List(int f) const;

private:
    std::array<std::optional<Bytes>, 30> lists_;
};

}  // namespace vel
