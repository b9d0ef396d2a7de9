/*
 * Makes the folder on first use with mkdtemp and registers each name it hands out for removal on a
 * signal, keeping the slots so that Forget can release them. The destructor tries RemoveIfEmpty,
 * then releases every slot.
 */
#include "ferrovo/logic/main/RunFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/CleanupOnSignal.h"
#include "platform/PathNames.h"

namespace vel {

RunFolder::~RunFolder() {
    RemoveIfEmpty();
    Forget();
}

void RunFolder::Forget() {
    for (const auto& [name, slot] : signalSlots_) ForgetOnSignal(slot);
    signalSlots_.clear();
}

void RunFolder::RemoveIfEmpty() {
    // rmdir fails on a folder that still holds a file, so such a folder keeps its path and its
    // signal registrations.
    if (path_.empty() || ::rmdir(RemoveBackslash(path_).c_str()) != 0) return;
    path_.clear();
    Forget();
}

const std::string& RunFolder::Path() {
    if (path_.empty()) {
        std::string pattern = GetTempDir() + "ferrovo-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            path_ = AddBackslash(pattern);
            signalSlots_[pattern] = RemoveOnSignal(pattern);
        }
    }
    return path_;
}

std::string RunFolder::File(const std::string& name) {
    if (Path().empty()) return {};
    std::string file = path_ + name;
    if (!signalSlots_.contains(file)) signalSlots_[file] = RemoveOnSignal(file);
    return file;
}

}  // namespace vel
