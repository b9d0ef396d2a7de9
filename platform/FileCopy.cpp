/*
 * Copies a regular file through ReplacingFile, so the target is replaced only when Commit runs.
 * SourceFile opens the source and reads its status once, and that one status serves both for the
 * regular-file check and for the modification time handed to the target afterwards. Copy reports
 * the step it stopped at; CopyFileKeepingDate sets the time only after a copy has succeeded.
 */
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
    explicit SourceFile(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
        // If fstat fails, the status is zeroed, so IsRegular is false and Copy answers Source.
        if (fd_ >= 0 && ::fstat(fd_, &stat_) != 0) stat_ = {};
    }
    ~SourceFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    bool IsRegular() const { return fd_ >= 0 && S_ISREG(stat_.st_mode); }
    const struct timespec& Modified() const { return stat_.st_mtim; }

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
    struct stat stat_ {};
};

CopyFailure Copy(SourceFile& from, const std::string& target) {
    if (!from.IsRegular()) return CopyFailure::Source;
    ReplacingFile to;
    if (!to.Open(target)) return CopyFailure::Target;
    // Because of the short-circuit, Commit runs only after the whole source has been read.
    return from.CopyInto(to) && to.Commit() ? CopyFailure::None : CopyFailure::Transfer;
}

void SetModified(const std::string& file, const struct timespec& modified) {
    struct stat st {};
    // stat follows links, so a link to a regular file still gets the time.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // UTIME_OMIT leaves the access time unchanged; the second entry sets the modification time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, modified};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

}  // namespace

bool CopyFileReplacing(const std::string& source, const std::string& target) {
    SourceFile from(source);
    return Copy(from, target) == CopyFailure::None;
}

CopyFailure CopyFileKeepingDate(const std::string& source, const std::string& target) {
    SourceFile from(source);
    CopyFailure failure = Copy(from, target);
    if (failure == CopyFailure::None) SetModified(target, from.Modified());
    return failure;
}

}  // namespace vel
