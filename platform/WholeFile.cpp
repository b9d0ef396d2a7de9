#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vel {

namespace {

template <typename Buffer>
int ReadInto(const std::string& path, Buffer& bytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error;
    }
    // The bytes are read straight into the buffer. The size is a hint only: a pipe or a
    // growing file reads to its end all the same, the buffer growing as it goes.
    std::size_t filled = 0;
    bytes.resize(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            bytes.resize(filled);
            return error;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(filled);
    return 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::string& bytes) { return ReadInto(path, bytes); }

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) { return ReadInto(path, bytes); }

}  // namespace vel
