// velconv export to XLSX, SQLite and JSON Lines, the build back from SQLite, and
// velconv open, run as a child process as scripts and file managers run it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "velconv/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// The example database that most tests convert, found under the source directory that
// VELMORA_SOURCE_DIR names, so the path does not depend on the folder the tests run in.
const std::string kExample = std::string(VELMORA_SOURCE_DIR) + "/examples/contacts.pdb";

// Each test gets its own TempDir and runs velconv there as the current directory, so relative
// names such as c.xlsx land in it and the folder can be inspected afterwards.
class TypedExportCommand : public testing::Test {
protected:
    // Turns a name relative to the working folder into the path the test process uses to read or
    // write what the child saw under that relative name.
    std::string File(const std::string& name) const { return work.File(name); }
    // Runs velconv in the working folder, passing environment as NAME=value entries; the result
    // holds the exit status, stdout and stderr.
    ProgramRun Run(const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {}) const {
        return RunVelconv(args, work.Path(), environment);
    }
    // Returns the first n bytes of a file in the working folder, enough to match a format
    // signature; a shorter file comes back whole and so fails the comparison.
    std::string Start(const std::string& file, std::size_t n) const {
        return ReadFile(File(file)).substr(0, n);
    }

    TempDir work;
};

// Extension matching ignores case (.SQLITE), .db counts as SQLite and .ndjson as JSON Lines;
// --format beats the extension, and only an extension naming another known format (c.xlsx) draws a
// warning, while c.txt converts without one.
TEST_F(TypedExportCommand, TheOutputsExtensionOrFormatPicksTheFormat) {
    const struct {
        std::vector<std::string> args;
        const char* file;
        // For SQLite this is built with an explicit length of 16 so the header's NUL byte is
        // compared too; a bare literal would stop at the NUL and check only 15 bytes.
        std::string start;
        std::string told;  // before the closing line
    } cases[] = {
        {{"export", kExample, "c.xlsx"}, "c.xlsx", "PK\x03\x04", "Converting to .XLSX...\n"},
        {{"export", kExample, "c.SQLITE"},
         "c.SQLITE",
         std::string("SQLite format 3\0", 16),
         "Converting to .SQLITE...\n"},
        {{"export", kExample, "c.db"},
         "c.db",
         std::string("SQLite format 3\0", 16),
         "Converting to .SQLITE...\n"},
        {{"export", kExample, "c.jsonl"},
         "c.jsonl",
         "{\"Name\":\"Ann Lind\",\"Age\":34,",
         "Converting to .JSONL...\n"},
        {{"export", kExample, "c.ndjson"},
         "c.ndjson",
         "{\"Name\":\"Ann Lind\",",
         "Converting to .JSONL...\n"},
        {{"export", kExample, "c.json"},
         "c.json",
         "[\n{\"Name\":\"Ann Lind\",\"Age\":34,",
         "Converting to .JSON...\n"},
        {{"export", kExample, "c.csv"}, "c.csv", "Name,Age,Colour", "Converting to .CSV...\n"},
        {{"export", kExample, "c.txt", "--format", "XLSX"},
         "c.txt",
         "PK\x03\x04",
         "Converting to .XLSX...\n"},
        {{"export", kExample, "c.xlsx", "--format", "csv"},
         "c.xlsx",
         "Name,Age,Colour",
         "velconv export: c.xlsx is named as a xlsx file; it is written as csv, as --format says\n"
         "Converting to .CSV...\n"},
        {{"export", kExample, "out.xlsx", "--format", "json"},
         "out.xlsx",
         "[\n{",
         "velconv export: out.xlsx is named as a xlsx file; it is written as json, as --format says\n"
         "Converting to .JSON...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // c.xlsx is written by two cases, so an output left by an earlier case is removed first;
        // otherwise the run would meet the existing-file refusal and exit 2 instead of 0.
        fs::remove(File(c.file));
        ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        // stderr must be exactly the announcement lines plus the closing line, so an unexpected
        // warning or a wrong format name fails the case.
        EXPECT_EQ(run.err, c.told + "Conversion Successful!\n");
        EXPECT_EQ(Start(c.file, c.start.size()), c.start);
    }
    // c.csv comes from the plain .csv case; comparing the whole file with the reference
    // contacts.csv ties CSV output to those exact bytes.
    EXPECT_EQ(ReadFile(File("c.csv")), ReadFile(std::string(VELMORA_SOURCE_DIR) + "/examples/contacts.csv"))
        << "CSV stays as it was";
}

TEST_F(TypedExportCommand, JsonGoesToStandardOutputAndTheSchemaDescribesTheFields) {
    // An output of - sends the records to stdout; five newlines mean five JSON objects, one per
    // line, with no header line.
    ProgramRun lines = Run({"export", kExample, "-", "--format", "jsonl"});
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 5);
    // This record shows the typed values: Age as a number, Member as a boolean, an empty Joined as
    // null and Meets as HH:MM:SS text.
    EXPECT_NE(lines.out.find(
                  "{\"Name\":\"Dev Patel\",\"Age\":45,\"Colour\":\"Red\",\"Member\":true,\"Joined\":null,"
                  "\"Meets\":\"18:45:00\",\"Id\":4,\"Notes\":\"Vegetarian\"}\n"),
              std::string::npos)
        << lines.out;
    // One JSON array of the same objects, a line each between the brackets.
    ProgramRun array = Run({"export", kExample, "-", "--format", "json"});
    EXPECT_EQ(array.status, 0) << array.err;
    // The array starts with a bracket on its own line and ends with the last object's brace
    // followed by a closing bracket line, so no comma trails the last object.
    EXPECT_EQ(array.out.substr(0, 2), "[\n");
    EXPECT_EQ(array.out.substr(array.out.size() - 4), "}\n]\n");
    // The comma-newline before and the comma after show this record is neither the first nor the
    // last; a comma ends every object except the last.
    EXPECT_NE(array.out.find(
                  ",\n{\"Name\":\"Dev Patel\",\"Age\":45,\"Colour\":\"Red\",\"Member\":true,\"Joined\":null,"
                  "\"Meets\":\"18:45:00\",\"Id\":4,\"Notes\":\"Vegetarian\"},\n"),
              std::string::npos)
        << array.out;
    // --schema with - prints a description of the database; the items check fixes both the order
    // of a list field's choices and the exact indentation.
    ProgramRun schema = Run({"export", kExample, "-", "--schema"});
    EXPECT_EQ(schema.status, 0) << schema.err;
    EXPECT_NE(schema.out.find("\"database\": \"Contacts\""), std::string::npos) << schema.out;
    EXPECT_NE(
        schema.out.find("\"items\": [\n        \"Red\",\n        \"Green\",\n        \"Blue\"\n      ]"),
        std::string::npos)
        << schema.out;
}

