// The console's dialogs without a terminal to ask on.
#include <gtest/gtest.h>

#include <sstream>

#include "ui/ConsoleDialogs.h"

namespace {

using vel::MessageAnswer;
using vel::MessageButtons;
using vel::MessageIcon;

TEST(ConsoleDialogs, WithoutATerminalEveryQuestionCancelsAfterItIsPrinted) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    EXPECT_EQ(dialogs.Message("Need a file!", "ERROR", MessageIcon::Warning, MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs.Message("File:a Exists.  Overwrite?", "Question", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs.Message("Bad header\n", "ERROR!", MessageIcon::Warning, MessageButtons::Ok), MessageAnswer::Ok);
    EXPECT_FALSE(dialogs.ChooseFile(vel::FileDialogSetup{true, "CSV", "CSV Files (*.CSV)|*.CSV"}, "a.csv"));
    EXPECT_EQ(err.str(), "ERROR: Need a file!\nQuestion: File:a Exists.  Overwrite?\nERROR!: Bad header\n");
}

TEST(ConsoleDialogs, ProgressOnATerminalIsOneLineRewrittenInPlace) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, true);
    dialogs.ShowProgress("Record 1");
    dialogs.ShowStatus("Conversion Successful!");
    EXPECT_EQ(err.str(), "\rRecord 1\x1b[K\nConversion Successful!\n");
}

TEST(ConsoleDialogs, YesNoCancelWithoutATerminalCancels) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    EXPECT_EQ(dialogs.Message("Save changes?", "Confirm", MessageIcon::Question, MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(err.str(), "Confirm: Save changes?\n");
}

TEST(ConsoleDialogs, AProgramNameStartsEveryLineOfAMessageButNoStatus) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    dialogs.SetProgramName("velconv");
    dialogs.Message("ERROR: Reading header!\nMake sure!\n", "ERROR!", MessageIcon::Warning, MessageButtons::Ok);
    dialogs.Message("File:a Exists.  Overwrite?", "Question", MessageIcon::Question, MessageButtons::YesNo);
    dialogs.ShowStatus("Conversion Cancelled!");
    EXPECT_EQ(err.str(), "velconv: ERROR!: ERROR: Reading header!\nvelconv: Make sure!\n"
                         "velconv: Question: File:a Exists.  Overwrite?\nConversion Cancelled!\n");
}

}  // namespace
