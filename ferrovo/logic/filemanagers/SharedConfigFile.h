#pragma once
// The user's own configuration files of which the entries change a part (Thunar's
// uca.xml, mimeapps.list): read with errors as values, changed only under a lock so
// that two registrations at once both keep their change, never written when the user
// made the file read-only, and a symbolic link left a link (its target is written).
#include <functional>
#include <string>

namespace vel {

// Held while it lives: an exclusive lock for changing the files of one folder. It is a
// lock on the folder itself, so no lock file is left among the user's files.
class ConfigFolderLock {
public:
    explicit ConfigFolderLock(const std::string& file);
    ~ConfigFolderLock();
    ConfigFolderLock(const ConfigFolderLock&) = delete;
    ConfigFolderLock& operator=(const ConfigFolderLock&) = delete;
    // 0 when locked, else the errno that prevented it.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// The file's bytes; exists is false (and 0 returned) when there is none. 0 or the errno.
int ReadConfigFile(const std::string& path, std::string& bytes, bool& exists);

// True when the file exists and nobody may write it: the user made it read-only.
bool IsReadOnlyFile(const std::string& path);

// The file a name stands for once its symbolic links are followed; the name itself
// when it is no link.
std::string FileBehindLinks(const std::string& path);

// The edit of EditConfigFile: gets the bytes ("" and exists false when there is no
// file), changes them and returns 0 to have them written, kLeaveFile to write nothing,
// or an errno to fail.
inline constexpr int kLeaveFile = -1;
using ConfigEdit = std::function<int(std::string& bytes, bool exists)>;

// Reads, edits and writes the file under the folder's lock; an edit that changes
// nothing writes nothing. 0 or the errno: EACCES for a change of a read-only file
// (nothing is written), EISDIR when the name is a folder.
int EditConfigFile(const std::string& path, const ConfigEdit& edit);

}  // namespace vel
