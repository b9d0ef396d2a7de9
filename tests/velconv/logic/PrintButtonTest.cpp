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

// A database named on the command line is the one the View page shows, names and
// prints, whatever name the settings file kept from the last session.
TEST_F(PrintButton, TheDatabaseOfTheCommandLineIsTheOnePrintedWhateverTheSettingsSay) {
    const std::string named = dir.File("named.pdb"), saved = dir.File("saved.pdb");
    WriteFile(named, AsString(ViewDatabase({})));
    WriteFile(saved, AsString(ViewDatabase({})));
    for (const std::string& settings : {"VIEW PDB=" + saved + "\r\n", std::string("VIEW PDB=\r\n")}) {
        WriteSettings(settings);
        EXPECT_EQ(window.FormCreate({named}), kNoCommand);
        EXPECT_EQ(page.PDBNameField(), named) << settings;
        EXPECT_EQ(page.ShownFile(), named);
        target.job = {};
        page.PrintDatabaseButtonClick(target);
        // The header line names the file; a long name is wrapped over several lines.
        std::string printed;
        for (const std::string& line : target.job.Texts()) printed += line;
        EXPECT_NE(printed.find(named), std::string::npos) << printed;
        EXPECT_EQ(printed.find(saved), std::string::npos) << printed;
    }
    // Without a database on the command line the saved name is the page's again.
    WriteSettings("VIEW PDB=" + saved + "\r\n");
    window.FormCreate({});
    EXPECT_EQ(page.PDBNameField(), saved);
}

}  // namespace
