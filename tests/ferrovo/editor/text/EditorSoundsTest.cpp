// The editor's boxes are announced by sound as the program's message routines say.
#include "ferrovo/editor/text/EditorFixture.h"

using namespace vel;

namespace {

// Shows one box of each kind, in the order error, information, yes/no question and yes/no/cancel
// question, so each test can compare the recorded beeps index by index.
void ShowOneOfEach(EditorDialogs& dialogs) {
    ErrorMsg(dialogs, "e");
    InfoMsg(dialogs, "i");
    AskYesNo(dialogs, "q");
    AskYesNoCancel(dialogs, "q3");
}

TEST(EditorSounds, OwnRoutinesAnnounceErrorsAndQuestions) {
    ScriptedEditorDialogs dialogs;
    ShowOneOfEach(dialogs);
    // The editor's own routines beep for the error and for both questions, but not for the
    // information box.
    EXPECT_EQ(dialogs.beeps, (std::vector<bool>{true, false, true, true}));
}

TEST(EditorSounds, SharedRoutinesDecideWithTheProgramsFlags) {
    ScriptedEditorDialogs dialogs;
    Messages program(dialogs);
    program.BeepOnError = false;
    program.BeepOnInfo = true;
    program.BeepOnQuestion = false;
    // Once the program's routines are shared, its three flags decide instead. They are set here to
    // the opposite of the own routines' pattern, so the expected beeps flip, and the captions
    // below come from that shared path.
    dialogs.ShareMessages(program);
    ShowOneOfEach(dialogs);
    EXPECT_EQ(dialogs.beeps, (std::vector<bool>{false, true, false, false}));
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].caption, "Error");
    EXPECT_EQ(dialogs.shown[2].caption, "Confirm");
}

}  // namespace
