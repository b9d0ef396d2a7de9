// Many files at once into an output folder: one output per input, named as the
// single-file form names it, one summary line per file, and a failure that does not
// stop the others.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CsvImport.h"
#include "support/FakeEngineUi.h"
#include "velconv/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Counts '\n' characters, so a last line without one is not counted.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class BatchConversionTest : public testing::Test {
protected:
    // Builds two real databases from CSV files, where ImportFromCsv gives 1 when it succeeds. The
    // letter case of the extensions differs on purpose: bob.CSV becomes bob.PDB.
    void SetUp() override {
        WriteFile(File("ann.csv"), "Name,Age\r\nAnn,5\r\n");
        WriteFile(File("bob.CSV"), "Name,Age\r\nBob,7\r\n");
        FakeEngineUi ui;
        vel::Engine engine(ui, ui);
        ASSERT_EQ(vel::ImportFromCsv(engine, File("ann.csv"), File("ann.pdb"), ""), 1);
        ASSERT_EQ(vel::ImportFromCsv(engine, File("bob.CSV"), File("bob.PDB"), ""), 1);
        WriteFile(File("broken.pdb"), "not a database at all");
        // The length 11 keeps the embedded '\0', which would otherwise end the string literal.
        WriteFile(File("broken.csv"), std::string("Name\r\nA\0B\r\n", 11));
    }
    std::string File(const std::string& name) const { return work.File(name); }
    // The program runs with the work folder as its place, so relative names such as "out" resolve
    // inside it.
    ProgramRun Run(const std::vector<std::string>& args) const { return RunVelconv(args, work.Path()); }

    TempDir work;
};

TEST_F(BatchConversionTest, ThreeExportsWithOneBadInputGiveTwoOutputsAndFailure) {
    ProgramRun run = Run({"export", "ann.pdb", "broken.pdb", "bob.PDB", "--output-dir", "out"});
    // One failed file makes the status 1, but the other two are still converted.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadFile(File("out/ann.csv")), "Name,Age\r\nAnn,5\r\n");
    // The output keeps the input's base name and the letter case of its extension: bob.PDB becomes
    // bob.CSV.
    EXPECT_EQ(ReadFile(File("out/bob.CSV")), "Name,Age\r\nBob,7\r\n");
    EXPECT_FALSE(fs::exists(File("out/broken.csv")));
    EXPECT_EQ(LineCount(run.out), 2u) << run.out;
    EXPECT_NE(run.out.find("ann.pdb -> out/ann.csv\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bob.PDB -> out/bob.CSV\n"), std::string::npos) << run.out;
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    // The one error line starts with "velconv: ", then the input's name.
    EXPECT_EQ(run.err.rfind("velconv: broken.pdb: ERROR: Reading header!", 0), 0u) << run.err;
}

TEST_F(BatchConversionTest, ThreeImportsWithOneBadInputGiveTwoDatabasesAndFailure) {
    ProgramRun run = Run({"import", "ann.csv", "broken.csv", "bob.CSV", "--output-dir", "built"});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(File("built/broken.pdb")));
    EXPECT_EQ(LineCount(run.out), 2u) << run.out;
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("broken.csv holds NUL bytes"), std::string::npos) << run.err;
    // The databases are the single-file form's, named after each CSV file.
    EXPECT_EQ(Run({"export", "built/ann.pdb", "-"}).out, "Name,Age\r\nAnn,5\r\n");
    EXPECT_EQ(Run({"export", "built/bob.PDB", "-"}).out, "Name,Age\r\nBob,7\r\n");
    EXPECT_NE(Run({"info", "built/bob.PDB"}).out.find("bob"), std::string::npos);
}

TEST_F(BatchConversionTest, AnExistingOutputIsKeptUnlessTold) {
    fs::create_directories(File("out"));
    WriteFile(File("out/ann.csv"), "kept");
    ProgramRun kept = Run({"export", "ann.pdb", "bob.PDB", "--output-dir", "out"});
    // An existing output stops with status 2 and leaves that file alone, yet bob is still
    // converted.
    EXPECT_EQ(kept.status, 2);
    EXPECT_EQ(ReadFile(File("out/ann.csv")), "kept");
    EXPECT_NE(kept.err.find("use --overwrite to replace it"), std::string::npos) << kept.err;
    EXPECT_EQ(ReadFile(File("out/bob.CSV")), "Name,Age\r\nBob,7\r\n");

    // With --overwrite the existing file is replaced and the status is 0.
    EXPECT_EQ(Run({"export", "ann.pdb", "bob.PDB", "--output-dir", "out", "--overwrite"}).status, 0);
    EXPECT_EQ(ReadFile(File("out/ann.csv")), "Name,Age\r\nAnn,5\r\n");
}

TEST_F(BatchConversionTest, TwoInputsWithOneOutputNameConvertOnlyTheFirst) {
    fs::create_directories(File("other"));
    fs::copy_file(File("bob.PDB"), File("other/ann.pdb"));
    // Both inputs are named ann.pdb, so both would become out/ann.csv.
    ProgramRun run = Run({"export", "ann.pdb", "other/ann.pdb", "--output-dir", "out"});
    EXPECT_EQ(run.status, 1);
    // The first input keeps the output; the second is refused with status 1 and named in the
    // error.
    EXPECT_EQ(ReadFile(File("out/ann.csv")), "Name,Age\r\nAnn,5\r\n");
    EXPECT_NE(run.err.find("other/ann.pdb: out/ann.csv is already the output of ann.pdb"), std::string::npos)
        << run.err;
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

TEST_F(BatchConversionTest, RefusesWhatCannotBeDoneForManyFiles) {
    WriteFile(File("afile"), "");
    const RefusedCase cases[] = {
        {"standard input", {"import", "-", "ann.csv", "--output-dir", "out"}, "standard input"},
        {"install", {"import", "ann.csv", "--install", "0", "--output-dir", "out"}, "--install"},
        {"no input", {"export", "--output-dir", "out"}, "at least one input"},
        {"folder is a file",
         {"export", "ann.pdb", "--output-dir", "afile"},
         "cannot make the output folder afile"},
        {"folder under a file",
         {"export", "ann.pdb", "--output-dir", "afile/out"},
         "cannot make the output folder afile/out: Not a directory"},
        {"not for info", {"info", "ann.pdb", "--output-dir", "out"}, "does not apply"},
    };
    // Each case is refused with status 2, and the error holds the case's text.
    for (const auto& c : cases) {
        ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    }
}

}  // namespace
