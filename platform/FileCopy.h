#pragma once
// Copying a file over another without ever leaving a half-written target, through
// the replacing file writer: a replaced target keeps its permission bits, a new one
// gets the usual ones.
#include <string>

namespace vel {

// False when the source cannot be read or the target cannot be written; the
// previous target is then untouched and no temporary file is left.
bool CopyFileReplacing(const std::string& source, const std::string& target);

}  // namespace vel
