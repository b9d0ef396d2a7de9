/*
 * Reads and rewrites configuration files while holding an exclusive flock on the file's folder.
 * EditConfigFile takes the lock and reads the file, treating a missing file as empty bytes. It
 * lets the edit change those bytes and writes them back only when they changed. The lock lasts
 * until the ConfigFolderLock's destructor closes the descriptor.
 */
#include "ferrovo/logic/filemanagers/SharedConfigFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace vel {

namespace fs = std::filesystem;

ConfigFolderLock::ConfigFolderLock(const std::string& file) {
    std::string folder = fs::path(file).parent_path().string();
    // A bare file name has an empty parent, so the current folder is locked.
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    int r;
    // Waits for the lock and retries when interrupted. Any other failure is kept in error_, and
    // the open descriptor is still closed by the destructor.
    do r = ::flock(fd_, LOCK_EX);
    while (r < 0 && errno == EINTR);
    if (r < 0) error_ = errno;
}

ConfigFolderLock::~ConfigFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

int ReadConfigFile(const std::string& path, std::string& bytes, bool& exists) {
    int error = ReadWholeFile(path, bytes);
    // Only ENOENT counts as missing. Any other error leaves exists true and is returned.
    exists = error != ENOENT;
    if (error == ENOENT) {
        bytes.clear();
        return 0;
    }
    return error;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    // Read-only means no write bit at all, for example mode 0444. A failed stat counts as
    // writable.
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

// One step at a time, so a link whose file does not exist yet still names it.
std::string FileBehindLinks(const std::string& path) {
    std::string name = path;
    // Stops after 40 links, so a loop of links ends. A relative target is resolved against the
    // link's own folder.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string linked(PATH_MAX, '\0');
        ssize_t n = ::readlink(name.c_str(), linked.data(), linked.size());
        if (n <= 0) break;
        linked.resize(static_cast<std::size_t>(n));
        fs::path next(linked);
        name = next.is_absolute() ? next.string() : (fs::path(name).parent_path() / next).string();
    }
    return name;
}

int EditConfigFile(const std::string& path, const ConfigEdit& edit) {
    ConfigFolderLock lock(path);
    std::string bytes;
    bool exists = false;
    // No folder, so no file: an edit that would write has nowhere to.
    if (lock.Error() == ENOENT) return edit(bytes, exists) == kLeaveFile ? 0 : ENOENT;
    if (lock.Error()) return lock.Error();
    if (int error = ReadConfigFile(path, bytes, exists)) return error;
    std::string before = bytes;
    int result = edit(bytes, exists);
    // An existing file left unchanged is not rewritten. A missing file is written whenever the
    // edit returns 0, even with empty bytes.
    if (result == kLeaveFile || (result == 0 && exists && bytes == before)) return 0;
    if (result != 0) return result;
    if (exists && IsReadOnlyFile(path)) return EACCES;
    if (!ReplaceFileContents(path, bytes)) return errno ? errno : EIO;
    return 0;
}

}  // namespace vel
