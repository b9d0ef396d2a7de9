// The console's dialogs without a terminal to ask on.
#include <gtest/gtest.h>

#include <sstream>

#include "velconv/ConsoleDialogs.h"

namespace {

using vel::MessageAnswer;
using vel::MessageButtons;
using vel::MessageIcon;

TEST(ConsoleDialogs, WithoutATerminalEveryQuestionCancelsAfterItIsPrinted) {
    std::ostringstream err;
    // The last argument false means no terminal; the flag in between is false in every test here.
    vel::ConsoleDialogs dialogs(err, false, false);
    // Each message is printed as "caption: text". A box with a Cancel or No button returns Cancel,
    // and an Ok-only box returns Ok. A text that already ends in a newline gets no second one, as
    // "Bad header\n" shows in the output below.
    EXPECT_EQ(dialogs.Message("Need a file!", "ERROR", MessageIcon::Warning, MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs.Message("File:a Exists.  Overwrite?", "Question", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs.Message("Bad header\n", "ERROR!", MessageIcon::Warning, MessageButtons::Ok), MessageAnswer::Ok);
    // Choosing a file, asking for the password and picking a database all decline without a
    // terminal.
    EXPECT_FALSE(dialogs.ChooseFile(vel::FileDialogKind::SaveCSV, "a.csv"));
    EXPECT_FALSE(dialogs.AskPassword());
    EXPECT_FALSE(dialogs.PickDatabase().accepted);
    EXPECT_EQ(err.str(), "ERROR: Need a file!\nQuestion: File:a Exists.  Overwrite?\nERROR!: Bad header\n");
}

TEST(ConsoleDialogs, ProgressStaysOffAPipeButExplainsAFailure) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, false);
    // Off a terminal the record counter is dropped, but the progress text of a cancelled
    // conversion is printed, like every status text.
    dialogs.ShowProgress("Record 1");
    dialogs.ShowStatus("Conversion Successful!");
    dialogs.ShowProgress("Conversion Cancelled: Password not Entered");
    dialogs.ShowStatus("ERROR:In Conversion!");
    EXPECT_EQ(err.str(), "Conversion Successful!\nConversion Cancelled: Password not Entered\nERROR:In Conversion!\n");
}

TEST(ConsoleDialogs, ProgressOnATerminalIsOneLineRewrittenInPlace) {
    std::ostringstream err;
    vel::ConsoleDialogs dialogs(err, false, true);
    dialogs.ShowProgress("Record 1");
    dialogs.ShowStatus("Conversion Successful!");
    // "\r" returns to the start of the line and ESC[K clears the rest of it, so each progress text
    // overwrites the last. The status that follows starts on a fresh line.
    EXPECT_EQ(err.str(), "\rRecord 1\x1b[K\nConversion Successful!\n");
}

}  // namespace
