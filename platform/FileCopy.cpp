#include "platform/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ReplacingFile.h"

namespace vel {

namespace {

class SourceFile {
public:
    explicit SourceFile(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~SourceFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    bool IsRegular() const {
        struct stat st {};
        return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    }

    // Copies everything that is left into `to`; false when reading failed.
    bool CopyInto(ReplacingFile& to) {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;
            to.Write(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
};

}  // namespace

bool CopyFileReplacing(const std::string& source, const std::string& target) {
    SourceFile from(source);
    if (!from.IsRegular()) return false;
    ReplacingFile to;
    if (!to.Open(target)) return false;
    return from.CopyInto(to) && to.Commit();
}

}  // namespace vel
