// The two conversion pages: name derivation, the checks before a conversion with
// their messages and dialogs, and what a conversion leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "velconv/support/WindowFixture.h"

namespace {

using vel::MessageAnswer;
using Transcript = std::vector<std::string>;

// Every test starts from a window with no arguments and a three-record CSV input that the build
// page can read.
class PagesTest : public WindowFixture {
protected:
    void SetUp() override {
        // FormCreate with an empty command line leaves the pages ready with no command running.
        window.FormCreate({});
        WriteFile(csvIn, "Name,Age\r\nAnn,5\r\nBob,7\r\n");
    }
    // The CSV page's input and output, built from csvIn so there is a database to export.
    void PrepareDatabase() {
        // Fills the build page by hand, so no name is derived, and builds people.pdb from in.csv
        // for the export tests.
        State().toPdb.csvFileName2 = vel::FileName(csvIn);
        State().toPdb.pdbFileName2 = vel::FileName(pdb);
        State().toPdb.databaseName = vel::DatabaseText("People");
        // Off, so a build queues no install.
        State().toPdb.autoInstallCheck = false;
        window.ToPDBButtonClick();
        ASSERT_EQ(State().status, "Conversion Successful!");
    }

    // Both files live in the fixture's folder, which dir provides for each test.
    std::string csvIn = dir.File("in.csv");
    std::string pdb = dir.File("people.pdb");
};

// Lower, upper and mixed case carry over to the proposed extension; with no extension, .CSV is
// appended, and a dot in the folder name (/my.dir) is not treated as one.
TEST_F(PagesTest, CsvNameIsDerivedFromTheDatabaseName) {
    // The proposed extension takes the letter case of the input's own.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/addr.pdb", "/data/addr.csv"}, {"/data/ADDR.PDB", "/data/ADDR.CSV"},
        {"/data/Addr.Pdb", "/data/Addr.Csv"}, {"/data/noext", "/data/noext.CSV"},
        {"/my.dir/file", "/my.dir/file.CSV"},
    };
    // Each SetPDBFileName call replaces the proposal made by the call before.
    for (const auto& [input, output] : cases) {
        window.SetPDBFileName(vel::FileName(input));
        EXPECT_EQ(State().toCsv.csvFileName.bytes(), output) << input;
    }
}

TEST_F(PagesTest, AnExistingOutputInAnotherLetterCaseIsTheOneProposed) {
    // A contacts.CSV already on disk is proposed instead of contacts.csv, so an earlier export is
    // matched whatever its case; other.pdb has no such file and gets lowercase.
    WriteFile(dir.File("contacts.CSV"), "earlier");
    window.SetPDBFileName(vel::FileName(dir.File("contacts.pdb")));
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), dir.File("contacts.CSV"));
    window.SetPDBFileName(vel::FileName(dir.File("other.pdb")));
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), dir.File("other.csv"));
}

TEST_F(PagesTest, DatabaseAndItsNameAreDerivedFromTheCsvName) {
    window.SetCSVFileName2(vel::FileName("/x/sales.csv"));
    EXPECT_EQ(State().toPdb.pdbFileName2.bytes(), "/x/sales.pdb");
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "sales");
    window.SetCSVFileName2(vel::FileName("/x/SALES.CSV"));
    EXPECT_EQ(State().toPdb.pdbFileName2.bytes(), "/x/SALES.PDB");
    window.SetCSVFileName2(vel::FileName("/x/" + std::string(40, 'a') + ".csv"));
    // A 40-letter base name is cut to 31 characters for the database name.
    EXPECT_EQ(State().toPdb.databaseName.bytes(), std::string(31, 'a'));
}

