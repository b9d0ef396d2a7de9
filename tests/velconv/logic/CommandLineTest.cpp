// The keyword command line: how arguments fill the conversion pages and which button
// they press.
#include <gtest/gtest.h>

#include "velconv/logic/main/BracedValue.h"
#include "velconv/support/WindowFixture.h"

namespace {

using Args = std::vector<std::string>;

struct BracedCase {
    const char* name;
    Args args;
    std::size_t start;
    std::string value;
    std::size_t end;
};

class BracedValueTest : public testing::TestWithParam<BracedCase> {};

TEST_P(BracedValueTest, TakesTheValueAndTellsWhereItEnded) {
    std::string value = "old";
    EXPECT_EQ(vel::TakeBracedValue(GetParam().args, GetParam().start, value), GetParam().end);
    EXPECT_EQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BracedValueTest,
    testing::Values(BracedCase{"InOneArgument", {"csv:infile:{/a/b.pdb}"}, 0, "/a/b.pdb", 0},
                    BracedCase{"UnquotedPathJoinedWithOneSpace", {"x", "csv:infile:{/My", "Data/addr.pdb}", "y"}, 1,
                               "/My Data/addr.pdb", 2},
                    BracedCase{"QuotedRunsOfSpacesKept", {"csv:infile:{/My   Data/a.pdb}"}, 0, "/My   Data/a.pdb", 0},
                    BracedCase{"BraceInALaterArgument", {"csv:infile:", "{v}"}, 0, "v", 1},
                    BracedCase{"TextAfterTheBraceIsDropped", {"pdb:dbname:{Name}rest"}, 0, "Name", 0},
                    BracedCase{"UnclosedTakesTheRestOfTheLine", {"pdb:dbname:{a", "b", "c"}, 0, "a b c", 2},
                    BracedCase{"EmptyValue", {"pdb:dbname:{}"}, 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class CommandLineTest : public WindowFixture {
protected:
    int Run(const Args& args) { return window.FormCreate(args); }
};

TEST_F(CommandLineTest, UnquotedPathIsJoinedIntoTheDatabaseToExport) {
    Run({"COMMAND:TOCSV", "CSV:INFILE:{/My", "Data/addr.pdb}"});
    EXPECT_EQ(State().toCsv.pdbFileName, "/My Data/addr.pdb");
    EXPECT_EQ(State().page, vel::Page::ToCSV);
}

TEST_F(CommandLineTest, EchoesTheArgumentsItExamines) {
    Run({"command:tocsv", "csv:infile:{/My", "Data/a.pdb}", "csv:outfile:{/o.csv}"});
    EXPECT_EQ(echo.str(), "1:command:tocsv,\n2:csv:infile:{/My,\n4:csv:outfile:{/o.csv},\n");
}

TEST_F(CommandLineTest, KeywordsAreRecognisedInAnyCase) {
    Run({"command:topdb", "Pdb:Infile:{/x/s.csv}", "pdb:OUTFILE:{/y/s.pdb}", "PDB:dbname:{Shop}"});
    EXPECT_EQ(State().page, vel::Page::ToPDB);
    EXPECT_EQ(State().toPdb.csvFileName2, "/x/s.csv");
    EXPECT_EQ(State().toPdb.pdbFileName2, "/y/s.pdb");
    EXPECT_EQ(State().toPdb.databaseName, "Shop");
}

TEST_F(CommandLineTest, NamesAreNotDerivedDuringTheExamination) {
    Run({"command:topdb", "pdb:infile:{/x/sales.csv}"});
    EXPECT_EQ(State().toPdb.pdbFileName2, "");
    EXPECT_EQ(FirstMessage(), "ERROR: You need to specify an output (.PDB) file to create!");
    EXPECT_TRUE(State().deriveNames);
}

TEST_F(CommandLineTest, TheLastCommandKeywordWins) {
    EXPECT_EQ(Run({"COMMAND:TOPDB", "CSV:PLACEQUOTES"}), vel::kExportCommand);
    EXPECT_EQ(FirstMessage(), "ERROR: You need to specify an input (.PDB) file to convert!");
    EXPECT_TRUE(State().toCsv.useQuotes);
}

TEST_F(CommandLineTest, ExportKeywordsFillTheCsvPage) {
    Run({"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:overwrite", "csv:infile:{/a.pdb}",
         "csv:outfile:{/b.csv}"});
    EXPECT_TRUE(State().toCsv.useQuotes);
    EXPECT_TRUE(State().toCsv.firstRecordFieldNames);
    EXPECT_TRUE(window.GetEngine().options.overwrite);
    EXPECT_EQ(State().toCsv.csvFileName, "/b.csv");
}

TEST_F(CommandLineTest, UnknownArgumentsAreIgnored) {
    Run({"command:topdb", "pdb:hasquotes", "pdb:useexisting:{/db/old.pdb}"});
    EXPECT_TRUE(State().toPdb.usePDBFile);
    EXPECT_TRUE(State().toPdb.fieldInfoShown);
    EXPECT_EQ(State().toPdb.pdbFileForInfo, "/db/old.pdb");
}

TEST_F(CommandLineTest, OnlyAnOverwriteKeywordStartsInteractively) {
    WriteSettings("INPUT PDB=/from/settings.pdb\r\n");
    EXPECT_EQ(Run({"CSV:OVERWRITE"}), vel::kNoCommand);
    EXPECT_TRUE(window.GetEngine().options.overwrite);
    EXPECT_EQ(State().toCsv.pdbFileName, "/from/settings.pdb");
    EXPECT_TRUE(dialogs.transcript.empty());
    EXPECT_EQ(Run({"pdb:hasquotes", "something"}), vel::kNoCommand);
}

TEST_F(CommandLineTest, HasFieldNamesStaysChecked) {
    Run({"command:topdb"});
    EXPECT_TRUE(State().toPdb.hasFieldNames);
}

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

INSTANTIATE_TEST_SUITE_P(Values, AutoInstallTest,
                         testing::Values(AutoInstallCase{"MinusOneUnchecks", "PDB:AUTOINSTALL:{-1}", false, -1},
                                         AutoInstallCase{"TwoSelectsUserTwo", "PDB:AUTOINSTALL:{2}", true, 2},
                                         AutoInstallCase{"EmptySelectsUserZero", "PDB:AUTOINSTALL:{}", true, 0},
                                         AutoInstallCase{"BeyondTheListSelectsNobody", "PDB:AUTOINSTALL:{7}", true,
                                                         -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class SingleDatabaseTest : public CommandLineTest {
protected:
    void SetUp() override {
        window.viewPDBButtonClick = [this] {
            viewed.push_back(State().view.pdbNameField);
            return vel::Outcome::Succeeded;
        };
    }
    std::vector<std::string> viewed;
};

TEST_F(SingleDatabaseTest, OneDatabaseArgumentOpensTheViewer) {
    EXPECT_EQ(Run({"/d/addr.PDB"}), vel::kNoCommand);
    EXPECT_EQ(viewed, (std::vector<std::string>{"/d/addr.PDB"}));
    EXPECT_EQ(State().page, vel::Page::ViewPDB);
    EXPECT_EQ(echo.str(), "");
}

TEST_F(SingleDatabaseTest, AKeywordNamingADatabaseCountsAsOne) {
    Run({"CSV:INFILE:{addr.pdb}"});
    EXPECT_EQ(viewed, (std::vector<std::string>{"CSV:INFILE:{addr.pdb}"}));
}

TEST_F(SingleDatabaseTest, TwoArgumentsAreNeverASingleDatabase) {
    Run({"/d/a.pdb", "/d/b.pdb"});
    EXPECT_TRUE(viewed.empty());
}

}  // namespace