TEST_F(TypedExportCommand, UsageErrorsAreRefusedBeforeAnythingIsWritten) {
    // Each line is a usage error: an unknown format, --schema to an .xlsx file, and --schema
    // combined with --format sqlite.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export", kExample, "c.xlsx", "--format", "pdf"},
             {"export", kExample, "c.xlsx", "--schema"},
             {"export", kExample, "c.json", "--schema", "--format", "sqlite"},
         }) {
        ProgramRun run = Run(args);
        // Exit 2 is the usage status; args.back() only labels which case failed.
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("velconv export: "), std::string::npos) << run.err;
    }
    // The folder is still empty, so every refusal happens before an output or working file is
    // created.
    EXPECT_TRUE(fs::is_empty(work.Path()));
}

TEST_F(TypedExportCommand, AnExistingFileIsReplacedOnlyWithOverwrite) {
    // Content that no export produces, so a replacement or a partial write is easy to see.
    WriteFile(File("c.xlsx"), "mine");
    ProgramRun kept = Run({"export", kExample, "c.xlsx"});
    // Without --overwrite an existing output is refused with the usage status 2 and the file keeps
    // its bytes.
    EXPECT_EQ(kept.status, 2);
    EXPECT_NE(kept.err.find("c.xlsx was left as it was; use --overwrite to replace it"), std::string::npos)
        << kept.err;
    EXPECT_EQ(ReadFile(File("c.xlsx")), "mine");
    ::chmod(File("c.xlsx").c_str(), 0640);
    ProgramRun replaced = Run({"export", kExample, "c.xlsx", "--overwrite"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Start("c.xlsx", 2), "PK");
    struct stat info;
    ASSERT_EQ(::stat(File("c.xlsx").c_str(), &info), 0);
    // The 0640 set before the run survives the replacement, rather than the file taking the mode a
    // newly created file would get.
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    // One entry means only c.xlsx remains in the folder after the replacement.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.Path()), fs::directory_iterator()), 1)
        << "no working file is left beside it";
    // Without a working folder the file is not made, and the one there stays.
    ProgramRun noFolder = Run({"export", kExample, "c.xlsx", "--overwrite"}, {"TMPDIR=" + File("none")});
    // Status 1 marks a failed conversion, as opposed to 2 for a refused or cancelled one; c.xlsx
    // still starts with PK from the previous run.
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("ERROR: Opening c.xlsx for writing!"), std::string::npos) << noFolder.err;
    EXPECT_EQ(Start("c.xlsx", 2), "PK");
    // A missing input also fails with 1, and no output file is created for it.
    ProgramRun missing = Run({"export", "missing.pdb", "m.sqlite"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("ERROR: Cannot Open File: missing.pdb for reading"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(fs::exists(File("m.sqlite")));
}

TEST_F(TypedExportCommand, ManyDatabasesGoIntoTheOutputFolderInTheFormat) {
    fs::copy_file(kExample, File("a.pdb"));
    fs::copy_file(kExample, File("b.pdb"));
    // With --output-dir each input's base name takes the chosen format's extension inside out; the
    // folder does not exist before the run, so the export creates it.
    ProgramRun run = Run({"export", "--output-dir", "out", "--format", "sqlite", "a.pdb", "b.pdb"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Start("out/a.sqlite", 6), "SQLite");
    EXPECT_EQ(Start("out/b.sqlite", 6), "SQLite");
}

TEST_F(TypedExportCommand, ASqliteExportBuildsTheSameDatabaseBack) {
    // ASSERT because every later step imports c.sqlite.
    ASSERT_EQ(Run({"export", kExample, "c.sqlite"}).status, 0);
    ProgramRun built = Run({"import", "c.sqlite", "back.pdb"});
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "Converting to .PDB...\nConversion Successful!\n");
    // Byte-for-byte equality with the example shows that the round trip through SQLite keeps
    // everything, the stored database name included.
    EXPECT_EQ(ReadFile(File("back.pdb")), ReadFile(kExample)) << "the stored name is kept";
    // --name replaces the stored name, which info then reports.
    ASSERT_EQ(Run({"import", "c.sqlite", "named.pdb", "--name", "Friends"}).status, 0);
    EXPECT_NE(Run({"info", "named.pdb"}).out.find("Name: Friends\n"), std::string::npos);
    // --existing is refused for a SQLite input as a usage error.
    ProgramRun existing = Run({"import", "c.sqlite", "x.pdb", "--existing", kExample});
    EXPECT_EQ(existing.status, 2);
    EXPECT_NE(existing.err.find("--existing does not apply"), std::string::npos) << existing.err;
}

TEST_F(TypedExportCommand, AProtectedDatabaseAsksForItsPasswordInEveryFormat) {
    // The password travels in the SQLite file, so the database built back is protected too.
    ASSERT_EQ(Run({"export", kExample, "c.sqlite"}).status, 0);
    // Uses the system sqlite3 to set the password row in the exported file's velmora_database
    // table, so the database built back from it is protected.
    ProgramRun set = RunProgramAt(
        "/usr/bin/sqlite3",
        {File("c.sqlite"), "UPDATE velmora_database SET value = 'Se cret' WHERE key = 'password'"},
        work.Path());
    // Any non-zero status from sqlite3 skips the test rather than failing it.
    if (set.status != 0) GTEST_SKIP() << "sqlite3 is not installed";
    ASSERT_EQ(Run({"import", "c.sqlite", "locked.pdb"}).status, 0);
    // The file ends with a newline that the password lacks and the password holds a space, so
    // reading it must drop the line end but keep the inner space.
    WriteFile(File("password"), "Se cret\n");
    // Without the password (no terminal to ask on) each format ends as the CSV export
    // does: as a cancelled run.
    const int csvStatus = Run({"export", "locked.pdb", "l.csv"}).status;
    EXPECT_EQ(csvStatus, 2);
    for (const char* output : {"l.xlsx", "l.sqlite", "l.jsonl"}) {
        ProgramRun refused = Run({"export", "locked.pdb", output});
        EXPECT_EQ(refused.status, csvStatus) << output;
        // A refused run leaves no output behind, not even a partial one.
        EXPECT_FALSE(fs::exists(File(output))) << output;
        ProgramRun given = Run({"export", "locked.pdb", output, "--password-file", "password"});
        EXPECT_EQ(given.status, 0) << output << given.err;
        // The password must not appear in stderr.
        EXPECT_EQ(given.err.find("Se cret"), std::string::npos) << "the password is never shown";
    }
    // The JSON Lines output begins with the first record in plain text, so the protected database
    // was read with the password.
    EXPECT_EQ(ReadFile(File("l.jsonl")).substr(0, 22), "{\"Name\":\"Ann Lind\",\"Ag");
}

TEST_F(TypedExportCommand, OpenHandsAReadOnlyCopyToTheDesktopsOpener) {
    // An opener that tells what it was given and the file's mode.
    fs::create_directories(File("bin"));
    // The fake opener writes its argument and the file's octal mode, from stat -c %a, to the file
    // named by $OPENED.
    WriteFile(File("bin/xdg-open"),
              "#!/bin/sh\nprintf '%s %s\\n' \"$1\" \"$(stat -c %a \"$1\")\" > \"$OPENED\"\n");
    // owner_all makes the script executable; without it the shell could not run it.
    fs::permissions(File("bin/xdg-open"), fs::perms::owner_all);
    // The desktop's program for XLSX files, as xdg-mime tells it.
    WriteFile(File("bin/xdg-mime"), "#!/bin/sh\necho \"$XLSX_DEFAULT\"\n");
    fs::permissions(File("bin/xdg-mime"), fs::perms::owner_all);
    const std::string tmp = File("tmp");
    // Two leftover folders from earlier runs, told apart only by age: OLDOLD is set an hour back
    // and NEWNEW stays fresh.
    fs::create_directories(tmp + "/velmora-open-OLDOLD");
    fs::create_directories(tmp + "/velmora-open-NEWNEW");
    fs::last_write_time(tmp + "/velmora-open-OLDOLD",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    // bin comes first on PATH so the fakes shadow any real xdg-open and xdg-mime; TMPDIR puts the
    // copies under tmp.
    std::vector<std::string> environment{"PATH=" + File("bin") + ":/usr/bin:/bin", "OPENED=" + File("opened"),
                                         "TMPDIR=" + tmp, "XLSX_DEFAULT=org.example.Sheets.desktop"};
    ProgramRun run = Run({"open", kExample}, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string opened = ReadFile(File("opened"));
    // rfind with position 0 checks a prefix: the opened path lies in a fresh velmora-open- folder
    // under TMPDIR.
    EXPECT_EQ(opened.rfind(tmp + "/velmora-open-", 0), 0u) << opened;
    // Mode 400 means owner read only, so the program that opens the copy cannot change it.
    EXPECT_NE(opened.find("/contacts.xlsx 400\n"), std::string::npos) << opened;
    EXPECT_FALSE(fs::exists(tmp + "/velmora-open-OLDOLD"))
        << "an earlier run's folder goes at the next start";
    EXPECT_TRUE(fs::exists(tmp + "/velmora-open-NEWNEW")) << "one its program may still be reading stays";
    // opened holds an absolute path and then a space; cutting at the space and dropping the
    // working folder plus its slash gives the relative name that Start expects.
    EXPECT_EQ(Start(opened.substr(0, opened.find(' ')).substr(work.Path().string().size() + 1), 2), "PK");

    // An opener that exits 3 makes velconv fail with 1 and name xdg-open.
    WriteFile(File("bin/xdg-open"), "#!/bin/sh\nexit 3\n");
    ProgramRun refused = Run({"open", kExample}, environment);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("xdg-open could not open"), std::string::npos) << refused.err;
    ProgramRun missing = Run({"open", "missing.pdb"}, environment);
    EXPECT_EQ(missing.status, 1);

    // No spreadsheet program: not handed to the opener; where the file is, and how to
    // have it where one chooses.
    fs::remove(File("opened"));
    // The opener now only creates $OPENED, so a call of any kind would show up as that file.
    WriteFile(File("bin/xdg-open"), "#!/bin/sh\ntouch \"$OPENED\"\n");
    // The last environment entry is XLSX_DEFAULT; emptying it makes xdg-mime print an empty line.
    environment.back() = "XLSX_DEFAULT=";
    ProgramRun none = Run({"open", kExample}, environment);
    EXPECT_EQ(none.status, 1);
    // With no spreadsheet program the opener is never called.
    EXPECT_FALSE(fs::exists(File("opened")));
    EXPECT_NE(
        none.err.find("velconv: No spreadsheet program is set up to open XLSX files.\nThe spreadsheet is " +
                      tmp + "/velmora-open-"),
        std::string::npos)
        << none.err;
    // The message ends by naming the command that writes the spreadsheet to a chosen FILE.xlsx.
    EXPECT_NE(none.err.find(" FILE.xlsx writes it where you choose\n"), std::string::npos) << none.err;
}

}  // namespace
