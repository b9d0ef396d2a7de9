// The View page's "Open in spreadsheet" button: when it can be pressed, which file it
// hands to the program's opener, and what the user is told afterwards.
#include <gtest/gtest.h>

#include "velconv/logic/view/ViewPage.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

using namespace vel;

namespace {

// Each test here presses the button on a page whose database was first viewed through View. SetUp
// swaps the page's opener for one that records every database path it is handed and returns
// `answer`, so a test scripts the opener's result by setting `answer` before pressing.
class OpenInSpreadsheetButton : public WindowFixture {
protected:
    void SetUp() override {
        page.spreadsheetOpener = [this](Engine&, const std::string& database) {
            opened.push_back(database);
            return answer;
        };
    }
    // Writes a database with one data record, types its name into the field and views it. The
    // transcript is then cleared, so later checks see only the dialogs the button itself causes.
    // Returns the full path, which is what the opener is expected to receive.
    std::string View(const std::string& name) {
        WriteFile(dir.File(name), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
        page.PDBNameField() = vel::FileName(dir.File(name));
        EXPECT_EQ(page.ViewPDBButtonClick(), Outcome::Succeeded);
        dialogs.transcript.clear();
        return dir.File(name);
    }

    ViewPage page{window, dialogs};
    std::vector<std::string> opened;
    // The opener succeeds with no reason and no written spreadsheet unless a test sets another
    // answer.
    SpreadsheetOpened answer{Outcome::Succeeded, {}, {}};
};

TEST_F(OpenInSpreadsheetButton, CanBePressedOnlyWhileADatabaseIsShownAndThereIsAnOpener) {
    EXPECT_FALSE(page.CanOpenInSpreadsheet()) << "nothing shown yet";
    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Cancelled);
    EXPECT_TRUE(opened.empty());

    View("db.pdb");
    EXPECT_TRUE(page.CanOpenInSpreadsheet());

    // With the opener gone, the button can no longer be pressed even though a database is still
    // shown, and pressing it anyway gives Cancelled.
    page.spreadsheetOpener = nullptr;
    EXPECT_FALSE(page.CanOpenInSpreadsheet()) << "a program without an opener";
    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Cancelled);
}

TEST_F(OpenInSpreadsheetButton, OpensTheShownDatabaseNotTheNameTypedSince) {
    const std::string shown = View("shown.pdb");
    // The field now names a different file that was never viewed. The opener must still get
    // `shown`, because the page opens what it displays, not what is typed.
    page.PDBNameField() = vel::FileName(dir.File("typed-but-not-viewed.pdb"));

    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Succeeded);
    EXPECT_EQ(opened, std::vector<std::string>{shown});
    EXPECT_EQ(State().status, "Opened in the spreadsheet program");
    EXPECT_TRUE(dialogs.transcript.empty());
}

TEST_F(OpenInSpreadsheetButton, AFailureIsToldWithItsReasonACancelledExportIsNot) {
    const std::string shown = View("db.pdb");
    // A failure with a reason but no written spreadsheet gives a single error box, which joins the
    // shown path and the opener's reason.
    answer = {Outcome::Failed, "cannot start xdg-open: No such file or directory", {}};
    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Failed);
    ASSERT_EQ(dialogs.transcript.size(), 1u);
    EXPECT_EQ(FirstMessage(),
              "ERROR: Cannot open " + shown +
                  " in a spreadsheet program:\ncannot start xdg-open: No such file or directory");
    EXPECT_EQ(State().status, "Not opened in a spreadsheet program");

    // The export tells its own failures (a password not given, a file not written).
    dialogs.transcript.clear();
    State().status = "Conversion Cancelled: Password not Entered";
    // A cancelled answer shows nothing, and the page keeps its database, so the button stays
    // usable.
    answer = {Outcome::Cancelled, {}, {}};
    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Cancelled);
    EXPECT_TRUE(dialogs.transcript.empty());
    EXPECT_TRUE(page.CanOpenInSpreadsheet()) << "the database is still shown";
}

// No spreadsheet program set up (or only a browser): the user is told why and where
// the spreadsheet is, and may save it where they choose.
TEST_F(OpenInSpreadsheetButton, AWrittenSpreadsheetNoProgramTookMayBeSaved) {
    const std::string shown = View("db.pdb");
    WriteFile(dir.File("kept.xlsx"), "PK sheet");
    const std::string why = "No spreadsheet program is set up to open XLSX files.\nThe spreadsheet is " +
                            dir.File("kept.xlsx") + " (removed after a while).";
    // The third field names the spreadsheet the export did write. Because it is there, the failure
    // box also asks whether to save that file elsewhere.
    answer = {Outcome::Failed, why, dir.File("kept.xlsx")};
    // Yes to that question, then the save dialog picks mine.xlsx. The dialog is offered db.xlsx,
    // next to the shown database, as its starting name.
    dialogs.answers = {MessageAnswer::Yes};
    dialogs.files = {dir.File("mine.xlsx")};
    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Failed);
    ASSERT_EQ(dialogs.transcript.size(), 2u);
    EXPECT_EQ(FirstMessage(), "Open in spreadsheet: " + why + "\n\nSave the spreadsheet elsewhere?");
    EXPECT_EQ(dialogs.transcript[1], "dialog Savexlsx [" + dir.File("db.xlsx") + "]");
    // The saved file holds the kept spreadsheet's bytes.
    EXPECT_EQ(ReadFile(dir.File("mine.xlsx")), "PK sheet");
    EXPECT_EQ(State().status, "Spreadsheet saved");

    dialogs.transcript.clear();
    answer = {Outcome::Failed, why, dir.File("kept.xlsx")};
    // No scripted answer is left this time, so only the question is shown (one transcript line),
    // and no save dialog follows.
    EXPECT_EQ(page.OpenInSpreadsheetButtonClick(), Outcome::Failed);  // No: nothing saved
    EXPECT_EQ(dialogs.transcript.size(), 1u);
    EXPECT_EQ(State().status, "Not opened in a spreadsheet program");
}

}  // namespace
