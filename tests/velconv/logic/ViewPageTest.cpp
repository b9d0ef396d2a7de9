// The View page: the checks before a database is shown, the password, the status
// texts and what the grid holds afterwards.
#include <gtest/gtest.h>

#include "velconv/logic/view/ViewPage.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

using namespace vel;

namespace {

// Fixture holding a View page plus helpers that write a database under the page's name, read the
// first three grid cells of a row, and show a two-record database as a known starting grid.
class ViewPageReading : public WindowFixture {
protected:
    // Writes the database and names it in the page's file name.
    std::string Put(const Bytes& database, const std::string& name = "db.pdb") {
        WriteFile(dir.File(name), AsString(database));
        page.PDBNameField() = vel::FileName(dir.File(name));
        // The full path is returned for later comparisons with the page's name.
        return dir.File(name);
    }
    // Row 0 is the header, and data rows start at 1.
    std::vector<std::string> Row(int r) const {
        std::vector<std::string> cells;
        cells.reserve(3);
        for (int c = 0; c < 3; ++c) cells.push_back(page.Grid().Cell(c, r));
        return cells;
    }
    void ViewTwoRecords() {
        Put(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}, {2, StoredText("first")}}),
                          DataRecord({{0, StoredText("Bob")}, {1, {0}}})}));
        page.ViewPDBButtonClick();
        ASSERT_EQ(page.Grid().DataRowCount(), 2);
        // Messages from showing the starting grid are cleared, so a test sees only those its own
        // clicks cause.
        dialogs.statuses.clear();
        dialogs.transcript.clear();
    }

    ViewPage page{window, dialogs};
};

using Cells = std::vector<std::string>;

TEST_F(ViewPageReading, ShowsColumnsInDisplayOrderWithNamesAndDecodedValues) {
    // Grid columns follow display order, not field order. Column 0 is field 2 (Note), column 1 is
    // field 0 (Name), and column 2 is field 1, whose stored 1 and 0 show as Green and Red.
    Put(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}, {2, StoredText("first")}}),
                      DataRecord({{0, StoredText("Bob")}, {1, {0}}})}));
    page.ViewPDBButtonClick();

    EXPECT_EQ(page.Grid().RowCount(), 3);
    EXPECT_EQ(Row(0), (Cells{"Note", "Name", "Colour"}));
    EXPECT_EQ(Row(1), (Cells{"first", "Ann", "Green"}));
    EXPECT_EQ(Row(2), (Cells{"", "Bob", "Red"}));
    EXPECT_EQ(State().status, "File Read OK!");
    // The three status texts come in this order, and no message box is shown.
    EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"Please Wait- Clearing Grid...",
                                                          "Please Wait- Reading File...", "File Read OK!"}));
    EXPECT_TRUE(dialogs.transcript.empty());
}

TEST_F(ViewPageReading, VisibleColumnsAreTwiceTheirWidthHiddenAndUnusedOnesZero) {
    // Field 5 has stored text but is not a defined field. Name and Colour are 80 and 60 wide,
    // twice their widths in the definition.
    Put(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {5, StoredText("stray")}})}));
    page.ViewPDBButtonClick();

    EXPECT_EQ(page.Grid().Column(0).width, 0) << "Note is not visible";
    EXPECT_EQ(page.Grid().Column(1).width, 80);
    EXPECT_EQ(page.Grid().Column(2).width, 60);
    for (int c = 3; c < ViewGrid::kColumnCount; ++c) {
        EXPECT_EQ(page.Grid().Column(c).width, 0) << c;
        // Unused slots keep a header "Field N", where N is the column index plus one.
        EXPECT_EQ(page.Grid().Cell(c, 0), "Field " + std::to_string(c + 1))
            << "unused columns keep their names";
        EXPECT_EQ(page.Grid().Cell(c, 1), "") << "a slot not in use shows nothing, whatever is stored";
    }
}

