/*
 * Copies a file through CopyFileKeepingDate and turns each kind of failure into an error box that
 * names the source or the destination.
 */
#include "ferrovo/logic/main/CopyFileTo.h"

#include "platform/FileCopy.h"
#include "platform/PathNames.h"

namespace vel {

bool CopyFileTo(Messages& messages, const std::string& source, const std::string& target) {
    // A folder target receives the source's file name, so "/tmp/a.pdb" copied into the folder
    // "Install" lands as that folder's "a.pdb".
    const std::string destination =
        FolderExists(target) ? AddBackslash(target) + FileNamePart(source) : target;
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
