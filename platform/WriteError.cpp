/*
 * Ignores SIGXFSZ so oversized writes fail with EFBIG, and words each write errno, EFBIG
 * specially.
 */
#include "platform/WriteError.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace vel {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string WriteErrorText(int error) {
    if (error == EFBIG) return "file size limit reached";
    return std::strerror(error);
}

}  // namespace vel
