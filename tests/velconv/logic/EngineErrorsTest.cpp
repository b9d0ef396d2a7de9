// The engine's errors on the windows' dialogs: a run of the same error (one per damaged
// record, say) is one box and then one that tells how many more came, not a box each.
#include <gtest/gtest.h>

#include "velconv/logic/DialogsEngineUi.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

TEST(EngineErrorsTest, ARunOfTheSameErrorIsToldOnceWithItsCount) {
    ScriptedDialogs dialogs;
    vel::DialogsEngineUi ui(dialogs, [](const std::string&) {});
    for (int record = 1; record <= 65504; ++record)
        ui.ShowEngineError("ERROR:Reading Record: " + std::to_string(record));
    ui.ShowEngineError("ERROR: Writing file!");
    ui.ShowEngineError("ERROR:Reading Record: 7");
    ui.ShowEngineError("ERROR:Reading Record: 8");
    ui.EndRun();
    ui.ShowEngineError("ERROR:Reading Record: 9");
    EXPECT_EQ(dialogs.transcript, (std::vector<std::string>{
                                      "ERROR!: ERROR:Reading Record: 1",
                                      "ERROR!: The same error occurred 65503 more times.",
                                      "ERROR!: ERROR: Writing file!",
                                      "ERROR!: ERROR:Reading Record: 7",
                                      "ERROR!: The same error occurred 1 more time.",
                                      "ERROR!: ERROR:Reading Record: 9",
                                  }));
}

}  // namespace
