#pragma once
// A file that replaces a user's file only when it is complete: everything is written
// to a new file beside the target, which is renamed over the target on Commit. When
// the object goes without a successful Commit, the new file is removed and the target
// is left exactly as it was.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Bytes.h"

namespace vel {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new file in the target's folder; false when that is impossible.
    bool Open(const std::string& target);

    void Write(std::string_view bytes);
    void Write(ByteView bytes) { Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())); }

    // Flushes, closes and renames into place; false when any write or the rename failed.
    bool Commit();

private:
    void Discard();

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace vel
