#include "platform/FileImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace vel {

namespace {

// While the judge cannot tell the extent yet, the input is read in pieces of this
// size, so that an endless or huge one is judged before much of it is read.
constexpr std::size_t kJudgedPiece = std::size_t{64} * 1024;

}  // namespace

int FileImage::Read(const std::string& path, const ExtentJudge& judge) {
    bytes_.Release();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    // The size is a hint only: a pipe, or a file that grows meanwhile, is read to its end.
    if (!error)
        error = ReadFrom(fd, S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 65536, judge);
    ::close(fd);
    return error;
}

int FileImage::ReadFrom(int fd, std::size_t expected, const ExtentJudge& judge) try {
    std::optional<ReadExtent> extent;
    // One byte more than expected, so that the end of a file of the size it claims is
    // found without growing the memory.
    bytes_.Reserve((judge ? std::min(expected, kJudgedPiece) : expected) + 1);
    for (;;) {
        if (judge && !extent) {
            extent = judge(bytes_.Bytes());
            if (extent)
                bytes_.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, extent->bytes)) +
                               1);
        }
        // One byte past the extent is read to tell whether there is more.
        if (extent && bytes_.Size() > extent->bytes) {
            if (extent->refuseMore) return EFBIG;
            bytes_.Shrink(static_cast<std::size_t>(extent->bytes));
            return 0;
        }
        if (bytes_.Size() == bytes_.Capacity()) bytes_.Reserve(bytes_.Capacity() * 2);
        std::size_t room = bytes_.Capacity() - bytes_.Size();
        if (judge && !extent) room = std::min(room, kJudgedPiece);
        if (extent)
            room = static_cast<std::size_t>(std::min<std::uint64_t>(room, extent->bytes + 1 - bytes_.Size()));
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
