// The velconv program run as a child process, as scripts and the desktop front-end run
// it: exit statuses, standard output, and the named commands agreeing with the keywords.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CsvImport.h"
#include "engine/MasterRecord.h"
#include "hotsync/HotSyncDataHint.h"
#include "support/FakeEngineUi.h"
#include "velconv/support/ChildProcess.h"

namespace {

// The CSV that every database in this file starts from. Because a default export of the built
// database must give it back byte for byte, with its header line and CRLF line ends, tests compare
// outputs against it directly.
constexpr const char* kPeopleCsv = "Name,Age\r\nAnn,5\r\nBob,7\r\n";

// Gives a database a password by rewriting its definition record in place.
void Protect(const std::string& file, const std::string& password) {
    std::string bytes = ReadFile(file);
    // at(i) widens byte i through unsigned char before the shift, so a byte of 0x80 or more does
    // not sign-extend into the high bits of the offset.
    auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    // Bytes 78 to 81, read big-endian, give the offset at which the definition record is parsed.
    // For example, bytes 00 00 01 00 give offset 256.
    std::size_t offset = at(78) << 24 | at(79) << 16 | at(80) << 8 | at(81);
    // The parser is handed the whole tail of the file from that offset, not a slice cut to the
    // record's length.
    vel::MasterRecord master = vel::ParseMasterRecord(vel::ViewOf(std::string_view(bytes).substr(offset)));
    vel::SetText(master.password, password);
    vel::Bytes record = vel::SerializeMasterRecord(master);
    // Replaces exactly as many bytes as the new record has. When the rewritten record is as long
    // as the parsed one, the file keeps its length and everything after the record keeps its
    // offset.
    bytes.replace(offset, record.size(), std::string(record.begin(), record.end()));
    WriteFile(file, bytes);
}

// Without the line that carries the time the database was made.
std::string WithoutDates(const std::string& description) {
    std::string kept;
    std::size_t start = 0;
    while (start < description.size()) {
        std::size_t end = description.find('\n', start);
        // A last line with no newline runs to the end of the string, and end + 1 keeps each
        // newline with its own line, so kept lines join back unchanged.
        end = end == std::string::npos ? description.size() : end + 1;
        std::string line = description.substr(start, end - start);
        // rfind at position 0 matches only at the start of the line, so every line not beginning
        // with "Created:" is kept. For example, "A\nCreated: x\nB\n" becomes "A\nB\n". The other
        // header times printed on that same line go with it.
        if (line.rfind("Created:", 0) != 0) kept += line;
        start = end;
    }
    return kept;
}

// Each test gets a fresh temporary folder, and the child runs with that folder as its working
// directory. Relative names in the arguments, such as people.pdb, therefore resolve inside it.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(File("people.csv"), kPeopleCsv);
        FakeEngineUi ui;
        vel::Engine engine(ui, ui);
        // The database is built in-process through the engine rather than through velconv, so a
        // broken importer fails the setup before any run. The call returns 1 when the build
        // succeeds.
        ASSERT_EQ(vel::ImportFromCsv(engine, File("people.csv"), File("people.pdb"), ""), 1);
        // existing.csv must already be there for the cases that export onto an existing output,
        // with or without --overwrite.
        WriteFile(File("existing.csv"), "old");
    }
    std::string File(const std::string& name) const { return work.File(name); }
    ProgramRun Run(const std::vector<std::string>& args) const { return RunVelconv(args, work.Path()); }

    TempDir work;
};

// name serves both as the gtest parameter name and as the failure message, so each value must be
// unique and usable as a test name.
struct StatusCase {
    const char* name;
    std::vector<std::string> args;
    int status;
};

class ExitStatusTest : public ProgramTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(ExitStatusTest, TellsTheOutcome) {
    EXPECT_EQ(Run(GetParam().args).status, GetParam().status) << GetParam().name;
}

