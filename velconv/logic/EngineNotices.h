#pragma once
// What an engine operation had to tell, shown on the windows' dialogs in the order it
// came: an error in the box "ERROR!", any other message under its own caption, each
// with a warning icon and OK. A run of the same error (the same text but for its
// numbers, as one per damaged record) is shown once, and then how many more times it
// came.
#include <vector>

#include "engine/EngineNotice.h"
#include "ui/Dialogs.h"

namespace vel {

void ShowNotices(Dialogs& dialogs, const std::vector<EngineNotice>& notices);

}  // namespace vel
