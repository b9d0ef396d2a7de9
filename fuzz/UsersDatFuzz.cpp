// users.dat from outside: the HotSync user list.
#include <cstdint>
#include <string_view>

#include "hotsync/UserList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vel::UserList list = vel::ReadUserList(bytes, "Smith J");
    if (!list.users.empty() &&
        (list.currentUser < 0 || list.currentUser >= static_cast<int>(list.users.size())))
        __builtin_trap();  // the current user is always one of the list
    return 0;
}
