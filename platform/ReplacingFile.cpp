#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/CleanupOnSignal.h"
#include "platform/WriteError.h"
#include "platform/WriteFault.h"

namespace vel {

namespace fs = std::filesystem;

namespace {

// Links are followed one step at a time rather than with realpath, so a link whose
// file does not exist yet still names the file to create.
std::string FollowLinks(std::string path, int steps = 40) {
    for (int depth = 0; depth < steps; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string linked(PATH_MAX, '\0');
        ssize_t n = ::readlink(path.c_str(), linked.data(), linked.size());
        if (n <= 0) break;
        linked.resize(static_cast<std::size_t>(n));
        fs::path next(linked);
        path = next.is_absolute() ? next.string() : (fs::path(path).parent_path() / next).string();
    }
    return path;
}

// The working name does not grow with the target's name, so any name the folder
// takes can be written. The process id keeps it apart from other running programs'
// working files, and the counter from this program's other writes.
std::string HiddenNameBeside(const fs::path& target) {
    static std::atomic<unsigned long> counter{0};
    std::string name = ".velmora-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
    return (target.parent_path() / name).string();
}

// A new file beside the target that nobody else has opened; the umask applies to
// its mode, as it would to any file the user creates. The name is in the clean-up
// list before the file exists, so no signal can come between the two.
int CreateHiddenFile(const std::string& target, FileAccess access, std::string& name, int& cleanupSlot) {
    mode_t mode = access == FileAccess::Private ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = HiddenNameBeside(target);
        cleanupSlot = RemoveOnSignal(name);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            RaiseFaultSignal(CurrentWriteFault());
            return fd;
        }
        int error = errno;
        ForgetOnSignal(cleanupSlot);
        cleanupSlot = -1;
        errno = error;
        if (error != EEXIST) return -1;
    }
    return -1;
}

// A name that stands for an open descriptor (/dev/stdout, /dev/fd/1, /proc/self/fd/1)
// is written through that descriptor, whatever it is open on: the caller chose that
// stream, not the file behind it.
bool NamesDescriptor(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        if (path.rfind("/proc/", 0) == 0 || path.rfind("/dev/fd/", 0) == 0) return true;
        std::string next = FollowLinks(path, 1);
        if (next == path) return false;
        path = next;
    }
    return false;
}

bool IsReplaceable(const std::string& path) {
    struct stat st {};
    bool regularOrMissing = ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    return regularOrMissing && !NamesDescriptor(path);
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& target, FileAccess access) {
    Discard();
    error_ = 0;
    written_ = 0;
    access_ = access;
    if (target.empty() || fs::path(target).filename().empty()) {
        error_ = EISDIR;
        return false;
    }
    int fd = -1;
    if (IsReplaceable(target)) {
        target_ = FollowLinks(target);
        fd = CreateHiddenFile(target_, access, temporary_, cleanupSlot_);
        if (fd < 0) temporary_.clear();
    } else {
        target_ = target;
        fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    if (fd >= 0) file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        if (fd >= 0) ::close(fd);
        Discard();
        return false;
    }
    return true;
}

void ReplacingFile::Fail() {
    if (!error_) error_ = errno ? errno : EIO;
}

void ReplacingFile::Fail(int error) {
    errno = error;
    Fail();
}

void ReplacingFile::Write(std::string_view bytes) {
    if (!file_ || error_) return;
    const WriteFault& fault = CurrentWriteFault();
    if (fault.point == WriteFaultPoint::AfterBytes && written_ + bytes.size() > fault.afterBytes) {
        bytes = bytes.substr(0, fault.afterBytes > written_ ? fault.afterBytes - written_ : 0);
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        return Fail(fault.error);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return Fail();
    written_ += bytes.size();
}

bool ReplacingFile::Commit() {
    if (!file_) return false;
    const WriteFault& fault = CurrentWriteFault();
    if (!error_ && fault.point == WriteFaultPoint::Flush) Fail(fault.error);
    if (!error_ && std::fflush(file_) != 0) Fail();
    int fd = ::fileno(file_);
    if (!temporary_.empty() && !error_) {
        struct stat existing {};
        if (access_ == FileAccess::Private) {
            if (::fchmod(fd, 0600) != 0) Fail();
        } else if (::stat(target_.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) {
            Fail();
        }
        if (!error_ && ::fsync(fd) != 0) Fail();
    }
    if (std::fclose(file_) != 0 && !error_) Fail();
    file_ = nullptr;
    if (!temporary_.empty() && !error_) {
        if (fault.point == WriteFaultPoint::Rename) {
            Fail(fault.error);
        } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            Fail();
        }
        if (!error_) temporary_.clear();
    }
    Discard();
    return error_ == 0;
}

void ReplacingFile::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    ForgetOnSignal(cleanupSlot_);
    cleanupSlot_ = -1;
}

bool ReplaceFileContents(const std::string& target, std::string_view bytes, FileAccess access) {
    ReplacingFile file;
    if (!file.Open(target, access)) return false;
    file.Write(bytes);
    bool ok = file.Commit();
    if (!ok) errno = file.Error();
    return ok;
}

std::string ReplacingFile::ErrorText() const { return error_ ? WriteErrorText(error_) : ""; }

}  // namespace vel
