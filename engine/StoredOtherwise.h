#pragma once
// Values of a build that a record cannot hold as their text says, and the one warning
// of each kind: where the first such value stood, its field, what was stored instead
// and how many of the input's values were stored so.
//
// An empty date is no such value: a database holds "no date" as day number 0. A time
// field has no empty value (it always holds hours and minutes), so an empty time is
// stored as midnight and told; so is a text that names no time of day. The first day
// a database can tell from "no date" is 2 January 1904: an earlier date (1 January
// 1904 too) is stored as NO DATE and told.
#include <array>
#include <cstddef>
#include <string>

#include "engine/Engine.h"

namespace vel {

enum class StoredOtherwise { EmptyTime, NoTimeOfDay, EarlyDate };
inline constexpr std::size_t kStoredOtherwiseKinds = 3;

// The values of one kind: how many, and the field and place of the first.
struct OtherwiseStored {
    int values = 0;
    int firstField = -1;
    std::size_t firstPlace = 0;  // the input's line or row, as the build counts them
};

class StoredOtherwiseValues {
public:
    void Take(StoredOtherwise kind, int field, std::size_t place) {
        OtherwiseStored& k = kinds_[static_cast<std::size_t>(kind)];
        if (k.values++ == 0) {
            k.firstField = field;
            k.firstPlace = place;
        }
    }
    const OtherwiseStored& Of(StoredOtherwise kind) const { return kinds_[static_cast<std::size_t>(kind)]; }

private:
    std::array<OtherwiseStored, kStoredOtherwiseKinds> kinds_{};
};

// One warning for each kind that has values, in the engine's date and time formats.
// `placeWord`: "line" or "row".
void WarnStoredOtherwise(Engine& engine, const std::string& input, const std::string& placeWord,
                         const StoredOtherwiseValues& values);

}  // namespace vel
