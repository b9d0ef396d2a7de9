// The settings file: what a start reads from it, what closing writes, and where it lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/TextCase.h"
#include "velconv/logic/main/SettingsFile.h"
#include "velconv/support/WindowFixture.h"

namespace {

// Start writes the given settings text and then runs a start with no command-line arguments, so
// the window reads that text.
class SettingsTest : public WindowFixture {
protected:
    void Start(const std::string& settings) {
        WriteSettings(settings);
        window.FormCreate({});
    }
};

TEST_F(SettingsTest, FirstStartWithoutFileHasTheDefaults) {
    // No settings file is written, so every value checked below is a default.
    window.FormCreate({});
    const auto& s = State();
    EXPECT_EQ(s.preferences.csvSeparator, ",");
    EXPECT_EQ(s.preferences.dateFormat, 0);
    EXPECT_EQ(s.preferences.timeFormat, 0);
    EXPECT_EQ(s.toCsv.pdbFileName.bytes(), "");
    EXPECT_EQ(s.toCsv.csvFileName.bytes(), "");
    EXPECT_EQ(s.toPdb.databaseName.bytes(), "");
    EXPECT_FALSE(s.toCsv.useQuotes);
    EXPECT_TRUE(s.toCsv.firstRecordFieldNames) << "the export writes the names the import takes";
    EXPECT_TRUE(s.toPdb.hasFieldNames);
    EXPECT_TRUE(s.toPdb.createTextFields);
    EXPECT_FALSE(s.toPdb.usePDBFile);
    EXPECT_FALSE(s.toPdb.fieldInfoShown);
    EXPECT_FALSE(s.toPdb.autoInstallCheck) << "nothing is queued for HotSync unasked";
    EXPECT_EQ(s.toPdb.pdbUsersIndex, 0)
        << "the first user (no LastUserName) is ready when the box is checked";
    EXPECT_FALSE(s.toPdb.pdbUsersEnabled);
    // The three user names are present although no settings file names them.
    EXPECT_EQ(s.toPdb.pdbUsers, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(s.page, vel::Page::ToCSV) << "the first conversion page, not About";
}

// A first start's pages, used as they come, give back the records they were given
// and queue nothing for HotSync.
TEST_F(SettingsTest, AFirstStartRoundTripsAndInstallsNothing) {
    window.FormCreate({});
    // The CRLF line ends are part of the expected round-trip text, so the comparison is byte for
    // byte.
    const std::string csv = "Name,Age\r\nAnn,5\r\nBob,7\r\n";
    WriteFile(dir.File("people.csv"), csv);
    // With names derived, the first CSV line becomes the field names rather than a record.
    State().deriveNames = true;
    window.SetCSVFileName2(vel::FileName(dir.File("people.csv")));
    ASSERT_EQ(window.ToPDBButtonClick(), vel::Outcome::Succeeded);
    // The install box is off by default, so a successful conversion queues nothing.
    EXPECT_TRUE(users.installs.empty());
    window.SetPDBFileName(vel::FileName(dir.File("people.pdb")));
    State().toCsv.csvFileName = vel::FileName(dir.File("back.csv"));
    ASSERT_EQ(window.ToCSVButtonClick(), vel::Outcome::Succeeded);
    EXPECT_EQ(ReadFile(dir.File("back.csv")), csv);
}

// What a settings file holds is kept, also where it differs from a first start.
TEST_F(SettingsTest, AnExistingFileKeepsItsNamesAndInstallChoices) {
    struct Case {
        const char* lines;
        bool fieldNames;
        bool install;
        int user;
    };
    // INSTALL USER=0 checks the box and selects user 0. INSTALL USER=-1 clears the box and leaves
    // index 0. A file with no INSTALL USER line leaves the box clear. FIELD NAMES stays TRUE when
    // its line is absent.
    const Case cases[] = {
        {"FIELD NAMES=FALSE\r\nINSTALL USER=0\r\n", false, true, 0},
        {"FIELD NAMES=TRUE\r\nINSTALL USER=-1\r\n", true, false, 0},
        {"INSTALL USER=2\r\n", true, true, 2},
        {"[Preferences]\r\nCSV SEPARATOR=;\r\n", true, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh window per case keeps one case's state out of the next. The file is written
        // after construction and still read, so reading happens at FormCreate.
        vel::TMainForm started(dialogs, users, SettingsFile(), echo);
        WriteSettings(c.lines);
        started.FormCreate({});
        EXPECT_EQ(started.State().toCsv.firstRecordFieldNames, c.fieldNames) << c.lines;
        EXPECT_EQ(started.State().toPdb.autoInstallCheck, c.install) << c.lines;
        EXPECT_EQ(started.State().toPdb.pdbUsersIndex, c.user) << c.lines;
    }
}

// One parameter row: the gtest name, the settings line, and the expected box state and selected
// index.
struct InstallCase {
    const char* name;
    const char* line;
    bool checked;
    int selected;
};

class InstallUserTest : public SettingsTest, public testing::WithParamInterface<InstallCase> {};

TEST_P(InstallUserTest, SelectsTheUserAndChecksTheBox) {
    // The line follows a section header, so section lines must not disturb the key that comes
    // after them.
    Start(std::string("[Preferences]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(State().toPdb.autoInstallCheck, GetParam().checked);
    EXPECT_EQ(State().toPdb.pdbUsersEnabled, GetParam().checked);
    EXPECT_EQ(State().toPdb.pdbUsersIndex, GetParam().selected);
}

// "my install user=1" shows the key is matched without case and inside longer text. Index 9 is
// past the three users, so nothing is selected (-1) while the box stays checked.
INSTANTIATE_TEST_SUITE_P(
    Lines, InstallUserTest,
    testing::Values(InstallCase{"MinusOneClearsTheBoxAndShowsTheFirstUser", "INSTALL USER=-1", false, 0},
                    InstallCase{"TwoSelectsTheThirdUser", "INSTALL USER=2", true, 2},
                    InstallCase{"KeyInAnyCaseAnywhere", "my install user=1", true, 1},
                    InstallCase{"BeyondTheListSelectsNothing", "INSTALL USER=9", true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct OnOffCase {
    const char* name;
    const char* line;
    bool on;
};

class UseQuotesTest : public SettingsTest, public testing::WithParamInterface<OnOffCase> {};

// Only the word false, in any case, turns quotes off. "No", an empty value and "TRUE" all leave
// them on.
TEST_P(UseQuotesTest, IsOffOnlyForFalse) {
    Start(std::string(GetParam().line) + "\r\n");
    EXPECT_EQ(State().toCsv.useQuotes, GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Values, UseQuotesTest,
                         testing::Values(OnOffCase{"LowerCaseFalse", "use quotes=false", false},
                                         OnOffCase{"No", "USE QUOTES=No", true},
                                         OnOffCase{"Empty", "USE QUOTES=", true},
                                         OnOffCase{"True", "USE QUOTES=TRUE", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, InputNameReadAfterTheOutputNameDerivesTheOutput) {
    // OUTPUT CSV is read first. INPUT PDB=/data/a.pdb then replaces it with the same path ending
    // in .csv, so /d/b.csv is lost.
    Start("OUTPUT CSV=/d/b.csv\r\nINPUT PDB=/data/a.pdb\r\n");
    EXPECT_EQ(State().toCsv.pdbFileName.bytes(), "/data/a.pdb");
    EXPECT_EQ(State().toCsv.csvFileName.bytes(), "/data/a.csv");
}

TEST_F(SettingsTest, OutputNamesReadAfterTheInputNameAreKept) {
    // Here the output name comes after the input, so it is kept as written rather than derived.
    Start("INPUT CSV=/x/sales.csv\r\nOUTPUT PDB=/y/other.pdb\r\nDATABASE NAME=Shop\r\n");
    EXPECT_EQ(State().toPdb.pdbFileName2.bytes(), "/y/other.pdb");
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "Shop");
}

TEST_F(SettingsTest, ALongDatabaseNameIsCutTo31Characters) {
    // 40 characters are cut to 31.
    Start("DATABASE NAME=" + std::string(40, 'n') + "\r\n");
    EXPECT_EQ(State().toPdb.databaseName.bytes(), std::string(31, 'n'));
}

TEST_F(SettingsTest, PreferencesGoToThePageAndTheEngine) {
    // TIME FORMAT=9 is out of range and is stored as -1. The separator and date format reach the
    // engine's options already at start.
    Start("CSV SEPARATOR=;\r\nDATE FORMAT=3\r\nTIME FORMAT=9\r\n");
    EXPECT_EQ(State().preferences.csvSeparator, ";");
    EXPECT_EQ(State().preferences.dateFormat, 3);
    EXPECT_EQ(State().preferences.timeFormat, -1);
    EXPECT_EQ(window.GetEngine().options.separator, ';');
    EXPECT_EQ(window.GetEngine().options.dateFormat, 3);
}

TEST_F(SettingsTest, AnEmptySeparatorFallsBackToComma) {
    // An empty separator is never kept, both on the page and in the engine.
    Start("CSV SEPARATOR=\r\n");
    EXPECT_EQ(State().preferences.csvSeparator, ",");
    EXPECT_EQ(window.GetEngine().options.separator, ',');
}

TEST_F(SettingsTest, UsePdbFileInfoShowsTheFieldInformationControls) {
    // Turning the PDB file info on also turns createTextFields off and shows the field information
    // controls.
    Start("USE PDB FILE INFO=TRUE\r\nUSE PDB DATABASENAME=/db/old.pdb\r\n");
    EXPECT_TRUE(State().toPdb.usePDBFile);
    EXPECT_FALSE(State().toPdb.createTextFields);
    EXPECT_TRUE(State().toPdb.fieldInfoShown);
    EXPECT_EQ(State().toPdb.pdbFileForInfo.bytes(), "/db/old.pdb");
}

TEST_F(SettingsTest, ALineOf1500CharactersIsReadAsTwoLines) {
    // The second piece starts 1023 characters in and matches a key on its own.
    std::string line = "DATABASE NAME=" + std::string(1023 - 14, 'y') + "VIEW PDB=/v/w.pdb";
    line += std::string(1500 - line.size(), 'p');
    Start(line + "\r\n");
    EXPECT_EQ(State().toPdb.databaseName.bytes(), std::string(31, 'y'));
    EXPECT_EQ(State().view.pdbNameField.bytes(), "/v/w.pdb" + std::string(1500 - 1023 - 17, 'p'));
}

TEST_F(SettingsTest, SectionLinesAndUnknownKeysAreIgnored) {
    // The bracketed line is a section even though it holds a key, COLOUR is unknown, and the line
    // without '=' is skipped. Bare LF line ends are accepted too.
    Start("[VIEW PDB=/no.pdb]\r\nCOLOUR=red\r\nno equals sign\nVIEW PDB=/yes.pdb\n");
    EXPECT_EQ(State().view.pdbNameField.bytes(), "/yes.pdb");
}

TEST_F(SettingsTest, ClosingWritesTheWholeFileInItsFixedOrder) {
    Start("VIEW PDB=/v.pdb\r\nINSTALL USER=1\r\nCOLOUR=red\r\n");
    State().toCsv.pdbFileName = vel::FileName("/in/a.pdb");
    State().toCsv.csvFileName = vel::FileName("/out/a.csv");
    State().toCsv.useQuotes = true;
    State().toPdb.csvFileName2 = vel::FileName("/in/s.csv");
    State().toPdb.pdbFileName2 = vel::FileName("/out/s.pdb");
    State().toPdb.databaseName = vel::DatabaseText("Sales");
    // Set through the click rather than the field, and written below as USE PDB FILE INFO=TRUE.
    window.UsePDBFileClick();
    State().toPdb.pdbFileForInfo = vel::FileName("/db/old.pdb");
    State().preferences.csvSeparator = ";";
    State().preferences.dateFormat = 6;
    window.FormClose();
    // The unknown COLOUR line is dropped, INSTALL USER=1 read at start is written back, and unset
    // values appear with their defaults.
    EXPECT_EQ(ReadFile(SettingsFile()),
              "[Preferences]\r\nCSV SEPARATOR=;\r\nDATE FORMAT=6\r\nTIME FORMAT=0\r\nINSTALL USER=1\r\n"
              "[To .CSV Settings]\r\nINPUT PDB=/in/a.pdb\r\nOUTPUT CSV=/out/a.csv\r\nUSE QUOTES=TRUE\r\n"
              "FIELD NAMES=TRUE\r\n"
              "[To .PDB Settings]\r\nINPUT CSV=/in/s.csv\r\nOUTPUT PDB=/out/s.pdb\r\nDATABASE NAME=Sales\r\n"
              "HAS NAMES=TRUE\r\nUSE PDB FILE INFO=TRUE\r\nUSE PDB DATABASENAME=/db/old.pdb\r\n"
              "[View .PDB Settings]\r\nVIEW PDB=/v.pdb\r\n");
}

// The page in front when the window closed is in front at the next start; the start
// page needs no line of its own.
TEST_F(SettingsTest, TheNextStartShowsThePageLastUsed) {
    for (vel::Page page :
         {vel::Page::ToPDB, vel::Page::ViewPDB, vel::Page::Preferences, vel::Page::About, vel::Page::ToCSV}) {
        // Each pass starts from an empty file, so no START PAGE line from an earlier pass can
        // carry over.
        Start("");
        State().page = page;
        window.FormClose();
        // Only ToCSV, the start page, is written without a START PAGE line.
        EXPECT_EQ(ReadFile(SettingsFile()).find("START PAGE=") == std::string::npos,
                  page == vel::Page::ToCSV);
        vel::TMainForm again(dialogs, users, SettingsFile(), echo);
        again.FormCreate({});
        EXPECT_EQ(again.State().page, page);
    }
}

TEST_F(SettingsTest, AWrittenFileReadsBackToTheSameState) {
    Start("INSTALL USER=-1\r\nUSE QUOTES=TRUE\r\nHAS NAMES=FALSE\r\nTIME FORMAT=4\r\n");
    // ConfigText is the text closing would write. The same text after writing and rereading proves
    // the round trip, -1 included.
    std::string first = window.ConfigText();
    window.FormClose();
    vel::TMainForm again(dialogs, users, SettingsFile(), echo);
    again.FormCreate({});
    EXPECT_EQ(again.ConfigText(), first);
    EXPECT_NE(first.find("INSTALL USER=-1\r\n"), std::string::npos);
}

TEST_F(SettingsTest, ABatchRunNeitherReadsNorWritesTheWindowSettings) {
    const std::string settings = "INPUT PDB=/kept.pdb\r\nCSV SEPARATOR=;\r\n";
    WriteSettings(settings);
    // A command argument makes this a batch run: the saved input name is not loaded, yet the
    // separator preference is, and the file is left byte for byte.
    int command = window.FormCreate({"command:tocsv"});
    EXPECT_EQ(command, vel::kExportCommand);
    EXPECT_EQ(State().toCsv.pdbFileName.bytes(), "");
    EXPECT_EQ(State().preferences.csvSeparator, ";");
    EXPECT_EQ(ReadFile(SettingsFile()), settings);
}

// The encoding line is written only for a chosen encoding, so the default file
// (Automatic) stays as the Windows version writes it; that version finds none of its
// keys in the line.
TEST_F(SettingsTest, TheCsvEncodingIsKeptOnlyWhenOneIsChosen) {
    Start("");
    EXPECT_EQ(State().preferences.csvEncoding, vel::CsvEncoding::Automatic);
    // Automatic, the default, adds no encoding line at all.
    EXPECT_EQ(window.ConfigText().find("ENCODING"), std::string::npos);
    State().preferences.csvEncoding = vel::CsvEncoding::Windows1252;
    EXPECT_NE(window.ConfigText().find("CSV ENCODING=Windows-1252\r\n"), std::string::npos);
    State().preferences.csvEncoding = vel::CsvEncoding::Utf8;
    window.FormClose();
    // The encoding line is written between TIME FORMAT and INSTALL USER.
    EXPECT_NE(ReadFile(SettingsFile()).find("TIME FORMAT=0\r\nCSV ENCODING=UTF-8\r\nINSTALL USER="),
              std::string::npos);
    vel::TMainForm again(dialogs, users, SettingsFile(), echo);
    again.FormCreate({});
    EXPECT_EQ(again.State().preferences.csvEncoding, vel::CsvEncoding::Utf8);
    // The read encoding reaches the engine's options only once the preferences are copied there.
    again.CopyPreferencesToEngine();
    EXPECT_EQ(again.GetEngine().options.csvEncoding, vel::CsvEncoding::Utf8);
    for (const char* key :
         {"CSV SEPARATOR", "DATE FORMAT", "TIME FORMAT", "INPUT PDB=", "INSTALL USER",
          "OUTPUT CSV=", "USE QUOTES=", "FIELD NAMES=", "INPUT CSV=", "OUTPUT PDB=", "DATABASE NAME=",
          "HAS NAMES=", "USE PDB FILE INFO=", "USE PDB DATABASENAME=", "VIEW PDB="}) {
        // None of the other keys, compared without case, occurs in the encoding line.
        EXPECT_FALSE(vel::ContainsNoCase("CSV ENCODING=UTF-8", key)) << key;
    }
}

TEST_F(SettingsTest, WritingCreatesTheFolder) {
    // The settings path lies in folders that do not exist yet, and closing must make them.
    vel::TMainForm nested(dialogs, users, dir.File("new/folder/VX.INI"), echo);
    nested.FormCreate({});
    nested.FormClose();
    EXPECT_EQ(ReadFile(dir.File("new/folder/VX.INI")).substr(0, 15), "[Preferences]\r\n");
}

// A settings file that cannot be read does not stop the run: it says so once and
// starts from the defaults. A missing file is a first start and says nothing.
TEST_F(SettingsTest, AnUnreadableFileIsToldAndTheDefaultsTaken) {
    // A folder at the settings path makes reading fail with "Is a directory". That reason appears
    // once in the warning, and the defaults are used.
    std::filesystem::create_directories(SettingsFile());
    window.FormCreate({});
    EXPECT_EQ(State().preferences.csvSeparator, ",");
    EXPECT_EQ(dialogs.transcript,
              std::vector<std::string>{"Warning: The settings file " + SettingsFile() +
                                       " cannot be read (Is a directory); the settings start "
                                       "from their defaults."});
    for (const char* name : {"VX.INI", "missing/VX.INI"}) {
        vel::SettingLines read = vel::ReadSettingLines(dir.File(name));
        EXPECT_TRUE(read.lines.empty()) << name;
        // VX.INI, now a folder, reports a problem. A missing file gives no lines and no problem.
        EXPECT_EQ(read.problem.empty(), std::string(name) != "VX.INI") << name;
    }
}

// A folder that cannot be made is the reason a write fails, not the folder missing.
TEST_F(SettingsTest, AFolderThatCannotBeMadeGivesItsOwnReason) {
    std::filesystem::create_directories(dir.File("locked"));
    // The folder can be read and entered but not written, so making velconv inside it fails.
    std::filesystem::permissions(dir.File("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(dir.File("locked").c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with the power to write anywhere";
    errno = 0;
    EXPECT_FALSE(vel::ReplaceFile(dir.File("locked/velconv/VX.INI"), "x"));
    // The errno comes from the failed folder creation, not a missing-folder error.
    EXPECT_EQ(errno, EACCES);
    // Write permission is given back so the temporary folder can be removed.
    std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_all);
}

TEST(SettingsFilePath, LivesBesideTheProgramOnlyWhenAWritableFileIsThere) {
    TempDir program;
    const std::string exe = program.File("velconv");
    // The test environment must set XDG_CONFIG_HOME. With no VX.INI beside the program, the path
    // is under that folder.
    EXPECT_EQ(vel::SettingsFilePath(exe),
              std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "velconv/VX.INI");
    WriteFile(program.File("VX.INI"), "");
    EXPECT_EQ(vel::SettingsFilePath(exe), program.File("VX.INI"));
}

}  // namespace
