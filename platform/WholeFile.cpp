/*
 * Reads whole files, open descriptors or a first line into memory with POSIX calls, returning
 * errno values instead of throwing. Folders are refused after fstat, and data is read into a
 * growing buffer until end of file or until it passes the limit.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace vel {

namespace {

// Reads from the descriptor to its end. The size is a hint only: a pipe or a growing
// file reads to its end all the same, the buffer growing as it goes, but never more
// than one byte past the limit.
template <typename Buffer>
int ReadFrom(int fd, const struct stat& st, Buffer& bytes, std::uint64_t limit) {
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > limit) return EFBIG;
    // One byte beyond the limit is enough to notice the input passing it; kNoReadLimit is left as
    // it is, since adding one would wrap to 0.
    const std::uint64_t most = limit == kNoReadLimit ? limit : limit + 1;
    std::size_t filled = 0;
    // A regular file gets its size plus one, so the end is seen without growing: a 100-byte file
    // fills 100 of 101 bytes, then read returns 0.
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(
        S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) + 1 : 65536, most)));
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() * 2, most)));
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) filled += static_cast<std::size_t>(n);
        if (filled > limit) {
            // What was read is dropped, so EFBIG leaves bytes empty.
            bytes.clear();
            return EFBIG;
        }
        if (n <= 0) {
            // End of file and an error both trim the buffer to what was read, so an error keeps
            // the bytes before it.
            bytes.resize(filled);
            return n < 0 ? errno : 0;
        }
    }
}

template <typename Buffer>
int ReadDescriptor(int fd, Buffer& bytes, std::uint64_t limit) {
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return ReadFrom(fd, st, bytes, limit);
}

template <typename Buffer>
int ReadInto(const std::string& path, Buffer& bytes, std::uint64_t limit) {
    bytes.clear();
    // O_CLOEXEC keeps the descriptor from passing to programs started by exec.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ReadDescriptor(fd, bytes, limit);
    ::close(fd);
    return error;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t limit) {
    return ReadInto(path, bytes, limit);
}

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::uint64_t limit) {
    return ReadInto(path, bytes, limit);
}

int ReadWholeDescriptor(int fd, std::string& bytes, std::uint64_t limit) {
    return ReadDescriptor(fd, bytes, limit);
}

int ReadFirstLine(const std::string& path, std::string& line, std::size_t most) {
    line.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    char piece[4096];
    while (error == 0) {
        // Each read asks for at most the bytes still allowed plus one, so no more than most + 1
        // bytes are read in all: with most = 10, an 11-byte start without LF gives EFBIG, while a
        // 10-byte file without LF is returned whole.
        ssize_t n = ::read(fd, piece, std::min(sizeof piece, most + 1 - line.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        const std::string_view text(piece, static_cast<std::size_t>(n));
        if (auto end = text.find('\n'); end != std::string_view::npos) {
            line.append(text.substr(0, end));
            break;
        }
        line.append(text);
        if (line.size() > most) error = EFBIG;
    }
    ::close(fd);
    if (error) line.clear();
    return error;
}

std::string ReadErrorText(int error) {
    if (error == EFBIG) return "larger than any file of its kind can be";
    return std::strerror(error);
}

}  // namespace vel