TEST_F(PagesTest, ToCsvAsksForTheInputThenTheOutputAndCancels) {
    // With names not derived, the chosen input leaves the output empty, so its check runs too.
    State().deriveNames = false;  // as in a batch run; otherwise the chosen input names the output
    // Answers are used in order: Ok to the first message opens the input dialog, which returns the
    // one queued file, and Cancel to the second message ends the run before any save dialog.
    dialogs.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
    dialogs.files = {"/d/addr.pdb"};
    window.ToCSVButtonClick();
    EXPECT_EQ(dialogs.transcript,
              (Transcript{"ERROR: You need to specify an input (.PDB) file to convert!", "dialog OpenPDB []",
                          "ERROR: You need to specify an output (.CSV) file to create!"}));
    EXPECT_EQ(State().status, "Conversion Cancelled!");
}

TEST_F(PagesTest, AnInputChosenInTheDialogNamesTheOutput) {
    // Names are derived here, so the chosen missing.pdb proposes missing.csv; the conversion then
    // fails because the input does not exist.
    dialogs.answers = {MessageAnswer::Ok};
    dialogs.files = {dir.File("missing.pdb")};
    window.ToCSVButtonClick();
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), dir.File("missing.csv"));
    EXPECT_EQ(State().status, "ERROR:In Conversion!");
}

TEST_F(PagesTest, ToCsvCancelledInTheFileDialog) {
    State().toCsv.pdbFileName = vel::FileName("/d/addr.pdb");
    dialogs.answers = {MessageAnswer::Ok};
    // With no file queued the save dialog returns nothing, and the run is cancelled.
    window.ToCSVButtonClick();
    EXPECT_EQ(dialogs.transcript.back(), "dialog SaveCSV []");
    EXPECT_EQ(State().status, "Conversion Cancelled!");
}

