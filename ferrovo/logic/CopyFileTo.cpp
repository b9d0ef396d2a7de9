/*
 * Copies a file to a path or into an existing folder, keeping its date, and turns each kind of
 * copy failure into one error message naming the side that failed; true only when the copy
 * succeeded.
 */
#include "ferrovo/logic/CopyFileTo.h"

#include "platform/FileCopy.h"
#include "platform/PathNames.h"

namespace vel {

namespace {

// Everything after the last '/'; with no '/', npos plus one wraps to 0 and the whole path is kept.
std::string FileNamePart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

bool CopyFileTo(Messages& messages, const std::string& source, const std::string& target) {
    const std::string destination = FolderExists(target) ? AddBackslash(target) + FileNamePart(source) : target;
    switch (CopyFileKeepingDate(source, destination)) {
        case CopyFailure::None:
            return true;
        case CopyFailure::Source:
            messages.ErrorMsg("Unable to copy \"" + source + "\".");
            return false;
        case CopyFailure::Target:
            messages.ErrorMsg("Unable to copy \"" + destination + "\".");
            return false;
        case CopyFailure::Transfer:
            messages.ErrorMsg("Unable to copy " + source + ".");
            return false;
    }
    return false;
}

}  // namespace vel
