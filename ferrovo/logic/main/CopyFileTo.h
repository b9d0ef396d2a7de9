#pragma once
// The front-end's file copy: it keeps the source's modification time, replaces the
// target only once the copy is complete, and tells the user itself when it fails.
#include <string>

#include "ui/Messages.h"

namespace vel {

// Copies source to target; a target that is an existing folder receives the file
// under the source's name. False, after an error box, when the copy failed; an
// existing target is then as it was.
bool CopyFileTo(Messages& messages, const std::string& source, const std::string& target);

}  // namespace vel
