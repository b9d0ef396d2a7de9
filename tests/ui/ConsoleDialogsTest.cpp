// The console's dialogs without a terminal to ask on.
#include <gtest/gtest.h>

#include <sstream>

#include "ui/ConsoleDialogs.h"

namespace {

using vel::MessageAnswer;
using vel::MessageButtons;
using vel::MessageIcon;

// With the third constructor argument false, a question that offers Cancel answers Cancel, a plain
// Ok box answers Ok, and ChooseFile gives false without printing anything. Each message is still
// printed as one "caption: text" line, and a text's own closing newline is not doubled, as "Bad
// header\n" shows.
TEST(ConsoleDialogs, WithoutATerminalEveryQuestionCancelsAfterItIsPrinted) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    EXPECT_EQ(dialogs.Message("Need a file!", "ERROR", MessageIcon::Warning, MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs.Message("File:a Exists.  Overwrite?", "Question", MessageIcon::Question,
                              MessageButtons::YesNo),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs.Message("Bad header\n", "ERROR!", MessageIcon::Warning, MessageButtons::Ok),
              MessageAnswer::Ok);
    EXPECT_FALSE(dialogs.ChooseFile(vel::FileDialogSetup{true, "CSV", "CSV Files (*.CSV)|*.CSV"}, "a.csv"));
    EXPECT_EQ(err.str(), "ERROR: Need a file!\nQuestion: File:a Exists.  Overwrite?\nERROR!: Bad header\n");
}

// With the third argument true, progress starts with a carriage return and ends with ESC [K, which
// clears the rest of the line, so the next progress text overwrites it. The status that follows
// first writes the newline that closes the progress line.
TEST(ConsoleDialogs, ProgressOnATerminalIsOneLineRewrittenInPlace) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, true);
    dialogs.ShowProgress("Record 1");
    dialogs.ShowStatus("Conversion Successful!");
    EXPECT_EQ(err.str(), "\rRecord 1\x1b[K\nConversion Successful!\n");
}

// A three-way question also answers Cancel and is printed once, like the others.
TEST(ConsoleDialogs, YesNoCancelWithoutATerminalCancels) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    EXPECT_EQ(dialogs.Message("Save changes?", "Confirm", MessageIcon::Question, MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(err.str(), "Confirm: Save changes?\n");
}

// The program name goes before every line of a message, and the first line also carries the
// caption, while the status line is printed bare.
TEST(ConsoleDialogs, AProgramNameStartsEveryLineOfAMessageButNoStatus) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    dialogs.SetProgramName("velconv");
    dialogs.Message("ERROR: Reading header!\nMake sure!\n", "ERROR!", MessageIcon::Warning,
                    MessageButtons::Ok);
    dialogs.Message("File:a Exists.  Overwrite?", "Question", MessageIcon::Question, MessageButtons::YesNo);
    dialogs.ShowStatus("Conversion Cancelled!");
    EXPECT_EQ(err.str(),
              "velconv: ERROR!: ERROR: Reading header!\nvelconv: Make sure!\n"
              "velconv: Question: File:a Exists.  Overwrite?\nConversion Cancelled!\n");
}

// A file name in a message, status or progress text cannot drive the terminal: its
// control bytes are printed escaped, the message's own line breaks kept.
TEST(ConsoleDialogs, ControlBytesInTextsArePrintedEscaped) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, true);
    dialogs.SetProgramName("velconv");
    dialogs.Message("ERROR: Opening a\x1b]0;owned\x07.csv!\nNext line\n", "ERROR!", MessageIcon::Warning,
                    MessageButtons::Ok);
    dialogs.Message("File:\x1b[2J Exists.  Overwrite?", "Question", MessageIcon::Question,
                    MessageButtons::YesNo);
    dialogs.ShowProgress("Reading \x1b[31mred\xc2\x9b");
    dialogs.ShowStatus("Wrote b\rc.csv");
    EXPECT_EQ(err.str(),
              "velconv: ERROR!: ERROR: Opening a\\x1B]0;owned\\x07.csv!\nvelconv: Next line\n"
              "velconv: Question: File:\\x1B[2J Exists.  Overwrite?\n"
              "\rReading \\x1B[31mred\\u009B\x1b[K\nWrote b\\x0Dc.csv\n");
}

}  // namespace
