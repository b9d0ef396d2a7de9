#pragma once
// velconv's exit status: how the run's operation ended.
#include "velconv/logic/Outcome.h"

namespace vel {

enum ExitStatus { kExitSuccess = 0, kExitFailure = 1, kExitCancelled = 2, kExitUsage = 2 };

// 0 succeeded, 1 failed, 2 cancelled.
int ExitStatusOf(Outcome outcome);

}  // namespace vel
