// velconv as a new user meets it today: a spreadsheet's UTF-8 CSV with ";" between
// values, characters a database cannot hold, lines with values too many, messages
// that say why and start with the program's name, and the HotSync users by index
// and folder. Run as a child process, as scripts run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "velconv/cli/Program.h"
#include "velconv/support/ChildProcess.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

// kMark is written in front of the CSV in the import tests. The UTF-8 export gives back
// kSpreadsheet without it, so the mark is consumed when the file is read.
const std::string kMark = "\xEF\xBB\xBF";
// The values are separated by ";" and the prices use decimal commas, so splitting on commas would
// break them. The names hold multibyte UTF-8 characters.
const std::string kSpreadsheet =
    "Name;Price;City\r\nJos\xC3\xA9 M\xC3\xBCller;12,50;K\xC3\xB6ln\r\n"
    "Zo\xC3\xAB;3,00;Paris\r\n";

class TodaysFiles : public testing::Test {
protected:
    std::string File(const std::string& name) const { return work.File(name); }
    ProgramRun Run(const std::vector<std::string>& args, const std::string& input = "") const {
        return RunVelconv(args, work.Path(), {}, input);
    }

    TempDir work;
};

TEST_F(TodaysFiles, ASpreadsheetCsvIsBuiltIntoTheRightFieldsAndExportedBackAsTheSameText) {
    WriteFile(File("sheet.csv"), kMark + kSpreadsheet);
    ProgramRun built = Run({"import", "sheet.csv", "sheet.pdb"});
    EXPECT_EQ(built.status, 0) << built.err;
    // The whole error stream is compared. The separator message comes first, then the two progress
    // lines, and only the message carries the program's prefix.
    EXPECT_EQ(
        built.err,
        "velconv: the first line holds no \",\" but \";\", so they separate the values (--separator sets "
        "another)\nConverting to .PDB...\nConversion Successful!\n");
    // The database holds Windows-1252: exported as it is, the accents are single bytes.
    EXPECT_EQ(Run({"export", "sheet.pdb", "-", "--separator", ";"}).out,
              "Name;Price;City\r\nJos\xE9 M\xFCller;12,50;K\xF6ln\r\nZo\xEB;3,00;Paris\r\n");
    // With --encoding utf-8, the export gives back exactly the original text, without the mark.
    ProgramRun back = Run({"export", "sheet.pdb", "-", "--separator", ";", "--encoding", "utf-8"});
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.out, kSpreadsheet);
    // On the terminal the table and the description are UTF-8 too.
    EXPECT_NE(Run({"sheet.pdb"}).out.find("Jos\xC3\xA9 M\xC3\xBCller\t12,50\tK\xC3\xB6ln\n"),
              std::string::npos);
}

