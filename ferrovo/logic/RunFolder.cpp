/*
 * A private temporary folder, made on the first call to Path and removed when the object is
 * destroyed, if it is empty by then.
 */
#include "ferrovo/logic/RunFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/PathNames.h"

namespace vel {

RunFolder::~RunFolder() {
    if (!path_.empty()) ::rmdir(RemoveBackslash(path_).c_str());
}

const std::string& RunFolder::Path() {
    if (path_.empty()) {
        std::string pattern = GetTempDir() + "ferrovo-XXXXXX";
        // When mkdtemp fails, path_ stays empty, so the next call tries again.
        if (::mkdtemp(pattern.data())) path_ = AddBackslash(pattern);
    }
    return path_;
}

}  // namespace vel
