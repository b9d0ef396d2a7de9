// The View page's Print Database button around the listing.
#include <gtest/gtest.h>

#include "velconv/logic/view/ViewPage.h"
#include "velconv/support/PrintoutFakePage.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

using namespace vel;

namespace {

using Texts = std::vector<std::string>;

class PrintButton : public WindowFixture {
protected:
    ViewPage page{window, dialogs};
    FakePrintTarget target;
};

TEST_F(PrintButton, MissingFileAsksForOneAndCancelStopsQuietly) {
    std::string good = dir.File("db.pdb");
    WriteFile(good, AsString(ViewDatabase({})));
    page.PDBNameField() = dir.File("none.pdb");
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(dialogs.transcript,
              (Texts{"ERROR: You need to specify a valid Velmora Database (.PDB) file to Print!"}));
    EXPECT_TRUE(dialogs.statuses.empty());
    EXPECT_EQ(target.dialogs, 0);

    dialogs.answers = {MessageAnswer::Ok};
    dialogs.files = {good};
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(target.jobs, 1);
    EXPECT_TRUE(dialogs.statuses.empty()) << "no status text on success";
}

TEST_F(PrintButton, DeclinedPrintDialogPrintsNothing) {
    page.PDBNameField() = dir.File("db.pdb");
    WriteFile(page.PDBNameField(), AsString(ViewDatabase({})));
    target.accept = false;
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(target.dialogs, 1);
    EXPECT_EQ(target.jobs, 0);
}

TEST_F(PrintButton, CancelledPasswordIsReportedInTheStatusLine) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    page.PDBNameField() = dir.File("db.pdb");
    WriteFile(page.PDBNameField(), AsString(ViewDatabase({}, master)));
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(dialogs.statuses, (Texts{"Print Cancelled: Password not Enterred"}));
    EXPECT_EQ(target.jobs, 0);
}

TEST_F(PrintButton, PrinterThatCannotStartAJobIsReported) {
    page.PDBNameField() = dir.File("db.pdb");
    WriteFile(page.PDBNameField(), AsString(ViewDatabase({})));
    target.printerReady = false;
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(dialogs.statuses, (Texts{"Print Failed: Printer not Ready"}));
}

}  // namespace
