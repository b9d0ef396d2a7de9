/*
 * Open creates a hidden temporary file with a fresh name beside the target, Write appends to it
 * and records any short write, and Commit flushes, closes and renames it over the target. Discard
 * runs from Open, Commit and the destructor. It closes the file and removes any temporary whose
 * name is still kept, so a failed or abandoned replacement leaves only the target.
 */
#include "engine/ReplacingFile.h"

#include <cerrno>
#include <filesystem>
#include <random>

namespace vel {

namespace fs = std::filesystem;

namespace {

// For example, target /d/a.txt on attempt 3 gives /d/.a.txt.<random>-3.part.
std::string TemporaryNameFor(const fs::path& target, unsigned attempt) {
    static std::mt19937 random{std::random_device{}()};
    std::string suffix = std::to_string(random()) + "-" + std::to_string(attempt);
    fs::path name = "." + target.filename().string() + "." + suffix + ".part";
    return (target.parent_path() / name).string();
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& target) {
    Discard();
    target_ = target;
    failed_ = false;
    fs::path path(target);
    if (path.filename().empty()) return false;
    for (unsigned attempt = 0; attempt < 100 && !file_; ++attempt) {
        temporary_ = TemporaryNameFor(path, attempt);
        file_ = std::fopen(temporary_.c_str(), "wbx");  // never opens a file that exists
        // Only a name clash is retried, up to 100 times; any other open failure ends the attempts
        // at once.
        if (!file_ && errno != EEXIST) break;
    }
    if (!file_) temporary_.clear();
    return file_ != nullptr;
}

void ReplacingFile::Write(std::string_view bytes) {
    if (!file_ || failed_) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

bool ReplacingFile::Commit() {
    if (!file_) return false;
    bool ok = !failed_ && std::fflush(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code ec;
    if (ok) {
        // A replaced file keeps its permissions.
        auto status = fs::status(target_, ec);
        if (!ec && fs::exists(status)) fs::permissions(temporary_, status.permissions(), ec);
        ec.clear();
        fs::rename(temporary_, target_, ec);
        ok = !ec;
    }
    // Clearing the name after a successful rename stops Discard from removing the file that now
    // stands at the target.
    if (ok) temporary_.clear();
    Discard();
    return ok;
}

void ReplacingFile::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) {
        std::error_code ec;
        fs::remove(temporary_, ec);
        temporary_.clear();
    }
}

}  // namespace vel
