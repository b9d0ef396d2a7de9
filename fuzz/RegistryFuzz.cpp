// A registry file from outside. What the parser makes of it is written and read back,
// and must then stay as it is: a value that changes on every save would be corrupted
// a little more each time.
#include <cstdint>
#include <string_view>

#include "platform/RegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string once = vel::FormatRegFile(vel::ParseRegFile(bytes));
    std::string twice = vel::FormatRegFile(vel::ParseRegFile(once));
    if (once != twice) __builtin_trap();
    return 0;
}
