/*
 * Creates a uniquely named temporary folder with mkdtemp under the temporary root, keeping its
 * path or the errno of the failure, and removes the whole tree when the object is destroyed.
 */
#include "exports/WorkFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace vel {

std::string TemporaryRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. Trailing slashes are trimmed but "/" itself is
    // kept, so "/var/tmp//" becomes "/var/tmp".
    std::string root = tmp && *tmp ? tmp : "/tmp";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

WorkFolder::WorkFolder(const std::string& prefix) {
    std::string pattern = TemporaryRoot() + "/" + prefix + "XXXXXX";
    // mkdtemp replaces the six Xs in place, so on success pattern holds the created path.
    if (::mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        error_ = errno;
    }
}

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // Errors go into ec and are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace vel