TEST_F(PagesTest, ExistingOutputAsksAndNoOffersAnotherName) {
    PrepareDatabase();
    std::string taken = dir.File("taken.csv");
    WriteFile(taken, "old");
    State().toCsv.pdbFileName = vel::FileName(pdb);
    State().toCsv.csvFileName = vel::FileName(taken);
    dialogs.transcript.clear();
    // The first dialog returns taken.csv again, which asks again; the second returns fresh.csv,
    // which is written while taken.csv keeps old.
    dialogs.files = {taken, dir.File("fresh.csv")};
    window.ToCSVButtonClick();
    std::string question = "Question: File:" + taken + " Exists.  Overwrite?";
    // The save dialog opens preset with the name just declined.
    EXPECT_EQ(dialogs.transcript, (Transcript{question, "dialog SaveCSV [" + taken + "]", question,
                                              "dialog SaveCSV [" + taken + "]"}));
    EXPECT_EQ(State().status, "Conversion Successful!");
    EXPECT_EQ(ReadFile(taken), "old");
    EXPECT_EQ(ReadFile(dir.File("fresh.csv")), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
}

TEST_F(PagesTest, ExistingOutputIsReplacedWithYesOrTheOverwriteOption) {
    PrepareDatabase();
    std::string out = dir.File("out.csv");
    State().toCsv.pdbFileName = vel::FileName(pdb);
    State().toCsv.csvFileName = vel::FileName(out);
    State().toCsv.firstRecordFieldNames = true;
    WriteFile(out, "old");
    // Yes replaces the file; setting overwrite on the second run removes the question, so the
    // transcript stays empty.
    dialogs.answers = {MessageAnswer::Yes};
    window.ToCSVButtonClick();
    EXPECT_EQ(ReadFile(out), "Name,Age\r\nAnn,5\r\nBob,7\r\n");

    WriteFile(out, "old");
    dialogs.transcript.clear();
    window.GetEngine().options.overwrite = true;
    window.ToCSVButtonClick();
    EXPECT_TRUE(dialogs.transcript.empty());
    EXPECT_EQ(ReadFile(out), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
}

TEST_F(PagesTest, ExportUsesThePreferencesAndTheQuotesBox) {
    PrepareDatabase();
    State().toCsv.pdbFileName = vel::FileName(pdb);
    State().toCsv.csvFileName = vel::FileName(dir.File("q.csv"));
    State().toCsv.useQuotes = true;
    // The separator comes from the preferences and the quotes box quotes every field, names
    // included.
    State().preferences.csvSeparator = ";";
    window.ToCSVButtonClick();
    EXPECT_EQ(ReadFile(dir.File("q.csv")), "\"Name\";\"Age\"\r\n\"Ann\";\"5\"\r\n\"Bob\";\"7\"\r\n");
    State().toCsv.firstRecordFieldNames = false;
    // q.csv exists from the first run, so overwrite avoids the question on the second.
    window.GetEngine().options.overwrite = true;
    window.ToCSVButtonClick();
    EXPECT_EQ(ReadFile(dir.File("q.csv")), "\"Ann\";\"5\"\r\n\"Bob\";\"7\"\r\n") << "the names box";
}

TEST_F(PagesTest, AFailedExportSaysSo) {
    State().toCsv.pdbFileName = vel::FileName(dir.File("missing.pdb"));
    State().toCsv.csvFileName = vel::FileName(dir.File("out.csv"));
    window.ToCSVButtonClick();
    // The status line shows the announcement first and then the error.
    EXPECT_EQ(dialogs.statuses.front(), "Converting to .CSV...");
    EXPECT_EQ(State().status, "ERROR:In Conversion!");
}

// A first start reads a CSV file that is UTF-8 as UTF-8 and says so; a Windows-1252
// file stays Windows-1252. Either way the database holds Windows-1252.
TEST_F(PagesTest, AUtf8CsvFileIsReadAsUtf8AndTheStatusLineSaysSo) {
    struct Case {
        const char* name;
        std::string csv;
        std::string status;
    };
    const Case cases[] = {
        {"UTF-8", "Item;Price\nCaf\xC3\xA9;3,50\n",
         "Conversion Successful! (the .CSV file was read as UTF-8)"},
        {"Windows-1252", "Item;Price\nCaf\xE9;3,50\n", "Conversion Successful!"},
    };
    // Both cases write the same pdb and back.csv, so overwrite keeps the second case from being
    // asked about them.
    window.GetEngine().options.overwrite = true;  // the outputs of the case before
    for (const Case& c : cases) {
        WriteFile(csvIn, c.csv);
        State().preferences.csvSeparator = ";";
        State().toPdb.csvFileName2 = vel::FileName(csvIn);
        State().toPdb.pdbFileName2 = vel::FileName(pdb);
        State().toPdb.databaseName = vel::DatabaseText("Prices");
        // Only a build from a UTF-8 file adds the note to the status line.
        ASSERT_EQ(window.ToPDBButtonClick(), vel::Outcome::Succeeded) << c.name;
        EXPECT_EQ(State().status, c.status) << c.name;
        State().toCsv.pdbFileName = vel::FileName(pdb);
        State().toCsv.csvFileName = vel::FileName(dir.File("back.csv"));
        ASSERT_EQ(window.ToCSVButtonClick(), vel::Outcome::Succeeded) << c.name;
        EXPECT_EQ(State().status, "Conversion Successful!") << "an export says nothing of it";
        // In both cases the export writes the single byte 0xE9 with CRLF line ends, though the
        // input lines ended in LF.
        EXPECT_EQ(ReadFile(dir.File("back.csv")), "Item;Price\r\nCaf\xE9;3,50\r\n") << c.name;
    }
}

// The checks run in a fixed order: input, output, then name.
TEST_F(PagesTest, ToPdbChecksItsControlsInOrder) {
    State().toPdb.autoInstallCheck = false;
    // Each Ok opens a dialog for the missing file; the name error has no dialog, so the run is
    // cancelled after it.
    dialogs.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
    dialogs.files = {"/x/in.csv", "/x/out.pdb"};
    // Names stay underived, so the chosen in.csv does not fill in the output or the name.
    State().deriveNames = false;
    window.ToPDBButtonClick();
    // One message, too long for one line.
    const std::string noName =
        "ERROR: You need to specify a Name (in Database Name) for the database when loaded into "
        "your PalmPilot/Workpad!";
    EXPECT_EQ(dialogs.transcript,
              (Transcript{"ERROR: You need to specify an input (.CSV) file to convert!", "dialog OpenCSV []",
                          "ERROR: You need to specify an output (.PDB) file to create!", "dialog SavePDB []",
                          noName}));
    EXPECT_EQ(State().status, "Conversion Cancelled!");
}

TEST_F(PagesTest, ToPdbChecksTheFieldInformationFile) {
    PrepareDatabase();
    // The field-information box is chosen but no database has been given for it yet.
    window.UsePDBFileClick();
    State().toPdb.pdbFileName2 = vel::FileName(dir.File("new.pdb"));
    dialogs.transcript.clear();
    dialogs.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok};
    // The dialogs in turn return: a file that does not exist, the output itself, and then NEW.pdb
    // as a new output name.
    dialogs.files = {dir.File("none.pdb"), pdb, dir.File("NEW.pdb")};
    State().toPdb.pdbFileName2 = vel::FileName(pdb);
    window.ToPDBButtonClick();
    // Each message is one entry of the transcript, however many lines it takes here.
    const std::string missing =
        "ERROR: The Database (.PDB) file you specified to use for the field information does not exist. "
        "You need to choose a valid .PDB file!";
    const std::string sameFile =
        "ERROR: The Database (.PDB) file you specified for output cannot be the same file as the .PDB "
        "file you specified for field information. You will need to choose a different output .PDB file!";
    // Each refusal reopens a dialog preset with the rejected name, and the run ends in success
    // once the names differ.
    EXPECT_EQ(
        dialogs.transcript,
        (Transcript{"ERROR: You need to specify a Database (.PDB) file to use for the field information!",
                    "dialog OpenPDB []", missing, "dialog OpenPDB [" + dir.File("none.pdb") + "]", sameFile,
                    "dialog SavePDB [" + pdb + "]"}));
    EXPECT_EQ(State().status, "Conversion Successful!");
}

// One file under two names (a link, "./") is refused; on this platform a name in
// another letter case is another file.
TEST_F(PagesTest, TheFieldInformationFileIsNeverTheOutputWhateverItsName) {
    PrepareDatabase();
    // The link and the ./ path each reach people.pdb under another name.
    std::filesystem::create_symlink(pdb, dir.File("link.pdb"));
    for (const std::string& output : {dir.File("link.pdb"), dir.Path().string() + "/./people.pdb"}) {
        dialogs.transcript.clear();
        window.UsePDBFileClick();
        State().toPdb.csvFileName2 = vel::FileName(csvIn);
        State().toPdb.databaseName = vel::DatabaseText("People");
        State().toPdb.pdbFileForInfo = vel::FileName(pdb);
        State().toPdb.pdbFileName2 = vel::FileName(output);
        // Both names are refused as the field-information file, and the run is cancelled.
        EXPECT_EQ(window.ToPDBButtonClick(), vel::Outcome::Cancelled) << output;
        EXPECT_NE(FirstMessage().find("cannot be the same file"), std::string::npos) << output;
    }
    WriteFile(dir.File("PEOPLE.PDB"), "another file");
    State().toPdb.pdbFileName2 = vel::FileName(dir.File("PEOPLE.PDB"));
    // PEOPLE.PDB already exists, so overwrite is needed for the build to run without a question.
    window.GetEngine().options.overwrite = true;
    EXPECT_EQ(window.ToPDBButtonClick(), vel::Outcome::Succeeded);
}

TEST_F(PagesTest, NoConversionWritesOntoItsOwnInput) {
    PrepareDatabase();
    // link.csv points at the database that the export reads.
    std::filesystem::create_symlink(pdb, dir.File("link.csv"));
    window.GetEngine().options.overwrite = true;
    State().toCsv.pdbFileName = vel::FileName(pdb);
    State().toCsv.csvFileName = vel::FileName(dir.File("link.csv"));
    // Even with overwrite set, writing through the link onto the input is refused.
    EXPECT_EQ(window.ToCSVButtonClick(), vel::Outcome::Cancelled);
    EXPECT_NE(FirstMessage().find("is the input file itself"), std::string::npos);

    State().toPdb.csvFileName2 = vel::FileName(csvIn);
    // ./in.csv is the CSV input under another name, so this build is refused too.
    State().toPdb.pdbFileName2 = vel::FileName(dir.Path().string() + "/./in.csv");
    EXPECT_EQ(window.ToPDBButtonClick(), vel::Outcome::Cancelled);
    EXPECT_EQ(ReadFile(csvIn), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
    // Neither the input nor the link was replaced.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.csv")));
}

TEST_F(PagesTest, ASuccessfulBuildInstallsForTheSelectedUser) {
    // Setting the CSV name derives in.pdb and the name in, so the page can build without further
    // input.
    window.SetCSVFileName2(vel::FileName(csvIn));
    window.SelectInstallUser(1);
    window.ToPDBButtonClick();
    EXPECT_EQ(State().status, "Conversion Successful!");
    // Only a successful build queues its output, here for user 1 with the derived path.
    EXPECT_EQ(users.installs, (std::vector<std::pair<int, std::string>>{{1, dir.File("in.pdb")}}));
}

TEST_F(PagesTest, AFailedBuildInstallsNothing) {
    State().toPdb.csvFileName2 = vel::FileName(dir.File("missing.csv"));
    State().toPdb.pdbFileName2 = vel::FileName(dir.File("out.pdb"));
    State().toPdb.databaseName = vel::DatabaseText("X");
    window.SelectInstallUser(0);
    window.ToPDBButtonClick();
    EXPECT_EQ(State().status, "ERROR:In Conversion!");
    EXPECT_TRUE(users.installs.empty());
}

TEST_F(PagesTest, AnInstallUserBeyondTheListInstallsNothingAndSaysSo) {
    window.SetCSVFileName2(vel::FileName(csvIn));
    // 5 is beyond the list: the build still succeeds but queues nothing, and the last message says
    // why.
    window.SelectInstallUser(5);
    window.ToPDBButtonClick();
    EXPECT_EQ(State().status, "Conversion Successful!");
    EXPECT_TRUE(users.installs.empty());
    EXPECT_EQ(dialogs.transcript.back(),
              "ERROR: No HotSync user is selected, so the database will not be queued for installation.");
}

// Until databases hold another code page, a name with characters Windows-1252 lacks
// is refused before anything is written, whether it came from the CSV file's name or
// was typed; a name it can hold is built.
TEST_F(PagesTest, ANameTheDatabaseCannotHoldIsRefused) {
    // Lists each code point the name holds that cannot be converted.
    const std::string refusal =
        "ERROR: The database name holds characters that a database name cannot hold (U+65E5 U+672C U+8A9E). "
        "You need to choose a different Name!";
    struct Case {
        const char* name;
        std::string csv;                   // the input's name, which proposes the database name
        std::optional<std::string> typed;  // UTF-8, typed over the proposal
        bool refused;
    };
    // The file name proposes the database name; a typed name replaces that proposal, so a holdable
    // typed name lets the third case build.
    const Case cases[] = {
        {"the file's name", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.csv", std::nullopt, true},
        {"a typed name", "sales.csv", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", true},
        {"a name typed over the file's", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.csv", "Caf\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        dialogs.transcript.clear();
        WriteFile(dir.File(c.csv), "Name\r\nAnn\r\n");
        window.SetCSVFileName2(vel::FileName(dir.File(c.csv)));
        // TypeDatabaseName takes the UTF-8 text as typed.
        if (c.typed) window.TypeDatabaseName(vel::Utf8(*c.typed));
        State().toPdb.autoInstallCheck = false;
        // Removes the previous case's output so that the exists check reflects this case alone.
        std::filesystem::remove(State().toPdb.pdbFileName2.bytes());
        vel::Outcome outcome = window.ToPDBButtonClick();
        EXPECT_EQ(outcome == vel::Outcome::Failed, c.refused) << c.name;
        EXPECT_EQ(std::filesystem::exists(State().toPdb.pdbFileName2.bytes()), !c.refused) << c.name;
        if (c.refused) {
            EXPECT_EQ(dialogs.transcript, Transcript{refusal}) << c.name;
            // nameAsGiven keeps the UTF-8 text as entered, typed or taken from the file, for the
            // message to show.
            EXPECT_EQ(State().toPdb.nameAsGiven.bytes(),
                      c.typed.value_or("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"))
                << c.name << ": shown as given";
        }
    }
}

// Told before the conversion starts: also a build that then fails has said it.
TEST_F(PagesTest, AnInstallThatCannotHappenIsToldBeforeTheBuild) {
    // The explicit length keeps the bytes after the embedded NUL; a bare literal would end at the
    // NUL.
    WriteFile(dir.File("nul.csv"), std::string("Name\r\nA\0B\r\n", 10));
    window.SetCSVFileName2(vel::FileName(dir.File("nul.csv")));
    window.SelectInstallUser(5);
    window.ToPDBButtonClick();
    EXPECT_EQ(State().status, "ERROR:In Conversion!");
    ASSERT_FALSE(dialogs.transcript.empty());
    // front(): the install warning comes before any failure message from the build.
    EXPECT_EQ(dialogs.transcript.front(),
              "ERROR: No HotSync user is selected, so the database will not be queued for installation.");
}

// The list always shows a user: the last to HotSync, else the first, also after the
// box was cleared; ticking the box installs to that user.
TEST_F(PagesTest, TheInstallListShowsTheLastUserToHotSync) {
    struct Case {
        const char* name;
        int lastUser;
        int shown;
    };
    // lastUser is the user index the fake user list reports, -1 for none; shown is the index the
    // list must then show.
    const Case cases[] = {{"LastUserName names Bob", 1, 1}, {"no LastUserName", -1, 0}};
    for (const Case& c : cases) {
        users.lastUser = c.lastUser;
        // -1 clears the box but still shows a user in the list.
        window.SelectInstallUser(-1);
        EXPECT_FALSE(State().toPdb.autoInstallCheck) << c.name;
        EXPECT_EQ(State().toPdb.pdbUsersIndex, c.shown) << c.name;
        State().toPdb.pdbUsersIndex = -1;  // a list left without a selection
        State().toPdb.autoInstallCheck = true;
        // AutoInstallCheckClick with the box ticked and no selection picks the same user again.
        window.AutoInstallCheckClick();
        EXPECT_EQ(State().toPdb.pdbUsersIndex, c.shown) << c.name << ": ticking the box selects a user";
    }
}

TEST_F(PagesTest, RadioButtonsAndInstallBoxKeepTheirControlsInStep) {
    // Choosing field information from a database shows its controls and clears the
    // create-text-fields button.
    window.UsePDBFileClick();
    EXPECT_TRUE(State().toPdb.fieldInfoShown);
    EXPECT_FALSE(State().toPdb.createTextFields);
    window.CreateTextFieldsClick();
    EXPECT_FALSE(State().toPdb.fieldInfoShown);
    EXPECT_FALSE(State().toPdb.usePDBFile);
    State().toPdb.autoInstallCheck = false;
    window.AutoInstallCheckClick();
    // Unticking the install box disables the user list.
    EXPECT_FALSE(State().toPdb.pdbUsersEnabled);
}

TEST_F(PagesTest, PickerButtonsReportTheirOutcome) {
    State().toCsv.pdbFileName = vel::FileName("/kept.pdb");
    // With no pick set up, the picker reports Cancelled.
    window.BrowsePDBClick();
    EXPECT_EQ(State().status, "Cancelled");
    // A pick reported with -1 and an empty name leaves the input as it was.
    dialogs.picked = {true, -1, vel::FileName("")};
    window.BrowsePDBClick();
    EXPECT_EQ(State().status, "File Not Selected");
    EXPECT_EQ(State().toCsv.pdbFileName.bytes(), "/kept.pdb");
    // A pick with a file sets the input and derives the CSV name from it.
    dialogs.picked = {true, 3, vel::FileName("/backup/addr.pdb")};
    window.BrowsePDBClick();
    EXPECT_EQ(State().status, "OK");
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), "/backup/addr.csv");
}

}  // namespace
