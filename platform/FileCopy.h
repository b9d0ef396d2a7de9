#pragma once
// Copying a file over another without ever leaving a half-written target: the
// copy goes to a hidden temporary file in the target's folder and is renamed over
// the target only when complete. The copy gets the source's permission bits.
#include <string>

namespace vel {

// False when the source cannot be read or the target cannot be written; the
// previous target is then untouched and no temporary file is left.
bool CopyFileReplacing(const std::string& source, const std::string& target);

}  // namespace vel
