#include "ferrovo/logic/main/RunFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/PathNames.h"

namespace vel {

RunFolder::~RunFolder() { RemoveIfEmpty(); }

void RunFolder::RemoveIfEmpty() {
    if (!path_.empty() && ::rmdir(RemoveBackslash(path_).c_str()) == 0) path_.clear();
}

const std::string& RunFolder::Path() {
    if (path_.empty()) {
        std::string pattern = GetTempDir() + "ferrovo-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = AddBackslash(pattern);
    }
    return path_;
}

}  // namespace vel
