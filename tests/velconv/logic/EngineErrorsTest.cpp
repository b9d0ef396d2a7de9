// The engine's errors on the windows' dialogs: a run of the same error (one per damaged
// record, say) is one box and then one that tells how many more came, not a box each.
#include <gtest/gtest.h>

#include "velconv/logic/EngineNotices.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

vel::EngineNotice Error(const std::string& text) { return {vel::NoticeKind::Error, text, "ERROR!"}; }

TEST(EngineErrorsTest, ARunOfTheSameErrorIsToldOnceWithItsCount) {
    ScriptedDialogs dialogs;
    std::vector<vel::EngineNotice> run;
    for (int record = 1; record <= 65504; ++record)
        run.push_back(Error("ERROR:Reading Record: " + std::to_string(record)));
    run.push_back(Error("ERROR: Writing file!"));
    run.push_back(Error("ERROR:Reading Record: 7"));
    run.push_back(Error("ERROR:Reading Record: 8"));
    vel::ShowNotices(dialogs, run);
    vel::ShowNotices(dialogs, {Error("ERROR:Reading Record: 9")});
    EXPECT_EQ(dialogs.transcript, (std::vector<std::string>{
                                      "ERROR!: ERROR:Reading Record: 1",
                                      "ERROR!: The same error occurred 65503 more times.",
                                      "ERROR!: ERROR: Writing file!",
                                      "ERROR!: ERROR:Reading Record: 7",
                                      "ERROR!: The same error occurred 1 more time.",
                                      "ERROR!: ERROR:Reading Record: 9",
                                  }));
}

// A message under its own caption is shown where it came; it does not end a run of
// errors around it.
TEST(EngineErrorsTest, MessagesKeepTheirPlaceAmongTheErrors) {
    ScriptedDialogs dialogs;
    vel::ShowNotices(dialogs, {Error("ERROR:Reading Record: 7"),
                               {vel::NoticeKind::Message, "Password Incorrect!", "ACCESS DENIED"},
                               Error("ERROR:Reading Record: 8")});
    EXPECT_EQ(dialogs.transcript, (std::vector<std::string>{"ERROR!: ERROR:Reading Record: 7",
                                                            "ACCESS DENIED: Password Incorrect!",
                                                            "ERROR!: The same error occurred 1 more time."}));
}

}  // namespace
