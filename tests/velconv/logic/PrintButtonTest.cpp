// The View page's Print Database button around the listing.
#include <gtest/gtest.h>

#include "velconv/logic/view/ViewPage.h"
#include "velconv/support/PrintoutFakePage.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

using namespace vel;

namespace {

using Texts = std::vector<std::string>;

// Fixture pairing a View page with a fake print target. Each test sets the target's switches
// (accept, printerReady, finishes, stopAt) and then reads its counters (dialogs, jobs, progress,
// finished).
class PrintButton : public WindowFixture {
protected:
    // Built from the base fixture's window and dialogs, which already exist here because base
    // classes are constructed before members.
    ViewPage page{window, dialogs};
    FakePrintTarget target;
};

// The first click has no answers queued, so the missing-file message is cancelled. The second
// click answers Ok and offers good in the file dialog, so the empty database is printed.
TEST_F(PrintButton, MissingFileAsksForOneAndCancelStopsQuietly) {
    std::string good = dir.File("db.pdb");
    WriteFile(good, AsString(ViewDatabase({})));
    page.PDBNameField() = vel::FileName(dir.File("none.pdb"));
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(dialogs.transcript,
              (Texts{"ERROR: You need to specify a valid Velmora Database (.PDB) file to Print!"}));
    EXPECT_TRUE(dialogs.statuses.empty());
    // No print dialog is opened before a file is known.
    EXPECT_EQ(target.dialogs, 0);

    dialogs.answers = {MessageAnswer::Ok};
    dialogs.files = {good};
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(target.jobs, 1);
    EXPECT_EQ(target.chosenFor, good) << "the print dialog knows what is printed";
    EXPECT_EQ(dialogs.statuses, (Texts{"Printed 0 records on 1 page"})) << "the end of a printout is told";
}

std::vector<Bytes> Records(int count) {
    std::vector<Bytes> records;
    records.reserve(static_cast<std::size_t>(count));
    // For a count of 3 the records hold "n0", "n1" and "n2" in field 0.
    for (int i = 0; i < count; ++i) records.push_back(DataRecord({{0, StoredText("n" + std::to_string(i))}}));
    return records;
}

TEST_F(PrintButton, ProgressIsToldForEveryRecordAndTheEndSaysWhatWasPrinted) {
    page.PDBNameField() = vel::FileName(dir.File("db.pdb"));
    WriteFile(page.PDBNameField().bytes(), AsString(ViewDatabase(Records(3))));
    target.job.pageHeight = 60;  // four lines to a page
    page.PrintDatabaseButtonClick(target);
    // Each pair is (records done, total). A 3-record database gives one report per record in
    // order.
    EXPECT_EQ(target.progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(target.finished, 1);
    EXPECT_FALSE(target.job.abandoned);
    EXPECT_EQ(dialogs.statuses,
              (Texts{"Printed 3 records on " + std::to_string(target.job.pages) + " pages"}));
    EXPECT_GT(target.job.pages, 1);
}

TEST_F(PrintButton, StoppingAbandonsTheJobAndSaysSo) {
    page.PDBNameField() = vel::FileName(dir.File("db.pdb"));
    WriteFile(page.PDBNameField().bytes(), AsString(ViewDatabase(Records(5))));
    // The target asks to stop after its second progress report, so two reports are expected and no
    // third.
    target.stopAt = 2;
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(target.progress.size(), 2u) << "no record is printed after the stop";
    EXPECT_TRUE(target.job.abandoned);
    EXPECT_EQ(target.finished, 0) << "an abandoned job is not handed over";
    EXPECT_EQ(dialogs.statuses, (Texts{"Print Cancelled: nothing was printed"}));
}

TEST_F(PrintButton, AJobThatCannotBeHandedOverIsAFailure) {
    page.PDBNameField() = vel::FileName(dir.File("db.pdb"));
    WriteFile(page.PDBNameField().bytes(), AsString(ViewDatabase(Records(1))));
    // The hand-over fails, and the status line carries the reason text the fake reports.
    target.finishes = false;
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(dialogs.statuses, (Texts{"Print Failed: No space left on device"}));
}

TEST_F(PrintButton, DeclinedPrintDialogPrintsNothing) {
    page.PDBNameField() = vel::FileName(dir.File("db.pdb"));
    WriteFile(page.PDBNameField().bytes(), AsString(ViewDatabase({})));
    // The print dialog is shown once and declined, so no job is started.
    target.accept = false;
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(target.dialogs, 1);
    EXPECT_EQ(target.jobs, 0);
}

TEST_F(PrintButton, CancelledPasswordIsReportedInTheStatusLine) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    page.PDBNameField() = vel::FileName(dir.File("db.pdb"));
    WriteFile(page.PDBNameField().bytes(), AsString(ViewDatabase({}, master)));
    // The master has a password and no password is queued, so the prompt is cancelled before any
    // print dialog or job.
    page.PrintDatabaseButtonClick(target);
    EXPECT_EQ(dialogs.statuses, (Texts{"Print Cancelled: Password not Enterred"}));
    EXPECT_EQ(target.jobs, 0);
}

TEST_F(PrintButton, PrinterThatCannotStartAJobIsReported) {
    page.PDBNameField() = vel::FileName(dir.File("db.pdb"));
    WriteFile(page.PDBNameField().bytes(), AsString(ViewDatabase({})));
    // The printer refuses to start a job, which is reported in the status line.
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
    const std::string savedSetting = "VIEW PDB=" + saved + "\r\n";
    // The first pass has settings naming another database, the second an empty VIEW PDB. The
    // command-line name must win in both.
    for (const std::string& settings : {savedSetting, std::string("VIEW PDB=\r\n")}) {
        WriteSettings(settings);
        // A bare path as the only argument is a database to view, not a batch command, so no
        // command number comes back.
        EXPECT_EQ(window.FormCreate({named}), kNoCommand);
        ASSERT_TRUE(window.DatabaseToView());
        page.ViewPDBButtonClick();
        EXPECT_EQ(page.PDBNameField().bytes(), named) << settings;
        EXPECT_EQ(page.ShownFile().bytes(), named);
        // The job is reset so each pass checks only its own printout.
        target.job = {};
        page.PrintDatabaseButtonClick(target);
        // The header line names the file; a long name is wrapped over several lines.
        std::string printed;
        // Joining the lines lets a name wrapped over several lines still be found as one string.
        for (const std::string& line : target.job.Texts()) printed += line;
        EXPECT_NE(printed.find(named), std::string::npos) << printed;
        EXPECT_EQ(printed.find(saved), std::string::npos) << printed;
    }
    // Without a database on the command line the saved name is the page's again.
    WriteSettings("VIEW PDB=" + saved + "\r\n");
    // This start has no command-line database, so the settings file alone decides the page's name.
    window.FormCreate({});
    EXPECT_EQ(page.PDBNameField().bytes(), saved);
}

}  // namespace
