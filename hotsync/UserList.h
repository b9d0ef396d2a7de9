#pragma once
// The HotSync desktop software's user list, users.dat. Little-endian.
//
//   offset 0   1 byte    number of entries N
//   offset 1   12 bytes  not read
//   offset 13            the first entry; each entry, from its start:
//     0        2 bytes   user identifier (the field is 4 bytes wide; the high half is not read)
//     4        1 byte    name length L1, then L1 bytes of name
//     5+L1     1 byte    folder length L2, then L2 bytes of folder name
//     6+L1+L2  1 byte    not used
//     7+L1+L2            entries before the last: data of no interest up to the
//                        end-of-entry marker 01 80; the next entry starts after it.
//                        A 01 is always taken with the byte after it, so 01 01 80
//                        does not end the entry at its second byte.
//
// Names and folder names are 8-bit text; the directory keeps at most 31 bytes of
// each. Every read is checked against the bytes actually there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct TUserEntry {
    std::uint16_t id = 0;
    std::string name;    // at most 31 characters
    std::string folder;  // at most 31 characters, below the desktop path
};

struct UserList {
    std::vector<TUserEntry> users;
    // The last entry whose whole name equals the last HotSync user's name; 0 when none.
    int currentUser = 0;
    // Empty when the list was read; else what is wrong, and users is empty.
    std::string error;
};

UserList ReadUserList(std::string_view bytes, std::string_view lastUserName);

}  // namespace vel
