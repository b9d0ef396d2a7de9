// velconv's dialogs on a console without a terminal to ask on.
#include <gtest/gtest.h>

#include <sstream>

#include "velconv/cli/ConsoleConverterDialogs.h"

namespace {

// With both flags false there is no terminal, so the password prompt, the database picker and the
// file chooser each come back refused, and none of them writes a word to the error stream.
TEST(ConsoleConverterDialogs, WithoutATerminalThePasswordAndThePickerCancel) {
    std::ostringstream err;
    vel::ConsoleConverterDialogs dialogs(err, false, false);
    EXPECT_FALSE(dialogs.AskPassword(""));
    EXPECT_FALSE(dialogs.PickDatabase().accepted);
    EXPECT_FALSE(dialogs.ChooseFile(vel::FileDialogKind::OpenPDB, ""));
    EXPECT_EQ(err.str(), "");
}

// Ordinary progress lines such as "Record 1" are dropped, while status lines and a progress line
// that tells of a cancel reach the stream, one per line in the order they were given.
TEST(ConsoleConverterDialogs, ProgressStaysOffAPipeButExplainsAFailure) {
    std::ostringstream err;
    vel::ConsoleConverterDialogs dialogs(err, false, false);
    dialogs.ShowProgress("Record 1");
    dialogs.ShowStatus("Conversion Successful!");
    dialogs.ShowProgress("Conversion Cancelled: Password not Entered");
    dialogs.ShowStatus("ERROR:In Conversion!");
    EXPECT_EQ(err.str(),
              "Conversion Successful!\nConversion Cancelled: Password not Entered\nERROR:In Conversion!\n");
}

}  // namespace