TEST_F(ViewPageReading, ShownColumnsAreTheVisibleFieldsInDisplayOrder) {
    Put(ViewDatabase({}));
    page.ViewPDBButtonClick();
    // Hidden and unused columns are left out even though they exist in the grid.
    EXPECT_EQ(page.Grid().ShownColumns(), (std::vector<int>{1, 2})) << "Note is hidden, the other 27 unused";
}

TEST_F(ViewPageReading, CopiedCellsAreTabSeparatedRowsQuotedWhereTheyMustBe) {
    // A cell is quoted when it holds a tab, a line break or a double quote, and inner quotes are
    // doubled. Each row ends with "\n", and rows come in the order asked (5 before 1).
    Put(ViewDatabase({DataRecord({{0, StoredText("plain")}, {1, {1}}, {2, StoredText("n")}}),
                      DataRecord({{0, StoredText("tab\there")}}),
                      DataRecord({{0, StoredText("two\r\nlines")}}),
                      DataRecord({{0, StoredText("say \"hi\"")}}), DataRecord({{0, StoredText("")}})}));
    page.ViewPDBButtonClick();
    struct Case {
        const char* what;
        std::vector<int> rows, columns;
        std::string text;
    } cases[] = {
        {"one row, shown columns", {1}, {1, 2}, "plain\tGreen\n"},
        {"a hidden column when asked for", {1}, {0, 1}, "n\tplain\n"},
        {"a tab", {2}, {1}, "\"tab\there\"\n"},
        {"a line break", {3}, {1}, "\"two\r\nlines\"\n"},
        {"double quotes, doubled", {4}, {1}, "\"say \"\"hi\"\"\"\n"},
        {"empty cells keep their place", {5, 1}, {1, 2}, "\t\nplain\tGreen\n"},
        {"nothing selected", {}, {1}, ""},
    };
    // Row and column numbers are grid indexes, with data rows from 1.
    for (const Case& c : cases) EXPECT_EQ(page.Grid().CopiedText(c.rows, c.columns), c.text) << c.what;
}

TEST_F(ViewPageReading, DatabaseWithoutDataRecordsShowsOnlyTheHeaderRow) {
    Put(ViewDatabase({}));
    page.ViewPDBButtonClick();
    // A database with no data records shows the header row alone.
    EXPECT_EQ(page.Grid().RowCount(), 1);
    EXPECT_EQ(page.Grid().Cell(1, 0), "Name");
    EXPECT_EQ(State().status, "File Read OK!");
}

TEST_F(ViewPageReading, ShowsEveryRecordBeyondTwentyThousand) {
    std::vector<Bytes> records;
    records.reserve(20005);
    // 20005 records, so the last one, "20004", is at grid row 20005.
    for (int i = 0; i < 20005; ++i) records.push_back(DataRecord({{0, StoredText(std::to_string(i))}}));
    Put(ViewDatabase(records));
    page.ViewPDBButtonClick();
    EXPECT_EQ(page.Grid().DataRowCount(), 20005);
    EXPECT_EQ(page.Grid().Cell(1, 1), "0");
    EXPECT_EQ(page.Grid().Cell(1, 20005), "20004");
}

TEST_F(ViewPageReading, UnreadableRecordIsReportedOnceAndTheRowsCloseUp) {
    Bytes db = ViewDatabase({DataRecord({{0, StoredText("A")}}), DataRecord({{0, StoredText("B")}}),
                             DataRecord({{0, StoredText("C")}})});
    // The number passed here appears in the error text. Record B's row is dropped, C moves up, and
    // the row count stays 3 with the last row blank.
    BreakRecord(db, 32);
    Put(db);
    page.ViewPDBButtonClick();

    EXPECT_EQ(dialogs.transcript, (std::vector<std::string>{"ERROR!: ERROR:Reading Record: 32\n"}));
    EXPECT_EQ(page.Grid().DataRowCount(), 3);
    EXPECT_EQ(page.Grid().Cell(1, 1), "A");
    EXPECT_EQ(page.Grid().Cell(1, 2), "C");
    EXPECT_EQ(page.Grid().Cell(1, 3), "") << "the last row stays empty";
    EXPECT_EQ(State().status, "File Read OK!");
}

