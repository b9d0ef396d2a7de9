// The keyword command line: how arguments fill the conversion pages and which button
// they press.
#include <gtest/gtest.h>

#include <filesystem>

#include "velconv/logic/main/BracedValue.h"
#include "velconv/support/WindowFixture.h"

namespace {

using Args = std::vector<std::string>;

// start is the index of the argument holding the keyword; end is the index of the last argument
// the value used, returned by TakeBracedValue.
struct BracedCase {
    const char* name;
    Args args;
    std::size_t start;
    std::string value;
    std::size_t end;
};

class BracedValueTest : public testing::TestWithParam<BracedCase> {};

TEST_P(BracedValueTest, TakesTheValueAndTellsWhereItEnded) {
    // Preset to old so the EmptyValue case shows the value is overwritten with an empty string.
    std::string value = "old";
    // For UnquotedPathJoinedWithOneSpace: start 1, the brace opens in args[1] and closes in
    // args[2], so the pieces join with one space and 2 comes back.
    EXPECT_EQ(vel::TakeBracedValue(GetParam().args, GetParam().start, value), GetParam().end);
    EXPECT_EQ(value, GetParam().value);
}

// Text after the closing brace is dropped; an unclosed brace takes every remaining argument,
// joined by single spaces, and ends at the last index; the brace may open in the argument after
// the keyword.
INSTANTIATE_TEST_SUITE_P(
    Cases, BracedValueTest,
    testing::Values(
        BracedCase{"InOneArgument", {"csv:infile:{/a/b.pdb}"}, 0, "/a/b.pdb", 0},
        BracedCase{"UnquotedPathJoinedWithOneSpace",
                   {"x", "csv:infile:{/My", "Data/addr.pdb}", "y"},
                   1,
                   "/My Data/addr.pdb",
                   2},
        BracedCase{"QuotedRunsOfSpacesKept", {"csv:infile:{/My   Data/a.pdb}"}, 0, "/My   Data/a.pdb", 0},
        BracedCase{"BraceInALaterArgument", {"csv:infile:", "{v}"}, 0, "v", 1},
        BracedCase{"TextAfterTheBraceIsDropped", {"pdb:dbname:{Name}rest"}, 0, "Name", 0},
        BracedCase{"UnclosedTakesTheRestOfTheLine", {"pdb:dbname:{a", "b", "c"}, 0, "a b c", 2},
        BracedCase{"EmptyValue", {"pdb:dbname:{}"}, 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every test starts the window with a command line; Run returns the command that FormCreate chose
// from it.
class CommandLineTest : public WindowFixture {
protected:
    int Run(const Args& args) { return window.FormCreate(args); }
};

TEST_F(CommandLineTest, UnquotedPathIsJoinedIntoTheDatabaseToExport) {
    // Keywords in capitals work, and the two pieces of the unquoted path rejoin into one file
    // name.
    Run({"COMMAND:TOCSV", "CSV:INFILE:{/My", "Data/addr.pdb}"});
    EXPECT_EQ(State().toCsv.pdbFileName.bytes(), "/My Data/addr.pdb");
    EXPECT_EQ(State().page, vel::Page::ToCSV);
}

TEST_F(CommandLineTest, EchoesTheArgumentsItExamines) {
    Run({"command:tocsv", "csv:infile:{/My", "Data/a.pdb}", "csv:outfile:{/o.csv}"});
    // Each examined argument is echoed as index:text counting from 1; index 3, Data/a.pdb}, is
    // missing because the braced value already used it.
    EXPECT_EQ(echo.str(), "1:command:tocsv,\n2:csv:infile:{/My,\n4:csv:outfile:{/o.csv},\n");
}

TEST_F(CommandLineTest, KeywordsAreRecognisedInAnyCase) {
    Run({"command:topdb", "Pdb:Infile:{/x/s.csv}", "pdb:OUTFILE:{/y/s.pdb}", "PDB:dbname:{Shop}"});
    EXPECT_EQ(State().page, vel::Page::ToPDB);
    EXPECT_EQ(State().toPdb.csvFileName2.bytes(), "/x/s.csv");
    EXPECT_EQ(State().toPdb.pdbFileName2.bytes(), "/y/s.pdb");
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "Shop");
}

TEST_F(CommandLineTest, NamesAreNotDerivedDuringTheExamination) {
    Run({"command:topdb", "pdb:infile:{/x/sales.csv}"});
    EXPECT_EQ(State().toPdb.pdbFileName2.bytes(), "");
    EXPECT_EQ(FirstMessage(), "ERROR: You need to specify an output (.PDB) file to create!");
    // deriveNames stays on after the examination, yet the output was not filled in from the input,
    // so the missing output is reported.
    EXPECT_TRUE(State().deriveNames);
}

TEST_F(CommandLineTest, TheLastCommandKeywordWins) {
    // A csv: keyword after COMMAND:TOPDB leaves the export command chosen, and the export page's
    // check for its missing input is what runs.
    EXPECT_EQ(Run({"COMMAND:TOPDB", "CSV:PLACEQUOTES"}), vel::kExportCommand);
    EXPECT_EQ(FirstMessage(), "ERROR: You need to specify an input (.PDB) file to convert!");
    EXPECT_TRUE(State().toCsv.useQuotes);
}

TEST_F(CommandLineTest, ExportKeywordsFillTheCsvPage) {
    Run({"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:overwrite", "csv:infile:{/a.pdb}",
         "csv:outfile:{/b.csv}"});
    EXPECT_TRUE(State().toCsv.useQuotes);
    EXPECT_TRUE(State().toCsv.firstRecordFieldNames);
    // overwrite is kept in the engine's options, not in the page state.
    EXPECT_TRUE(window.GetEngine().options.overwrite);
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), "/b.csv");
}

TEST_F(CommandLineTest, UnknownArgumentsAreIgnored) {
    // useexisting switches the build page to field information from the named database and shows
    // that part of the page.
    Run({"command:topdb", "pdb:hasquotes", "pdb:useexisting:{/db/old.pdb}"});
    EXPECT_TRUE(State().toPdb.usePDBFile);
    EXPECT_TRUE(State().toPdb.fieldInfoShown);
    EXPECT_EQ(State().toPdb.pdbFileForInfo.bytes(), "/db/old.pdb");
}

TEST_F(CommandLineTest, OnlyAnOverwriteKeywordStartsInteractively) {
    WriteSettings("INPUT PDB=/from/settings.pdb\r\n");
    // An overwrite keyword alone chooses no command: the option is set, the input still comes from
    // the settings file and no message or dialog appears.
    EXPECT_EQ(Run({"CSV:OVERWRITE"}), vel::kNoCommand);
    EXPECT_TRUE(window.GetEngine().options.overwrite);
    EXPECT_EQ(State().toCsv.pdbFileName.bytes(), "/from/settings.pdb");
    EXPECT_TRUE(dialogs.transcript.empty());
    // Arguments that are not command keywords also start without a command.
    EXPECT_EQ(Run({"pdb:hasquotes", "something"}), vel::kNoCommand);
}

TEST_F(CommandLineTest, HasFieldNamesStaysChecked) {
    Run({"command:topdb"});
    // The box is checked after a build command.
    EXPECT_TRUE(State().toPdb.hasFieldNames);
}

// checked is the install box and selected the list index the keyword should leave.
struct AutoInstallCase {
    const char* name;
    const char* arg;
    bool checked;
    int selected;
};

class AutoInstallTest : public CommandLineTest, public testing::WithParamInterface<AutoInstallCase> {};

TEST_P(AutoInstallTest, ChoosesTheInstallUser) {
    Run({GetParam().arg});
    EXPECT_EQ(State().page, vel::Page::ToPDB);
    EXPECT_EQ(State().toPdb.autoInstallCheck, GetParam().checked);
    EXPECT_EQ(State().toPdb.pdbUsersIndex, GetParam().selected);
}

// -1 clears the box but still shows user 0; an empty value selects user 0; 7, beyond the list,
// keeps the box checked with index -1.
INSTANTIATE_TEST_SUITE_P(
    Values, AutoInstallTest,
    testing::Values(AutoInstallCase{"MinusOneUnchecksAndShowsTheFirstUser", "PDB:AUTOINSTALL:{-1}", false, 0},
                    AutoInstallCase{"TwoSelectsUserTwo", "PDB:AUTOINSTALL:{2}", true, 2},
                    AutoInstallCase{"EmptySelectsUserZero", "PDB:AUTOINSTALL:{}", true, 0},
                    AutoInstallCase{"BeyondTheListSelectsNobody", "PDB:AUTOINSTALL:{7}", true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The start asks whoever shows the View page to view the database; here the test
// views it.
class SingleDatabaseTest : public CommandLineTest {
protected:
    // After the start, records the name the View page holds whenever DatabaseToView reports a
    // database to view.
    int Run(const Args& args) {
        int command = window.FormCreate(args);
        if (window.DatabaseToView()) viewed.push_back(State().view.pdbNameField.bytes());
        return command;
    }
    std::vector<std::string> viewed;
};

TEST_F(SingleDatabaseTest, OneDatabaseArgumentOpensTheViewer) {
    // A lone argument that is not a keyword is taken as a database: no command, the View page, and
    // nothing echoed.
    EXPECT_EQ(Run({"/d/addr.PDB"}), vel::kNoCommand);
    EXPECT_EQ(viewed, (std::vector<std::string>{"/d/addr.PDB"}));
    EXPECT_EQ(State().page, vel::Page::ViewPDB);
    EXPECT_EQ(echo.str(), "");
}

TEST_F(SingleDatabaseTest, AKeywordNamingADatabaseCountsAsOne) {
    Run({"CSV:INFILE:{addr.pdb}"});
    // A single keyword argument is viewed as its whole text, keyword and braces included.
    EXPECT_EQ(viewed, (std::vector<std::string>{"CSV:INFILE:{addr.pdb}"}));
}

TEST_F(SingleDatabaseTest, TwoArgumentsAreNeverASingleDatabase) {
    // Two database names open nothing.
    Run({"/d/a.pdb", "/d/b.pdb"});
    EXPECT_TRUE(viewed.empty());
}

}  // namespace

namespace {

// A keyword counts only as a whole argument (one that takes a value: at its start), so
// a file or folder named after a keyword changes neither the direction nor a setting.
struct KeywordInNameCase {
    // command is what FormCreate must return and page the page it must leave showing.
    const char* name;
    Args args;
    int command;
    vel::Page page;
};

class KeywordInNameTest : public CommandLineTest, public testing::WithParamInterface<KeywordInNameCase> {};

TEST_P(KeywordInNameTest, ChangesNothing) {
    EXPECT_EQ(Run(GetParam().args), GetParam().command);
    EXPECT_EQ(State().page, GetParam().page);
    EXPECT_FALSE(State().toCsv.useQuotes);
    EXPECT_FALSE(window.GetEngine().options.overwrite);
    if (GetParam().command != vel::kNoCommand) {
        EXPECT_FALSE(State().toCsv.firstRecordFieldNames);
    }
}

// Keyword text inside braced values is only part of a file name or database name; command:topdbx
// and csv:overwrite.txt are not whole keywords, so no command is chosen and the export page stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordInNameTest,
    testing::Values(KeywordInNameCase{"ExportFromAFolderNamedToBuild",
                                      {"command:tocsv", "csv:infile:{/data/Command:ToPdb/a.pdb}",
                                       "csv:outfile:{/o/a.csv}"},
                                      vel::kExportCommand,
                                      vel::Page::ToCSV},
                    KeywordInNameCase{"BuildFromFilesNamedAfterExportKeywords",
                                      {"command:topdb", "pdb:infile:{/in/csv:placequotes csv:fieldnames.csv}",
                                       "pdb:outfile:{/out/pdb:overwrite.pdb}", "pdb:dbname:{command:tocsv}"},
                                      vel::kBuildCommand,
                                      vel::Page::ToPDB},
                    KeywordInNameCase{"AKeywordWithMoreAfterItIsNone",
                                      {"command:topdbx", "csv:overwrite.txt"},
                                      vel::kNoCommand,
                                      vel::Page::ToCSV}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, TheFileNamesInsideKeywordsAreKeptWhole) {
    // Colons and keyword text inside the braces survive in the names unchanged.
    Run({"command:tocsv", "csv:infile:{/data/COMMAND:TOPDB/a.pdb}", "csv:outfile:{/o/csv:fieldnames.csv}"});
    EXPECT_EQ(State().toCsv.pdbFileName.bytes(), "/data/COMMAND:TOPDB/a.pdb");
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), "/o/csv:fieldnames.csv");
}

// Database names come as UTF-8 (the command line) or as file names; the database holds
// Windows-1252.
TEST_F(CommandLineTest, ADatabaseNameGivenInUtf8IsHeldInWindows1252) {
    // Two UTF-8 characters of two and three bytes each become single Windows-1252 bytes, 0xE9 and
    // 0x80.
    Run({"command:topdb", "pdb:dbname:{Caf\xc3\xa9 \xe2\x82\xac}"});
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "Caf\xe9 \x80");
}

TEST_F(CommandLineTest, ANameTheDatabaseCannotHoldIsRefusedBeforeAnythingIsWritten) {
    const std::string csv = dir.File("in.csv"), pdb = dir.File("out.pdb");
    WriteFile(csv, "Name\r\nAnn\r\n");
    // The build command is still chosen, but the outcome is Failed and no database file appears.
    EXPECT_EQ(Run({"command:topdb", "pdb:infile:{" + csv + "}", "pdb:outfile:{" + pdb + "}",
                   "pdb:dbname:{\xe6\x97\xa5\xe6\x9c\xac}"}),
              vel::kBuildCommand);
    EXPECT_EQ(window.CommandOutcome(), vel::Outcome::Failed);
    // The message names each character that cannot be held by its code point.
    EXPECT_NE(FirstMessage().find("U+65E5 U+672C"), std::string::npos) << FirstMessage();
    EXPECT_FALSE(std::filesystem::exists(pdb));
    EXPECT_EQ(dialogs.statuses.back(), "ERROR:In Conversion!");
}

TEST_F(CommandLineTest, ANameDerivedFromAFileNameIsHeldInWindows1252) {
    Run({});
    // A name derived from a file name goes through the same conversion; a character Windows-1252
    // lacks becomes ?.
    window.SetCSVFileName2(vel::FileName("/x/caf\xc3\xa9.csv"));
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "caf\xe9");
    window.SetCSVFileName2(vel::FileName("/x/\xe6\x97\xa5.csv"));
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "?");
}

}  // namespace
