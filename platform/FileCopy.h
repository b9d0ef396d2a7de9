#pragma once
// Copying a file over another without ever leaving a half-written target, through
// the replacing file writer: a replaced target keeps its permission bits, a new one
// gets the usual ones.
#include <string>

namespace vel {

// False when the source cannot be read or the target cannot be written; the
// previous target is then untouched and no temporary file is left.
bool CopyFileReplacing(const std::string& source, const std::string& target);

// Where a copy stopped.
enum class CopyFailure {
    None,
    Source,    // the source could not be opened (missing, a folder, not readable)
    Target,    // no target could be made in its folder
    Transfer,  // reading the source or writing the target failed part of the way
};

// The copy above that also gives the target the source's modification time. The
// time is set once the copy is in place; a target that is not a regular file (a
// device, a pipe) keeps its own.
CopyFailure CopyFileKeepingDate(const std::string& source, const std::string& target);

}  // namespace vel