// A run of damaged records is told once with its count when the view is over, not
// left for the next conversion to tell.
TEST_F(ViewPageReading, ARunOfUnreadableRecordsIsToldWithItsCountBeforeTheViewEnds) {
    Bytes db = ViewDatabase({DataRecord({{0, StoredText("A")}}), DataRecord({{0, StoredText("B")}}),
                             DataRecord({{0, StoredText("C")}}), DataRecord({{0, StoredText("D")}})});
    for (int k : {33, 32, 31}) BreakRecord(db, k);  // each empty, from the last on
    Put(db);
    page.ViewPDBButtonClick();

    // The first broken record is told with its number (31), and the two others only as a count.
    EXPECT_EQ(dialogs.transcript,
              (std::vector<std::string>{"ERROR!: ERROR:Reading Record: 31\n",
                                        "ERROR!: The same error occurred 2 more times."}));
    // Only D survives, so it moves up to the first data row.
    EXPECT_EQ(page.Grid().Cell(1, 1), "D");
    EXPECT_EQ(State().status, "File Read OK!");
}

TEST_F(ViewPageReading, DatesShowInThePreferencesFormatOfTheView) {
    MasterRecord master = ViewMaster();
    master.fields[0].type = kDate;
    Put(ViewDatabase({DataRecord({{0, {0x17, 0x86, 0, 0}}})}, master));  // 25 December 1997
    page.ViewPDBButtonClick();
    // With the default preferences, the date shows month/day with slashes.
    EXPECT_NE(page.Grid().Cell(1, 1).find("12/25"), std::string::npos) << page.Grid().Cell(1, 1);

    State().preferences.dateFormat = 6;  // YY-MM-DD
    // The next view copies the changed preferences to the engine, so the same date shows with
    // dashes.
    page.ViewPDBButtonClick();
    EXPECT_EQ(window.GetEngine().options.dateFormat, 6);
    EXPECT_NE(page.Grid().Cell(1, 1).find("12-25"), std::string::npos) << page.Grid().Cell(1, 1);
}

TEST_F(ViewPageReading, PasswordIsAskedUntilRightAndCancelLeavesTheGridAsItWas) {
    ViewTwoRecords();
    MasterRecord master = ViewMaster();
    SetText(master.password, "Secret");
    std::string locked = Put(ViewDatabase({}, master), "locked.pdb");
    // "secret" differs from "Secret" only in case and is refused. No further password is queued,
    // so the second prompt is cancelled.
    dialogs.passwords = {"secret"};
    page.ViewPDBButtonClick();

    EXPECT_EQ(dialogs.transcript,
              (std::vector<std::string>{"password prompt", "ACCESS DENIED: Password Incorrect!",
                                        "password prompt"}));
    EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"Password Not Entered!"}));
    // After the cancel the grid still holds the two earlier records.
    EXPECT_EQ(page.Grid().DataRowCount(), 2);
    EXPECT_EQ(Row(1), (Cells{"first", "Ann", "Green"}));

    dialogs.passwords = {"Secret"};
    page.PDBNameField() = vel::FileName(locked);  // the cancel put the shown database's name back
    page.ViewPDBButtonClick();
    // Only the header row remains, because the locked database has no records.
    EXPECT_EQ(page.Grid().RowCount(), 1);
    EXPECT_EQ(State().status, "File Read OK!");
}

