// A file name (or any other text from outside) holding terminal control bytes is
// shown escaped in every line velconv writes itself: the keyword echo, the summaries
// of a batch into an output folder, and its own messages. Printed raw, a name holding
// ESC [ 2 J would clear the user's screen, and a line break would forge a line.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CsvImport.h"
#include "support/FakeEngineUi.h"
#include "velconv/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Clears the screen, then starts a line of its own.
const std::string kHostile = "x\x1b[2J\ny";
const std::string kShown = "x\\x1B[2J\\x0Ay";

class ControlBytesInNames : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(File("people.csv"), "Name,Age\r\nAnn,5\r\n");
        FakeEngineUi ui;
        vel::Engine engine(ui, ui);
        ASSERT_EQ(vel::ImportFromCsv(engine, File("people.csv"), File("people.pdb"), ""), 1);
        fs::copy_file(File("people.pdb"), File(kHostile + ".pdb"));
        WriteFile(File(kHostile + "broken.pdb"), "not a database at all");
        WriteFile(File(kHostile + ".csv"), "kept");
        WriteFile(File(kHostile + "utf8.csv"), "Name\r\nCaf\xc3\xa9\r\n");
        WriteFile(File("afile"), "");
    }
    std::string File(const std::string& name) const { return work.File(name); }

    TempDir work;
};

struct NameCase {
    const char* name;
    std::vector<std::string> args;
};

TEST_F(ControlBytesInNames, AreShownEscapedInEveryLineVelconvWrites) {
    const NameCase cases[] = {
        {"keyword echo",
         {"command:tocsv", "csv:infile:{" + kHostile + ".pdb}", "csv:outfile:{out.csv}", "csv:overwrite"}},
        {"batch summary", {"export", kHostile + ".pdb", "--output-dir", "out"}},
        {"batch failure", {"export", kHostile + "broken.pdb", "--output-dir", "out"}},
        {"output kept", {"export", "people.pdb", kHostile + ".csv"}},
        {"password file", {"export", "people.pdb", "p.csv", "--password-file", kHostile}},
        {"output folder", {"export", "people.pdb", "--output-dir", "afile/" + kHostile}},
        {"unknown command", {kHostile}},
        {"missing database", {kHostile + "missing.pdb"}},
        {"unknown option", {"export", "--" + kHostile}},
        {"HotSync user", {"import", "people.csv", "u.pdb", "--install", kHostile}},
        {"read as UTF-8", {"import", kHostile + "utf8.csv", "u8.pdb"}},
        {"name it cannot hold", {"import", kHostile + "\xe6\x97\xa5.csv", "n.pdb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = RunVelconv(c.args, work.Path());
        const std::string both = run.out + run.err;
        EXPECT_EQ(both.find('\x1b'), std::string::npos) << both;
        EXPECT_EQ(both.find("[2J\ny"), std::string::npos) << both;
        EXPECT_NE(both.find(kShown), std::string::npos) << both;
    }
}

// A database from outside is text from outside too: its values in the table and its
// name in the description are shown escaped.
TEST_F(ControlBytesInNames, DatabaseTextOnTheTerminalIsShownEscaped) {
    WriteFile(File("odd.csv"), "Name\r\n" + std::string("a\x1b[2Jb") + "\r\n");
    ASSERT_EQ(RunVelconv({"import", "odd.csv", "odd.pdb", "--name", "n\x1b[2Jm"}, work.Path()).status, 0);
    for (const auto& args :
         {std::vector<std::string>{"odd.pdb"}, std::vector<std::string>{"info", "odd.pdb"}}) {
        ProgramRun run = RunVelconv(args, work.Path());
        SCOPED_TRACE(args.front());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\\x1B[2J"), std::string::npos) << run.out;
    }
}

}  // namespace
