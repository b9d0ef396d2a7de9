#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vel {

namespace {

// Reads from the descriptor to its end. The size is a hint only: a pipe or a growing
// file reads to its end all the same, the buffer growing as it goes.
template <typename Buffer>
int ReadFrom(int fd, const struct stat& st, Buffer& bytes) {
    std::size_t filled = 0;
    bytes.resize(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            bytes.resize(filled);
            return n < 0 ? errno : 0;
        }
        filled += static_cast<std::size_t>(n);
    }
}

template <typename Buffer>
int ReadDescriptor(int fd, Buffer& bytes) {
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return ReadFrom(fd, st, bytes);
}

template <typename Buffer>
int ReadInto(const std::string& path, Buffer& bytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ReadDescriptor(fd, bytes);
    ::close(fd);
    return error;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::string& bytes) { return ReadInto(path, bytes); }

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) { return ReadInto(path, bytes); }

int ReadWholeDescriptor(int fd, std::string& bytes) { return ReadDescriptor(fd, bytes); }

}  // namespace vel