TEST_F(ViewPageReading, ThePromptNamesTheDatabaseAndCancelPutsTheShownOnesNameBack) {
    ViewTwoRecords();
    const std::string shown = page.PDBNameField().bytes();
    MasterRecord master = ViewMaster();
    SetText(master.password, "Secret");
    std::string locked = Put(ViewDatabase({}, master), "locked.pdb");
    page.ViewPDBButtonClick();

    // The prompt is asked once and names the locked file's full path.
    EXPECT_EQ(dialogs.passwordFor, (std::vector<std::string>{locked}));
    EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"Password Not Entered!"}));
    EXPECT_EQ(page.PDBNameField().bytes(), shown) << "the name says which database the grid shows";
    EXPECT_EQ(page.ShownFile().bytes(), shown);
    EXPECT_EQ(Row(1), (Cells{"first", "Ann", "Green"}));
}

TEST_F(ViewPageReading, CancelBeforeAnythingWasShownKeepsTheName) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "Secret");
    std::string locked = Put(ViewDatabase({}, master), "locked.pdb");
    page.ViewPDBButtonClick();
    // With nothing shown yet, there is no shown name to restore, so the typed name stays.
    EXPECT_EQ(page.PDBNameField().bytes(), locked);
}

struct FailureCase {
    const char* name;
    std::string content;
    std::string message;
    std::string why = "";  // the line after the message, after the file's name
};

class ViewPageFailure : public ViewPageReading, public testing::WithParamInterface<FailureCase> {};

// ViewTwoRecords runs first so the test can check that a failed read leaves the earlier rows in
// place.
TEST_P(ViewPageFailure, ShowsTheMessageAndLeavesTheGridUntouched) {
    ViewTwoRecords();
    WriteFile(dir.File("bad.pdb"), GetParam().content);
    page.PDBNameField() = vel::FileName(dir.File("bad.pdb"));
    page.ViewPDBButtonClick();
    // With a why text the message gains a second line of path plus why. Without one the message is
    // a single line.
    std::string why = GetParam().why.empty() ? "" : "\n" + dir.File("bad.pdb") + GetParam().why;
    EXPECT_EQ(dialogs.transcript, (std::vector<std::string>{"ERROR: " + GetParam().message + why}));
    EXPECT_TRUE(dialogs.statuses.empty());
    EXPECT_EQ(Row(2), (Cells{"", "Bob", "Red"}));
}

std::string OtherCreator() {
    Bytes db = ViewDatabase({});
    // One header byte is overwritten so the file is refused as a Velmora database. The expected
    // message names the other type and creator.
    db[64] = 'X';
    return AsString(db);
}

// A Velmora header whose record list is empty: there is no definition record.
std::string DefinitionMissing() {
    Bytes db = ViewDatabase({});
    db[76] = db[77] = 0;
    return AsString(db);
}

// The three cases are a header from another application, a three-byte file too short for a header,
// and a Velmora header with no definition record, which gets no why line.
INSTANTIATE_TEST_SUITE_P(
    Files, ViewPageFailure,
    testing::Values(
        FailureCase{"NotVelmora", OtherCreator(),
                    "Error reading Header information of Database(.PDB) file.\nMake sure you are reading "
                    "a Velmora database file!",
                    " is a database of another application (type PmDB, creator XmDB), not a Velmora "
                    "database."},
        FailureCase{"ShortFile", "PDB",
                    "Error reading Header information of Database(.PDB) file.\nMake "
                    "sure you are reading a Velmora database file!",
                    " is no handheld database at all."},
        FailureCase{"NoDefinitionRecord", DefinitionMissing(),
                    "Error reading Record information of Database(.PDB) file.\nMake sure you are "
                    "reading a Velmora database file!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewPageReading, MissingFileAsksForAnotherUntilOneExists) {
    std::string good = Put(ViewDatabase({}));
    page.PDBNameField() = vel::FileName(dir.File("none.pdb"));
    // Each Ok reopens the file dialog starting at the name that failed, until an existing file is
    // picked.
    dialogs.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
    dialogs.files = {dir.File("still-none.pdb"), good};
    page.ViewPDBButtonClick();

    const std::string message = "ERROR: You need to specify a valid Velmora Database (.PDB) file to view!";
    EXPECT_EQ(dialogs.transcript,
              (std::vector<std::string>{message, "dialog OpenPDB [" + dir.File("none.pdb") + "]", message,
                                        "dialog OpenPDB [" + dir.File("still-none.pdb") + "]"}));
    EXPECT_EQ(page.PDBNameField().bytes(), good);
    EXPECT_EQ(State().status, "File Read OK!");
}

TEST_F(ViewPageReading, MissingFileCancelledInTheMessageOrTheDialog) {
    page.PDBNameField() = vel::FileName(dir.File("none.pdb"));
    // No answer is queued, so the message is cancelled and says so in the status line.
    page.ViewPDBButtonClick();
    EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"Cancelled Opening file"}));

    dialogs.statuses.clear();
    dialogs.answers = {MessageAnswer::Ok};
    // Ok is answered but no file is queued, so the dialog is cancelled and the typed name is kept.
    page.ViewPDBButtonClick();
    EXPECT_TRUE(dialogs.statuses.empty()) << "a cancelled dialog stops without a status text";
    EXPECT_EQ(page.PDBNameField().bytes(), dir.File("none.pdb"));
}

