#pragma once
// The one way the programs write a file that may replace a user's file.
//
// A regular file (or a name that does not exist yet) is written to a hidden new file
// in the same folder, flushed to disk and renamed over the target only on Commit; if
// the object goes without a successful Commit, the new file is removed and the
// target is exactly as it was. A symbolic link is followed to the file it names, so
// the link stays a link and its target is replaced. Anything that is not a regular
// file (a device, a pipe), and a name that stands for an open descriptor
// (/dev/stdout), is written straight into, as there is nothing to replace. The working
// file's name is short and does not depend on the target's, so the longest name a folder
// takes can be written. A replaced file keeps its permission bits; a new file gets the usual
// ones (0666 less the umask), or 0600 when it is private. A run ended by SIGINT,
// SIGTERM, SIGHUP or SIGXFSZ leaves no working file behind.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vel {

enum class FileAccess { Usual, Private };

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Prepares the write; false when the target's folder takes no new file (or a
    // device cannot be opened). Error() then tells why.
    bool Open(const std::string& target, FileAccess access = FileAccess::Usual);

    void Write(std::string_view bytes);
    void Write(const void* data, std::size_t size) {
        Write(std::string_view(static_cast<const char*>(data), size));
    }

    // Flushes, syncs and renames into place; false when any write, the sync or the
    // rename failed.
    bool Commit();

    // The errno of the first failure, 0 when there was none, and the words for it
    // ("No space left on device"; WriteError.h).
    int Error() const { return error_; }
    std::string ErrorText() const;

private:
    void Fail();
    void Fail(int error);
    void Discard();

    std::string target_;     // the file that is replaced, links followed
    std::string temporary_;  // empty when writing straight into the target
    FileAccess access_ = FileAccess::Usual;
    std::FILE* file_ = nullptr;
    int error_ = 0;
    std::size_t written_ = 0;
    int cleanupSlot_ = -1;  // the working file's place in the list removed on a signal
};

// Replaces the target with the bytes in one go; false (and errno set) on failure.
bool ReplaceFileContents(const std::string& target, std::string_view bytes,
                         FileAccess access = FileAccess::Usual);

}  // namespace vel
