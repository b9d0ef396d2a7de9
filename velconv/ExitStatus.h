#pragma once
// velconv's exit status: the outcome that the status line shows at the end of a run.
#include <string>

namespace vel {

enum ExitStatus { kExitSuccess = 0, kExitFailure = 1, kExitCancelled = 2, kExitUsage = 2 };

// 0 for "Conversion Successful!" (or a database read for viewing), 2 for a
// cancelled operation, 1 for anything else, errors included.
int ExitStatusFor(const std::string& status);

}  // namespace vel