TEST_F(ViewPageReading, ByUserButtonTakesThePickedFileAndViewsIt) {
    std::string file = Put(ViewDatabase({DataRecord({{0, StoredText("Ann")}})}));
    page.PDBNameField() = vel::FileName();

    // The first two picks end with "Cancelled" and "File Not Selected" and leave the name empty.
    // Only the third, with a confirmed pick and index 0, takes the file and views it.
    dialogs.picked = {false, 2, vel::FileName(file)};
    page.ByUserButtonClick();
    dialogs.picked = {true, -1, vel::FileName(file)};
    page.ByUserButtonClick();
    EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"Cancelled", "File Not Selected"}));
    EXPECT_EQ(page.PDBNameField().bytes(), "");

    dialogs.picked = {true, 0, vel::FileName(file)};
    page.ByUserButtonClick();
    EXPECT_EQ(page.PDBNameField().bytes(), file);
    EXPECT_EQ(dialogs.statuses.at(2), "OK");
    EXPECT_EQ(State().status, "File Read OK!");
    EXPECT_EQ(page.Grid().Cell(1, 1), "Ann");
}

TEST_F(ViewPageReading, FirstColumnIsFixedUntilTheBoxIsCleared) {
    int notified = 0;
    // Each click that changes the fixed column count calls this hook once, so two clicks give two
    // notices.
    page.fixedColumnsChanged = [&] { ++notified; };
    EXPECT_EQ(page.FixedColumnCount(), 1);
    page.Fixed1stColumnClick(false);
    EXPECT_EQ(page.FixedColumnCount(), 0);
    page.Fixed1stColumnClick(true);
    EXPECT_EQ(page.FixedColumnCount(), 1);
    EXPECT_EQ(notified, 2);
}

TEST_F(ViewPageReading, StartsWithAHeaderRowAndOneEmptyRowOfDefaultWidth) {
    // Before any database, the grid has the header row and one empty row, every column is at the
    // default width, and no column counts as shown.
    EXPECT_EQ(page.Grid().RowCount(), 2);
    EXPECT_EQ(page.Grid().Column(0).width, ViewGrid::kDefaultColumnWidth);
    EXPECT_EQ(page.Grid().Cell(0, 1), "");
    EXPECT_TRUE(page.Grid().ShownColumns().empty()) << "no blank columns before a database is shown";
}

TEST_F(ViewPageReading, IsTheWindowsViewButtonForTheCommandLine) {
    std::string file = Put(ViewDatabase({DataRecord({{0, StoredText("Ann")}})}));
    // A bare path at start marks a database to view, and the next View click shows it.
    window.FormCreate({file});
    ASSERT_TRUE(window.DatabaseToView());
    page.ViewPDBButtonClick();
    EXPECT_EQ(page.Grid().Cell(1, 1), "Ann");
}

}  // namespace
