// Names from the command line: database names arrive as UTF-8 and are held in
// Windows-1252 (or refused when the database cannot hold them), and a keyword of the
// front-end's command line inside a file name is part of the name, nothing more.
#include <gtest/gtest.h>

#include <filesystem>

#include "velconv/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

class CommandLineNamesTest : public testing::Test {
protected:
    void SetUp() override { WriteFile(work.File("caf\xc3\xa9.csv"), "Name\r\nAnn\r\n"); }
    ProgramRun Run(const std::vector<std::string>& args) const { return RunVelconv(args, work.Path()); }
    // The name line of "velconv info", as the terminal shows it (UTF-8).
    std::string NameOf(const std::string& database) const {
        std::string info = Run({"info", database}).out;
        return info.substr(0, info.find('\n'));
    }

    TempDir work;
};

TEST_F(CommandLineNamesTest, ANameDerivedFromAFileNameIsConverted) {
    ASSERT_EQ(Run({"import", "caf\xc3\xa9.csv", "out.pdb"}).status, 0);
    EXPECT_NE(NameOf("out.pdb").find("caf\xc3\xa9"), std::string::npos) << NameOf("out.pdb");
    EXPECT_EQ(NameOf("out.pdb").find("\xc3\x83"), std::string::npos) << NameOf("out.pdb");
}

TEST_F(CommandLineNamesTest, AGivenNameIsConverted) {
    ASSERT_EQ(Run({"import", "caf\xc3\xa9.csv", "out.pdb", "--name", "\xe2\x82\xac uro"}).status, 0);
    EXPECT_NE(NameOf("out.pdb").find("\xe2\x82\xac uro"), std::string::npos) << NameOf("out.pdb");
}

TEST_F(CommandLineNamesTest, ANameTheDatabaseCannotHoldIsRefused) {
    ProgramRun given = Run({"import", "caf\xc3\xa9.csv", "out.pdb", "--name", "\xe6\x97\xa5\xe6\x9c\xac"});
    EXPECT_EQ(given.status, 2);
    EXPECT_NE(given.err.find("U+65E5 U+672C"), std::string::npos) << given.err;
    WriteFile(work.File("\xe6\x97\xa5\xe6\x9c\xac.csv"), "Name\r\nAnn\r\n");
    ProgramRun derived = Run({"import", "\xe6\x97\xa5\xe6\x9c\xac.csv", "out.pdb"});
    EXPECT_EQ(derived.status, 1);
    EXPECT_NE(derived.err.find("--name"), std::string::npos) << derived.err;
    EXPECT_FALSE(fs::exists(work.File("out.pdb")));
    // With a name given, the file's own name does not matter.
    EXPECT_EQ(Run({"import", "\xe6\x97\xa5\xe6\x9c\xac.csv", "out.pdb", "--name", "Days"}).status, 0);
}

TEST_F(CommandLineNamesTest, AKeywordInsideAFileNameIsPartOfTheName) {
    fs::create_directories(work.File("Command:ToPdb"));
    WriteFile(work.File("Command:ToPdb/a.csv"), "Name\r\nAnn\r\n");
    // A build from a folder named after the export keyword stays a build.
    ProgramRun build = Run({"command:topdb", "pdb:infile:{Command:ToPdb/a.csv}",
                            "pdb:outfile:{csv:fieldnames.pdb}", "pdb:dbname:{command:tocsv}"});
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_TRUE(fs::exists(work.File("csv:fieldnames.pdb")));
    // An argument that only holds a keyword names no command.
    EXPECT_EQ(Run({"Command:ToPdb/a.csv"}).status, 2);
    EXPECT_FALSE(fs::exists(work.File("Command:ToPdb/a.pdb")));
}

}  // namespace
