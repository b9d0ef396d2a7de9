#pragma once
// The three bookmarks of a text: a line and a column each, -1 while unset.
#include <array>

namespace vel {

struct Bookmarks {
    std::array<int, 3> lines{-1, -1, -1};    // BML1 .. BML3
    std::array<int, 3> columns{-1, -1, -1};  // BMC1 .. BMC3
};

}  // namespace vel
