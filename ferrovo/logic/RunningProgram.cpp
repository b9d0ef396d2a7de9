/*
 * Resolves the running executable's path through /proc/self/exe, giving empty text on any error.
 */
#include "ferrovo/logic/RunningProgram.h"

#include <filesystem>

namespace vel {

std::string RunningProgramPath() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace vel
