/*
 * String helpers that split, join and rename "/"-separated paths, plus checks through stat that
 * follow links to tell a folder, a regular file and any other existing thing apart.
 */
#include "platform/PathNames.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace vel {

namespace fs = std::filesystem;

std::string AddBackslash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

std::string RemoveBackslash(const std::string& path) {
    // The size test keeps "/" whole; "/tmp/" becomes "/tmp".
    if (path.size() > 1 && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

std::string GetTempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    return AddBackslash(folder);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ExistsAsNonFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string NameWithoutExt(const std::string& path) {
    // When there is no "/", npos + 1 wraps to 0 and the whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FolderPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string ChangeExt(const std::string& path, const std::string& ext) {
    std::size_t nameStart = path.find_last_of('/') + 1;
    std::size_t dot = path.find_last_of('.');
    // A dot that lies only in a folder's name is not an extension: "/a.b/file" with ".csv" gives
    // "/a.b/file.csv".
    if (dot == std::string::npos || dot < nameStart) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string ExtOf(const std::string& path) {
    std::string name = FileNamePart(path);
    std::size_t dot = name.find_last_of('.');
    // A name that begins with a dot is all extension: ".bashrc" gives ".bashrc".
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string LongPathName(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return path;
    // weakly_canonical resolves links only in the part of the path that exists and keeps the rest
    // lexically normalised.
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    // If canonicalisation fails, the absolute path is still cleaned of "." and ".." lexically,
    // without resolving links.
    if (ec) return absolute.lexically_normal().string();
    // "/tmp/" and "/tmp" are one folder; its canonical name has no trailing "/".
    return RemoveBackslash(canonical.string());
}

}  // namespace vel
