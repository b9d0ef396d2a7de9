#include "engine/PopupLists.h"

namespace vel {

void PopupLists::LoadFrom(const DatabaseFile& file, int recordCount) {
    for (int f = 0; f < 30; ++f) {
        auto record = file.Record(f + 1, recordCount);
        if (record)
            lists_[static_cast<std::size_t>(f)] = Bytes(record->begin(), record->end());
        else
            lists_[static_cast<std::size_t>(f)].reset();
    }
}

std::optional<ByteView> PopupLists::List(int f) const {
    if (f < 0 || f >= 30 || !lists_[static_cast<std::size_t>(f)]) return std::nullopt;
    return ByteView(*lists_[static_cast<std::size_t>(f)]);
}

}  // namespace vel
