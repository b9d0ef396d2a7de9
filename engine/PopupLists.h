#pragma once
// The list records of the 30 fields of one database, read once per operation so
// that popup values need not reread the file for every value. Each list's items are
// split out once too, since every popup value looks one up.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "engine/DatabaseFile.h"

namespace vel {

class PopupLists {
public:
    // Copies list records 1..30 of a database already in memory.
    void LoadFrom(const DatabaseFile& file, int recordCount);
    void Set(int f, Bytes list);

    // Field f's list, or nothing when the database had none for it.
    std::optional<ByteView> List(int f) const;

    // Field f's items as ListItem gives them: the items, then the empty item that
    // ends the list (when the list has one).
    const std::vector<std::string>& Items(int f) const;

private:
    struct Entry {
        Bytes bytes;
        std::vector<std::string> items;
    };
    std::array<std::optional<Entry>, 30> lists_;
};

}  // namespace vel
