#include "platform/FileImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace vel {

int FileImage::Read(const std::string& path) {
    bytes_.Release();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    // The size is a hint only: a pipe, or a file that grows meanwhile, is read to its end.
    if (!error) error = ReadFrom(fd, S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 65536);
    ::close(fd);
    return error;
}

int FileImage::ReadFrom(int fd, std::size_t expected) try {
    // One byte more than expected, so that the end of a file of the size it claims is
    // found without growing the memory.
    bytes_.Reserve(expected + 1);
    for (;;) {
        if (bytes_.Size() == bytes_.Capacity()) bytes_.Reserve(bytes_.Capacity() * 2);
        const std::size_t room = bytes_.Capacity() - bytes_.Size();
        const std::size_t before = bytes_.Size();
        ssize_t n = ::read(fd, bytes_.Extend(room), room);
        bytes_.Shrink(before + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
    }
} catch (const std::bad_alloc&) {
    return ENOMEM;
}

}  // namespace vel