TEST_F(TodaysFiles, ACharacterOutsideWindows1252StopsTheImportAndLeavesNoOutput) {
    WriteFile(File("sheet.csv"), kMark + "Name;City\r\nAnn;Rome\r\nBo;\xE5\x8C\x97\xE4\xBA\xAC\r\n");
    ProgramRun run = Run({"import", "sheet.csv", "sheet.pdb"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("velconv: ERROR!: ERROR:sheet.csv line 3, column 4: the character U+5317 has no "
                           "Windows-1252 form; nothing was built.\n"),
              std::string::npos)
        << run.err;
    // No database file is created, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(File("sheet.pdb")));
}

TEST_F(TodaysFiles, ExtraValuesAreReportedAndTheBuildStillSucceeds) {
    WriteFile(File("wide.csv"), "Name,Age\r\nAnn,5\r\nBob,7,x\r\nCy,9,y,z\r\n");
    ProgramRun run = Run({"import", "wide.csv", "wide.pdb"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(
        run.err.find("velconv: Warning: wide.csv: line 3 holds more values than the database has fields (2); "
                     "the extra values were left out (2 lines of the file had extra values).\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(Run({"export", "wide.pdb", "-"}).out, "Name,Age\r\nAnn,5\r\nBob,7\r\nCy,9\r\n");
}

TEST_F(TodaysFiles, ImportReadsTheCsvFromStandardInput) {
    WriteFile(File("in.csv"), "Name,Age\r\nAnn,5\r\n");
    // The second argument of Run names a file fed to the child as standard input. With no CSV file
    // to name the database after, it takes the stem of piped.pdb.
    ProgramRun run = Run({"import", "-", "piped.pdb"}, File("in.csv"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Run({"export", "piped.pdb", "-"}).out, "Name,Age\r\nAnn,5\r\n");
    EXPECT_NE(Run({"info", "piped.pdb"}).out.find("Name: piped\n"), std::string::npos)
        << "named after the database, as there is no CSV file to name it";
    WriteFile(File("empty"), "");
    EXPECT_EQ(Run({"import", "-", "none.pdb"}, File("empty")).status, 0)
        << "an empty input builds an empty database";

    std::filesystem::create_directories(File("folder"));
    // A folder as standard input makes the read fail with "Is a directory". The run ends in 1 and
    // creates no output, rather than building an empty database.
    ProgramRun unreadable = Run({"import", "-", "unread.pdb"}, File("folder"));
    EXPECT_EQ(unreadable.status, 1) << "an input that cannot be read is no empty CSV text";
    EXPECT_NE(unreadable.err.find("cannot read standard input: Is a directory"), std::string::npos)
        << unreadable.err;
    EXPECT_FALSE(std::filesystem::exists(File("unread.pdb")));
}

// info prints the creation, modification and backup times as date-times, with "never" for a backup
// time that was not set, all on one line with the modification number.
TEST_F(TodaysFiles, InfoShowsTheHeaderDatesAsDates) {
    WriteFile(File("in.csv"), "Name\r\nAnn\r\n");
    ASSERT_EQ(Run({"import", "in.csv", "in.pdb"}).status, 0);
    EXPECT_NE(Run({"info", "in.pdb"})
                  .out.find("Created: 1998-04-30T21:07:10  Modified: 1998-04-30T21:07:15  Backed up: never  "
                            "Modification number: 86\n"),
              std::string::npos);
}

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    // The text is matched whole, unless it starts with "...": then the rest only has to appear
    // somewhere in the error stream.
    std::string err;  // the whole of standard error, or a part of it after "..."
};

class Messages : public TodaysFiles, public testing::WithParamInterface<MessageCase> {
protected:
    // SetUp runs for every parameter. It builds people.pdb through the child itself. old.csv and
    // old.pdb exist so that the overwrite questions come up, and text.pdb holds text that is no
    // database.
    void SetUp() override {
        WriteFile(File("people.csv"), "Name,Age\r\nAnn,5\r\n");
        ASSERT_EQ(Run({"import", "people.csv", "people.pdb"}).status, 0);
        WriteFile(File("old.csv"), "old");
        WriteFile(File("old.pdb"), "old");
        // A 78-byte file of zero bytes with two tags written in, at offsets 0 and 60. The info
        // case expects velconv to call it a doc file.
        std::string doc(78, '\0');
        doc.replace(0, 4, "Memo");
        doc.replace(60, 8, "TEXtREAd");
        WriteFile(File("memo.pdb"), doc);
        WriteFile(File("text.pdb"), "just some text\n");
    }
};

TEST_P(Messages, SayWhyAndEndWithTheirStatus) {
    const MessageCase& c = GetParam();
    ProgramRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    // starts_with is the C++20 member of std::string.
    if (c.err.starts_with("...")) {
        EXPECT_NE(run.err.find(c.err.substr(3)), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err, c.err);
    }
    // None of these runs is a keyword run, so none echoes its numbered arguments.
    EXPECT_EQ(run.out.find("1:"), std::string::npos) << "no echo of the arguments";
}

// Every line of an error or question carries the "velconv: " prefix, while "Conversion Cancelled!"
// does not. Usage errors and declined overwrites end in 2, failed conversions in 1.
INSTANTIATE_TEST_SUITE_P(
    Console, Messages,
    testing::Values(
        MessageCase{"UnknownCommand",
                    {"frobnicate", "x.pdb"},
                    2,
                    "velconv: unknown command 'frobnicate'\nUsage: velconv COMMAND [OPTIONS] FILES\n"
                    "Try 'velconv --help'.\n"},
        MessageCase{"UnknownOption",
                    {"export", "--bogus"},
                    2,
                    "velconv: unknown option --bogus\nTry 'velconv --help'.\n"},
        MessageCase{
            "MissingFileSaysWhy",
            {"export", "nope.pdb", "x.csv"},
            1,
            "...velconv: ERROR!: ERROR: Cannot Open File: nope.pdb for reading: No such file or directory\n"},
        MessageCase{
            "EveryLineOfAMessageIsTheProgramsOwn",
            {"export", "text.pdb", "x.csv"},
            1,
            "...velconv: ERROR!: ERROR: Reading header!\nvelconv: Make sure you are converting a Velmora "
            "data file!\nvelconv: text.pdb is no handheld database at all.\n"},
        MessageCase{"ADocFileIsToldWhatItIs",
                    {"info", "memo.pdb"},
                    1,
                    "velconv: ERROR!: memo.pdb is a doc file, not a Velmora database.\n"},
        MessageCase{"ADatabaseIsNoCsvFile",
                    {"import", "people.pdb", "y.pdb"},
                    1,
                    "...velconv: ERROR!: ERROR:people.pdb is a Velmora database, not a CSV file!\n"},
        MessageCase{"ExportDeclinedOverwrite",
                    {"export", "people.pdb", "old.csv"},
                    2,
                    "velconv: Question: File:old.csv Exists.  Overwrite?\nConversion Cancelled!\n"
                    "velconv: old.csv was left as it was; use --overwrite to replace it\n"},
        MessageCase{"ImportDeclinedOverwrite",
                    {"import", "people.csv", "old.pdb"},
                    2,
                    "...velconv: old.pdb was left as it was; use --overwrite to replace it\n"},
        MessageCase{"PrintDeclinedOverwrite",
                    {"print", "people.pdb", "--pdf", "old.csv"},
                    2,
                    "...use --overwrite to replace it\n"},
        MessageCase{"ShortHelp", {"-h"}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TodaysFiles, ShortHelpIsTheHelp) {
    ProgramRun shortHelp = Run({"-h"});
    // -h gives exactly the --help text, which covers --encoding and the users command.
    EXPECT_EQ(shortHelp.out, Run({"--help"}).out);
    EXPECT_NE(shortHelp.out.find("--encoding"), std::string::npos);
    EXPECT_NE(shortHelp.out.find("velconv users"), std::string::npos);
}

// The users and the install, in-process over fake users whose folders differ from
// their names.
class Users : public testing::Test {
protected:
    // The folders differ from the names, so the install test can tell whether an index, a name or
    // a folder was matched.
    Users() { users.folders = {"AnnF", "BobF", "CyF"}; }
    // Runs in-process and returns the status. Output and messages collect in out and err.
    int Run(const std::vector<std::string>& args) { return vel::RunProgram(args, context); }

    TempDir dir;
    ScriptedDialogs dialogs;
    FakeUsers users;
    std::ostringstream out, err;
    vel::ProgramContext context{dialogs, users, dir.File("VX.INI"), out, err};
};

TEST_F(Users, AreListedWithTheirIndexAndFolder) {
    EXPECT_EQ(Run({"users"}), 0);
    // Each user is printed as its index, name and folder, separated by tabs. An extra operand is a
    // usage error, ending in 2.
    EXPECT_EQ(out.str(), "0\tAnn\tAnnF\n1\tBob\tBobF\n2\tCy\tCyF\n");
    EXPECT_EQ(Run({"users", "extra"}), 2);
}

TEST_F(Users, WithoutAnyTheListFails) {
    // FakeUsers with an empty list makes the listing fail with 1, with one line on the error
    // stream.
    FakeUsers none{{}};
    vel::ProgramContext empty{dialogs, none, dir.File("VX.INI"), out, err};
    EXPECT_EQ(vel::RunProgram({"users"}, empty), 1);
    EXPECT_EQ(err.str(), "velconv: no HotSync users found\n");
}

TEST_F(Users, InstallTakesAnIndexANameOrAFolder) {
    WriteFile(dir.File("in.csv"), "Name\r\nAnn\r\n");
    // "2" is taken as an index, "Bob" as a name giving 1, and "AnnF" as a folder giving 0.
    // --overwrite is needed because out.pdb exists from the second run on.
    for (const char* user : {"2", "Bob", "AnnF"}) {
        EXPECT_EQ(Run({"import", dir.File("in.csv"), dir.File("out.pdb"), "--overwrite", "--install", user}),
                  0)
            << user;
    }
    // The installs are recorded in the order of the runs, each with its user index and database
    // path.
    EXPECT_EQ(users.installs,
              (std::vector<std::pair<int, std::string>>{
                  {2, dir.File("out.pdb")}, {1, dir.File("out.pdb")}, {0, dir.File("out.pdb")}}));
}

}  // namespace