// The statuses follow one scheme. 0 is success, including help and version. 1 is a conversion that
// fails, whether it was started by name or by keyword. 2 is a cancelled run or a bad command line:
// a missing input name, an unknown option, an option of another command, a wrong operand count, no
// command at all, or an existing output with no --overwrite and no terminal to ask.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExitStatusTest,
    testing::Values(
        StatusCase{"ExportSucceeds", {"export", "people.pdb", "new.csv"}, 0},
        StatusCase{
            "KeywordExportSucceeds", {"command:tocsv", "csv:infile:{people.pdb}", "csv:outfile:{k.csv}"}, 0},
        StatusCase{"ImportSucceeds", {"import", "people.csv", "new.pdb"}, 0},
        StatusCase{"MissingDatabaseFails", {"export", "missing.pdb", "new.csv"}, 1},
        StatusCase{"KeywordFailureIsNoLongerSuccess",
                   {"command:tocsv", "csv:infile:{missing.pdb}", "csv:outfile:{k.csv}"},
                   1},
        StatusCase{"MissingInputNameCancels", {"command:tocsv"}, 2},
        StatusCase{"ExistingOutputWithoutTerminalCancels", {"export", "people.pdb", "existing.csv"}, 2},
        StatusCase{"OverwriteReplaces", {"export", "people.pdb", "existing.csv", "--overwrite"}, 0},
        StatusCase{"UnknownOption", {"export", "--bogus", "people.pdb", "x.csv"}, 2},
        StatusCase{"OptionOfAnotherCommand", {"export", "people.pdb", "x.csv", "--name", "N"}, 2},
        StatusCase{"WrongOperandCount", {"info"}, 2}, StatusCase{"NothingToConvert", {}, 2},
        StatusCase{"Help", {"--help"}, 0}, StatusCase{"Version", {"--version"}, 0},
        StatusCase{"ConsoleOptionIsTakenOff", {"--console", "info", "people.pdb"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With "-" as the output, only the CSV reaches standard output. The progress lines go to the error
// stream, so a pipe receives nothing but data.
TEST_F(ProgramTest, ExportToStandardOutputWritesNothingButTheCsv) {
    ProgramRun run = Run({"export", "people.pdb", "-"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kPeopleCsv);
    EXPECT_EQ(run.err, "Converting to .CSV...\nConversion Successful!\n");
}

// Covers three kinds of output. An overwrite through a symbolic link writes into the link's target
// and leaves the link in place. An import through a link does the same for a database. A device
// path such as /dev/stdout is written straight into rather than replaced.
TEST_F(ProgramTest, OutputsKeepLinksAndGoStraightIntoWhatIsNoRegularFile) {
    std::filesystem::create_directories(work.Path() / "real");
    WriteFile(File("real/people.csv"), "old");
    std::filesystem::create_symlink("real/people.csv", work.Path() / "link.csv");
    ASSERT_EQ(Run({"export", "people.pdb", "link.csv", "--overwrite"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(work.Path() / "link.csv"));
    EXPECT_EQ(ReadFile(File("real/people.csv")), kPeopleCsv);

    // The first import makes link.pdb a plain file. The next two steps move it into real/ and put
    // a link in its place, so that the second import has to overwrite through a link.
    ASSERT_EQ(Run({"import", "people.csv", "link.pdb"}).status, 0);
    std::filesystem::rename(work.Path() / "link.pdb", work.Path() / "real" / "people.pdb");
    std::filesystem::create_symlink("real/people.pdb", work.Path() / "link.pdb");
    ASSERT_EQ(Run({"import", "people.csv", "link.pdb", "--overwrite", "--name", "Again"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(work.Path() / "link.pdb"));
    // The new name turning up in real/people.pdb shows that the write reached the link's target.
    EXPECT_NE(Run({"info", "real/people.pdb"}).out.find("Name: Again\n"), std::string::npos);

    // /dev/stdout leads to the child's standard output, so the CSV arriving in run.out shows that
    // the data went through the device.
    ProgramRun run = Run({"export", "people.pdb", "/dev/stdout", "--overwrite"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kPeopleCsv);
    EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout")) << "the device link stays";
}

// An output that names the input, directly or by another spelling such as ./people.pdb, is refused
// before the input is touched. Each case re-reads the database bytes to check this. Export and
// import refusals cancel with 2; the print refusal ends in 1.
TEST_F(ProgramTest, NoCommandWritesOntoItsOwnInput) {
    const std::string database = ReadFile(File("people.pdb"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {"export onto its database", {"export", "people.pdb", "people.pdb", "--overwrite"}, 2},
        {"export through another name", {"export", "people.pdb", "./people.pdb", "--overwrite"}, 2},
        {"import onto its field information",
         {"import", "people.csv", "./people.pdb", "--existing", "people.pdb", "--overwrite"},
         2},
        {"print into its database", {"print", "people.pdb", "--pdf", "./people.pdb", "--overwrite"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args).status, c.status) << c.name;
        EXPECT_EQ(ReadFile(File("people.pdb")), database) << c.name;
    }
    // A .pdb file given to import as its CSV input and also as its output is refused the same way.
    EXPECT_EQ(Run({"import", "people.pdb", "people.pdb", "--overwrite"}).status, 2)
        << "nor a CSV onto itself";
    EXPECT_EQ(ReadFile(File("people.pdb")), database);
}

// Without --overwrite, print asks its question on the error stream, gets no answer, cancels with 2
// and leaves the earlier file. With --overwrite, the file is replaced by a PDF, recognised by
// "%PDF" at its start.
TEST_F(ProgramTest, PrintReplacesAnExistingPdfOnlyWhenTold) {
    WriteFile(File("out.pdf"), "earlier printout");
    ProgramRun asked = Run({"print", "people.pdb", "--pdf", "out.pdf"});
    EXPECT_EQ(asked.status, 2);
    EXPECT_NE(asked.err.find("Question: File:out.pdf Exists.  Overwrite?\n"), std::string::npos) << asked.err;
    EXPECT_NE(asked.err.find("use --overwrite to replace it"), std::string::npos) << asked.err;
    EXPECT_EQ(ReadFile(File("out.pdf")), "earlier printout");

    EXPECT_EQ(Run({"print", "people.pdb", "--pdf", "out.pdf", "--overwrite"}).status, 0);
    EXPECT_EQ(ReadFile(File("out.pdf")).rfind("%PDF", 0), 0u);
}

// A keyword run echoes each argument numbered from 1, each followed by ",\n". For example, the
// third argument appears as "3:csv:outfile:{k.csv},".
TEST_F(ProgramTest, KeywordRunEchoesItsArgumentsOnStandardOutput) {
    ProgramRun run = Run({"command:tocsv", "csv:infile:{people.pdb}", "csv:outfile:{k.csv}"});
    EXPECT_EQ(run.out, "1:command:tocsv,\n2:csv:infile:{people.pdb},\n3:csv:outfile:{k.csv},\n");
}

// --quotes on the named command must match csv:placequotes together with csv:fieldnames. Both runs
// quote every value and write the header line.
TEST_F(ProgramTest, ExportAgreesWithTheKeywords) {
    ASSERT_EQ(Run({"export", "people.pdb", "named.csv", "--quotes"}).status, 0);
    ASSERT_EQ(Run({"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:infile:{people.pdb}",
                   "csv:outfile:{keyword.csv}"})
                  .status,
              0);
    EXPECT_EQ(ReadFile(File("named.csv")), "\"Name\",\"Age\"\r\n\"Ann\",\"5\"\r\n\"Bob\",\"7\"\r\n");
    EXPECT_EQ(ReadFile(File("named.csv")), ReadFile(File("keyword.csv")));
}

// Named options win over the preferences. --no-names drops the header line, and --separator ";"
// replaces the comma.
TEST_F(ProgramTest, ExportOptionsOverrideThePreferences) {
    ProgramRun run = Run({"export", "people.pdb", "-", "--no-names", "--separator", ";"});
    EXPECT_EQ(run.out, "Ann;5\r\nBob;7\r\n");
}

// The import by name and the import by keyword are compared through info. The Created line is
// dropped because the two builds are made at different moments.
TEST_F(ProgramTest, ImportAgreesWithTheKeywords) {
    ASSERT_EQ(Run({"import", "people.csv", "named.pdb", "--name", "Staff"}).status, 0);
    ASSERT_EQ(
        Run({"command:topdb", "pdb:infile:{people.csv}", "pdb:outfile:{keyword.pdb}", "pdb:dbname:{Staff}"})
            .status,
        0);
    ProgramRun named = Run({"info", "named.pdb"});
    ProgramRun keyword = Run({"info", "keyword.pdb"});
    EXPECT_NE(named.out.find("Name: Staff\n"), std::string::npos);
    EXPECT_EQ(WithoutDates(named.out), WithoutDates(keyword.out));
    EXPECT_EQ(Run({"export", "named.pdb", "-"}).out, kPeopleCsv);
}

// The test's registry has no desktop software: the keyword runs that convert need
// none and never mention it; the one that installs tells how to point the programs at
// the HotSync data, in the manual's words (ManPageTest), and fails.
TEST_F(ProgramTest, OnlyAKeywordRunThatInstallsMentionsTheMissingHotSyncData) {
    // Four runs that only convert. They include autoinstall -1 and the plain database view, and
    // none of them may mention HotSync or PalmPilot.
    const std::vector<std::vector<std::string>> converting = {
        {"command:tocsv", "csv:infile:{people.pdb}", "csv:outfile:{k.csv}"},
        {"command:topdb", "pdb:infile:{people.csv}", "pdb:outfile:{k.pdb}", "pdb:dbname:{Staff}"},
        {"command:topdb", "pdb:infile:{people.csv}", "pdb:outfile:{n.pdb}", "pdb:dbname:{Staff}",
         "pdb:autoinstall:{-1}"},
        {"people.pdb"},
    };
    for (const auto& args : converting) {
        ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args[0] << run.err;
        EXPECT_EQ(run.err.find("HotSync"), std::string::npos) << args[0] << run.err;
        EXPECT_EQ(run.err.find("PalmPilot"), std::string::npos) << args[0] << run.err;
    }
    // pdb:autoinstall:{0} asks for an install, so this run must explain the missing HotSync data.
    // It still builds i.pdb.
    ProgramRun installing = Run({"command:topdb", "pdb:infile:{people.csv}", "pdb:outfile:{i.pdb}",
                                 "pdb:dbname:{Staff}", "pdb:autoinstall:{0}"});
    EXPECT_NE(installing.err.find(vel::kHotSyncNotInstalled), std::string::npos) << installing.err;
    EXPECT_NE(installing.err.find(vel::kHotSyncDataSteps), std::string::npos) << installing.err;
    EXPECT_EQ(installing.err.find("README"), std::string::npos) << installing.err;
    // The missing data is reported once; the message about no selected user does not follow it.
    EXPECT_EQ(installing.err.find("No HotSync user is selected"), std::string::npos) << "told once";
    EXPECT_TRUE(std::filesystem::exists(File("i.pdb")));
}

// What is under way is progress, shown only on a terminal: not lines of the error
// stream of a run whose output goes elsewhere.
TEST_F(ProgramTest, ViewingOnTheConsoleWritesNoProgressLines) {
    // The child's error stream is no terminal, so viewing a database writes the table to standard
    // output and no "Please Wait" progress lines.
    ProgramRun run = Run({"people.pdb"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Ann"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("Please Wait"), std::string::npos) << run.err;
}

// Without --name, the database is named after the CSV file's name without its extension:
// people.csv gives "people".
TEST_F(ProgramTest, ImportNamesTheDatabaseAfterTheCsvFile) {
    ASSERT_EQ(Run({"import", "people.csv", "out.pdb"}).status, 0);
    EXPECT_NE(Run({"info", "out.pdb"}).out.find("Name: people\n"), std::string::npos);
}

// --existing and pdb:useexisting both take the field information from people.pdb. Only the rows of
// more.csv end up in the result, so the export shows just Cy.
TEST_F(ProgramTest, ImportOnAnExistingDatabaseAgreesWithTheKeywords) {
    WriteFile(File("more.csv"), "Name,Age\r\nCy,9\r\n");
    ASSERT_EQ(Run({"import", "more.csv", "named.pdb", "--existing", "people.pdb"}).status, 0);
    ASSERT_EQ(Run({"command:topdb", "pdb:infile:{more.csv}", "pdb:outfile:{keyword.pdb}", "pdb:dbname:{more}",
                   "pdb:useexisting:{people.pdb}"})
                  .status,
              0);
    EXPECT_EQ(WithoutDates(Run({"info", "named.pdb"}).out), WithoutDates(Run({"info", "keyword.pdb"}).out));
    EXPECT_EQ(Run({"export", "named.pdb", "-"}).out, "Name,Age\r\nCy,9\r\n");
}

// info starts with the name line. The in-process import in SetUp named the database "Default".
// info writes nothing to the error stream, and a missing file ends in 1.
TEST_F(ProgramTest, InfoDescribesTheDatabase) {
    ProgramRun run = Run({"info", "people.pdb"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Name: Default\n", 0), 0u);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Run({"info", "missing.pdb"}).status, 1);
}

// A lone database argument prints a tab-separated table with a header row. A missing file there
// ends in 2, unlike info's 1.
TEST_F(ProgramTest, ASingleDatabaseIsShownAsATable) {
    ProgramRun run = Run({"people.pdb"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Name\tAge\nAnn\t5\nBob\t7\n");
    EXPECT_EQ(Run({"missing.pdb"}).status, 2);
}

// The password is the first line of the file; the trailing newline is not part of it. The
// comparison is case-sensitive, so "secret7" is refused and the run cancels with 2, as does a run
// with no password file. Searching for "ecret7" catches either spelling in any output, and in
// info.
TEST_F(ProgramTest, APasswordComesFromItsFileAndIsNeverShown) {
    Protect(File("people.pdb"), "Secret7");
    WriteFile(File("right"), "Secret7\n");
    WriteFile(File("wrong"), "secret7\n");
    ProgramRun right = Run({"export", "people.pdb", "-", "--password-file", "right"});
    EXPECT_EQ(right.status, 0);
    EXPECT_EQ(right.out, kPeopleCsv);
    ProgramRun wrong = Run({"export", "people.pdb", "-", "--password-file", "wrong"});
    EXPECT_EQ(wrong.status, 2) << "a password not given cancels";
    EXPECT_NE(wrong.err.find("the password in wrong is not the password of people.pdb"), std::string::npos);
    ProgramRun none = Run({"export", "people.pdb", "-"});
    EXPECT_EQ(none.status, 2);
    for (const auto& run : {right, wrong, none}) {
        EXPECT_EQ((run.out + run.err).find("ecret7"), std::string::npos);
    }
    EXPECT_EQ(Run({"info", "people.pdb"}).out.find("ecret7"), std::string::npos);
}

// The manual's own example: a spreadsheet's UTF-8 file with ";" between values.
TEST_F(ProgramTest, AUtf8CsvIsReadAsUtf8AndTheRunSaysHowToReadItOtherwise) {
    // UTF-8 input is read as UTF-8, and the run says so on the error stream. Forcing windows-1252
    // takes each byte as a character of its own, so a UTF-8 export turns each two-byte sequence
    // into four bytes.
    WriteFile(File("p.csv"), "Item;Price\nCaf\xC3\xA9;3,50\n");
    ProgramRun utf8 = Run({"import", "p.csv", "p.pdb"});
    EXPECT_EQ(utf8.status, 0);
    EXPECT_NE(
        utf8.err.find("velconv: p.csv holds UTF-8 text, so it was read as UTF-8; use --encoding windows-1252 "
                      "to read it as Windows-1252\n"),
        std::string::npos)
        << utf8.err;
    EXPECT_EQ(Run({"export", "p.pdb", "-", "--separator", ";", "--encoding", "utf-8"}).out,
              "Item;Price\r\nCaf\xC3\xA9;3,50\r\n");

    ProgramRun chosen = Run({"import", "p.csv", "w.pdb", "--encoding", "windows-1252"});
    EXPECT_EQ(chosen.status, 0);
    EXPECT_EQ(chosen.err.find("UTF-8"), std::string::npos) << chosen.err;
    EXPECT_EQ(Run({"export", "w.pdb", "-", "--separator", ";", "--encoding", "utf-8"}).out,
              "Item;Price\r\nCaf\xC3\x83\xC2\xA9;3,50\r\n");

    // A file whose bytes are not UTF-8 is read as Windows-1252 without any message. Exported
    // without --encoding, it comes back byte for byte.
    WriteFile(File("w.csv"), "Item;Price\nCaf\xE9;3,50\n");
    ProgramRun windows = Run({"import", "w.csv", "w2.pdb"});
    EXPECT_EQ(windows.err.find("UTF-8"), std::string::npos) << windows.err;
    EXPECT_EQ(Run({"export", "w2.pdb", "-", "--separator", ";"}).out, "Item;Price\r\nCaf\xE9;3,50\r\n");
}

TEST_F(ProgramTest, ABatchRunLeavesTheSettingsFileAlone) {
    // The settings file is placed under the test environment's XDG_CONFIG_HOME. Its ";" separator
    // is used by both runs, so k.csv and the standard output both show ";", yet neither run
    // rewrites the file. It is removed at the end so that later runs are not given ";".
    auto settings = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "velconv" / "VX.INI";
    std::filesystem::create_directories(settings.parent_path());
    const std::string text = "[Preferences]\r\nCSV SEPARATOR=;\r\nINPUT PDB=/somewhere.pdb\r\n";
    WriteFile(settings.string(), text);
    ProgramRun keyword = Run({"command:tocsv", "csv:infile:{people.pdb}", "csv:outfile:{k.csv}"});
    ProgramRun named = Run({"export", "people.pdb", "-"});
    EXPECT_EQ(ReadFile(settings.string()), text);
    EXPECT_EQ(ReadFile(File("k.csv")), "Ann;5\r\nBob;7\r\n");
    EXPECT_EQ(named.out, "Name;Age\r\nAnn;5\r\nBob;7\r\n");
    std::filesystem::remove(settings);
}

}  // namespace

// print with absolute paths writes nothing to standard output. A failed print leaves no PDF
// behind. --quotes belongs to export, so print rejects it with 2.
TEST_F(ProgramTest, PrintCommandWritesAPdfListing) {
    ProgramRun run = Run({"print", File("people.pdb"), "--pdf", File("people.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    std::string pdf = ReadFile(File("people.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");

    EXPECT_EQ(Run({"print", File("absent.pdb"), "--pdf", File("absent.pdf")}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(File("absent.pdf")));
    EXPECT_EQ(Run({"print", File("people.pdb"), "--quotes"}).status, 2);  // not an option of print
}

// velconv runs the console without Qt and starts velconv-qt, from lib/velmora beside
// its own folder, for the windows and the printout.
TEST_F(ProgramTest, PrintingIsHandedToTheCompanionBesideTheProgram) {
    namespace fs = std::filesystem;
    // velconv is copied alone into a fresh bin/ folder. The companion is looked up at
    // ../lib/velmora/velconv-qt relative to the program's own folder, so at first none is found.
    TempDir tree;
    fs::create_directories(tree.File("bin"));
    fs::copy_file(VelconvPath(), tree.File("bin/velconv"));
    const std::string velconv = tree.File("bin/velconv");
    // The working directory stays the fixture's folder, so people.pdb and the outputs resolve
    // there, not in the copied tree.
    auto run = [&](const std::vector<std::string>& args) { return RunProgramAt(velconv, args, work.Path()); };
    ProgramRun alone = run({"print", "people.pdb", "--pdf", "alone.pdf"});
    // Without the companion, printing fails with 1, and the message names the exact path that was
    // tried.
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.err.find("cannot start " + tree.File("lib/velmora/velconv-qt")), std::string::npos)
        << alone.err;
    EXPECT_EQ(run({"export", "people.pdb", "alone.csv"}).status, 0) << "the console needs no companion";
    EXPECT_EQ(ReadFile(File("alone.csv")), "Name,Age\r\nAnn,5\r\nBob,7\r\n");

    fs::create_directories(tree.File("lib/velmora"));
    // The companion is copied from the same relative place beside the built velconv, which makes
    // the copied tree match the build's layout.
    fs::copy_file(fs::path(VelconvPath()).parent_path().parent_path() / "lib/velmora/velconv-qt",
                  tree.File("lib/velmora/velconv-qt"));
    ProgramRun printed = run({"print", "people.pdb", "--pdf", "people.pdf"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(ReadFile(File("people.pdf")).substr(0, 5), "%PDF-");
}
