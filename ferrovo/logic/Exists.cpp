/*
 * True when stat succeeds; stat follows links, so a dangling link reads as absent.
 */
#include "ferrovo/logic/Exists.h"

#include <sys/stat.h>

namespace vel {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace vel
