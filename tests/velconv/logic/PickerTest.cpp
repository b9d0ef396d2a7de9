// The database picker without widgets: which files of a user's backup folder it lists,
// the texts of its grid, and what it hands back.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <variant>

#include "engine/DateText.h"
#include "engine/MasterRecord.h"
#include "support/DatabaseImage.h"
#include "support/TestEnvironment.h"
#include "velconv/logic/picker/TPDBSelectForm.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

// A cell's bytes, whichever kind of text it holds.
std::string CellText(const vel::TPDBSelectForm& picker, int column, int row) {
    // Cell holds either a DatabaseText or a FileName. Both give their raw bytes, so tests compare
    // cells as plain strings.
    return std::visit([](const auto& text) { return text.bytes(); }, picker.Cell(column, row));
}

// A Velmora database of `records` records in all (31 of them are not data records).
std::string Database(const std::string& name, int records) {
    vel::MasterRecord master;
    vel::SetDefaultMasterRecord(master);
    // Each data record is one zero byte. For example, 33 records in all give two data records,
    // which the grid's record column shows as "2", while 31 give none and show "0".
    std::vector<vel::Bytes> data(static_cast<std::size_t>(records - vel::kFirstDataRecord), vel::Bytes{0});
    return AsString(MakeDatabase(master, data, {}, name));
}

// The same file made by another application: only the creator differs.
std::string ForeignDatabase() {
    // It starts from a header-only database, so only the four creator bytes set it apart from a
    // listed one.
    std::string bytes = Database("Foreign", 31);
    bytes.replace(64, 4, "ABCD");  // creator
    return bytes;
}

// Sets a file's write time from a local calendar time, so grid dates can be checked in local terms
// whatever the machine's zone.
void SetLocalWriteTime(const std::string& file, int year, int month, int day, int hour, int minute,
                       int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // With -1, mktime itself decides whether daylight saving applies on that date.
    local.tm_isdst = -1;
    auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    // The file_clock time is derived from the system_clock value through from_sys.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

// SetUp places the users' folders under the fake desktop path. Ann, Bob and Cy are users 0, 1 and
// 2, and Cy has no folder. Every test uses Bob's folder as user 1.
class PickerTest : public testing::Test {
protected:
    void SetUp() override {
        // The picker looks for each user's folder beneath this path.
        users.desktopPath = dir.Path().string();
        // Folders copied from Windows keep their spelling.
        fs::create_directories(dir.Path() / "bob" / "BACKUP");
        fs::create_directories(dir.Path() / "Ann" / "backup");
        // Records every status text in order. The listing tests compare the whole sequence, not
        // just the last one.
        picker.showStatus = [this](const std::string& text) { statuses.push_back(text); };
        picker.FormCreate();
    }
    std::string BobFile(const std::string& name) const {
        return (dir.Path() / "bob" / "BACKUP" / name).string();
    }
    std::string AnnFile(const std::string& name) const {
        return (dir.Path() / "Ann" / "backup" / name).string();
    }
    std::set<std::string> Listed() const {
        std::set<std::string> names;
        // Row 0 is the header, so data rows run from 1 to RowCount() - 1.
        for (int r = 1; r < picker.RowCount(); ++r) names.insert(picker.RowFile(r).bytes());
        return names;
    }
    int RowOf(const std::string& file) const {
        for (int r = 1; r < picker.RowCount(); ++r)
            if (picker.RowFile(r).bytes() == file) return r;
        // -1 means the file was not listed, which the callers' ASSERT_GT catches.
        return -1;
    }

    TempDir dir;
    FakeUsers users;
    ScriptedDialogs dialogs;
    // The picker reads these formats when it lists, so a test may change them after the picker is
    // built.
    vel::EngineOptions formats;
    vel::TPDBSelectForm picker{users, dialogs, formats};
    std::vector<std::string> statuses;
};

TEST_F(PickerTest, StartsWithTheUsersAndNothingPicked) {
    EXPECT_EQ(picker.UsersList(),
              (std::vector<vel::DatabaseText>{vel::DatabaseText("Ann"), vel::DatabaseText("Bob"),
                                              vel::DatabaseText("Cy")}));
    EXPECT_EQ(picker.UsersListIndex(), -1);
    EXPECT_EQ(picker.PickedRow, -1);
    // Before any user is chosen, the grid has its header and one blank row.
    EXPECT_EQ(picker.RowCount(), 2);
    const char* headers[] = {"Database Name", "# Records", "Last Modified", "File Name", "File Size"};
    const int widths[] = {100, 65, 100, 170, 55};
    for (int c = 0; c < vel::TPDBSelectForm::kColumnCount; ++c) {
        EXPECT_EQ(CellText(picker, c, 0), headers[c]);
        EXPECT_EQ(vel::TPDBSelectForm::ColumnWidth(c), widths[c]);
    }
}

// Each file of the backup folder, and whether the picker lists it.
struct FolderEntry {
    const char* name;
    std::string bytes;
    bool listed;
};

TEST_F(PickerTest, ListsExactlyTheVelmoraDatabasesOfTheFolder) {
    const FolderEntry entries[] = {
        {"addr.pdb", Database("Addresses", 33), true},
        {"MEMO.PDB", Database("Memos", 31), true},            // any letter case
        {"Foreign.pdb", ForeignDatabase(), false},            // another application's database
        {"addr-copy.bak", Database("Addresses", 33), false},  // not a .pdb name
        {".hidden.pdb", Database("Hidden", 31), false},       // a hidden file
        {"short.pdb", "PmDB", false},                         // too short for a header
        {"pdb", Database("NoExtension", 31), false},          // the name is only the extension's letters
    };
    std::set<std::string> expected;
    for (const auto& entry : entries) {
        WriteFile(BobFile(entry.name), entry.bytes);
        if (entry.listed) expected.insert(BobFile(entry.name));
    }
    // A folder with a .pdb name is not a file and must not be listed.
    fs::create_directory(BobFile("folder.pdb"));  // folders are not files

    picker.UsersListChange(1);

    EXPECT_EQ(Listed(), expected);
    // Header plus the two databases marked as listed.
    EXPECT_EQ(picker.RowCount(), 3);
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Please Wait- Clearing List...", "Searching for Velmora databases...",
                                        "2 Velmora databases found"}));
    EXPECT_EQ(picker.Status(), "2 Velmora databases found") << "the search's text is gone once it is over";
}

TEST_F(PickerTest, RowShowsNameRecordsDateFileAndSize) {
    std::string bytes = Database("Addresses", 33);
    WriteFile(BobFile("addr.pdb"), bytes);
    // 14:51:30 local is expected to show as "02:51 pm", with seconds dropped, in the default
    // formats.
    SetLocalWriteTime(BobFile("addr.pdb"), 1997, 12, 25, 14, 51, 30);
    WriteFile(BobFile("empty.pdb"), Database("Nothing Yet", 31));

    picker.UsersListChange(1);

    int row = RowOf(BobFile("addr.pdb"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(CellText(picker, 0, row), "Addresses");
    EXPECT_EQ(CellText(picker, 1, row), "2");
    EXPECT_EQ(CellText(picker, 2, row), "12/25/1997 02:51 pm");
    // The size column is the file's length in bytes, written as a plain decimal number.
    EXPECT_EQ(CellText(picker, 4, row), std::to_string(bytes.size()));
    EXPECT_EQ(CellText(picker, 1, RowOf(BobFile("empty.pdb"))), "0");
}

TEST_F(PickerTest, FileNameColumnShowsTheNameAndKeepsTheFolderApart) {
    WriteFile(BobFile("addr.pdb"), Database("Addresses", 33));
    WriteFile(AnnFile("addr.pdb"), Database("Addresses", 33));
    // Bob (user 1) and Ann (user 0) both have an addr.pdb. Each listing must show the same short
    // name in row 1 but hand back that user's own full path.
    for (auto [user, file] : {std::pair{1, BobFile("addr.pdb")}, std::pair{0, AnnFile("addr.pdb")}}) {
        picker.UsersListChange(user);
        EXPECT_EQ(CellText(picker, vel::TPDBSelectForm::kFileNameColumn, 1), "addr.pdb");
        EXPECT_TRUE(
            std::holds_alternative<vel::FileName>(picker.Cell(vel::TPDBSelectForm::kFileNameColumn, 1)))
            << "the window shows the column as a file name, the others as the database's text";
        EXPECT_TRUE(std::holds_alternative<vel::DatabaseText>(picker.Cell(0, 1)));
        EXPECT_EQ(picker.RowFile(1).bytes(), file);
        EXPECT_EQ(picker.RowFolder(1).bytes(), fs::path(file).parent_path().string());
        picker.PDBFilesGridSelectCell(1);
        EXPECT_TRUE(picker.SelectPDBButtonClick());
        EXPECT_EQ(picker.PickedFileName.bytes(), file) << "the pick is the whole name";
    }
    EXPECT_EQ(picker.RowFile(0).bytes(), "") << "the header row names no file";
    // Row 2 is past the only data row, and like the header it names no file.
    EXPECT_EQ(picker.RowFile(2).bytes(), "");
}

TEST_F(PickerTest, FirstShowingListsTheLastHotSyncUsersDatabases) {
    WriteFile(BobFile("addr.pdb"), Database("Addresses", 33));
    users.lastUser = 1;
    // The first showing selects the last HotSync user and lists that user's folder at once.
    picker.FormShow();
    EXPECT_EQ(picker.UsersListIndex(), 1);
    EXPECT_EQ(Listed(), (std::set<std::string>{BobFile("addr.pdb")}));

    picker.UsersListChange(0);
    picker.FormShow();
    EXPECT_EQ(picker.UsersListIndex(), 0) << "a later showing keeps the user chosen last";
}

TEST_F(PickerTest, WithoutALastUserTheListStartsUnchosen) {
    // A missing last user and an index past the three users both leave the list unchosen and start
    // no search.
    for (int last : {-1, 3}) {  // none, or one beyond the list
        users.lastUser = last;
        picker.FormCreate();
        picker.FormShow();
        EXPECT_EQ(picker.UsersListIndex(), -1) << last;
        EXPECT_TRUE(statuses.empty()) << "nothing was searched";
    }
}

TEST_F(PickerTest, DatesFollowTheEnginesCurrentFormats) {
    WriteFile(BobFile("addr.pdb"), Database("Addresses", 33));
    SetLocalWriteTime(BobFile("addr.pdb"), 1997, 12, 25, 14, 51, 30);
    formats.dateFormat = 2;
    formats.timeFormat = 3;
    picker.UsersListChange(1);
    // These two option values are expected to give this text instead of the default seen in
    // RowShowsNameRecordsDateFileAndSize, which shows the formats are read at listing time.
    EXPECT_EQ(CellText(picker, 2, 1), "25.12.1997 14.51");
}

TEST_F(PickerTest, LongNamesAreShownWhole) {
    std::string bytes = Database("x", 31);
    // Offset 0 holds the 32-byte name, and it is fully overwritten here.
    const std::string name32(32, 'N');  // fills the name field without a terminator
    bytes.replace(0, 32, name32);
    // With ".pdb" added, the file name is 204 characters, and the grid shows it unshortened.
    const std::string fileName(200, 'f');
    WriteFile(BobFile(fileName + ".pdb"), bytes);
    picker.UsersListChange(1);
    EXPECT_EQ(CellText(picker, 0, 1), name32);
    EXPECT_EQ(CellText(picker, 3, 1), fileName + ".pdb");
    EXPECT_EQ(picker.RowFile(1).bytes(), BobFile(fileName + ".pdb"));
}

TEST_F(PickerTest, EveryDatabaseOfALargeFolderIsListed) {
    const std::string bytes = Database("Many", 31);
    for (int i = 0; i < 2001; ++i) WriteFile(BobFile("db" + std::to_string(i) + ".pdb"), bytes);
    picker.UsersListChange(1);
    // The header plus one row for each of the 2001 files, with no limit on the row count.
    EXPECT_EQ(picker.RowCount(), 2002);
}

TEST_F(PickerTest, AFolderWithoutDatabasesGivesOneEmptyRow) {
    WriteFile(AnnFile("foreign.pdb"), ForeignDatabase());
    for (int user : {0, 2}) {  // Ann's folder has none; Cy has no folder at all
        statuses.clear();
        picker.UsersListChange(user);
        EXPECT_EQ(statuses.back(), "No Velmora Databases found!");
        EXPECT_EQ(picker.RowCount(), 2);
        // The one row is blank in every column, as before any search.
        for (int c = 0; c < vel::TPDBSelectForm::kColumnCount; ++c) EXPECT_EQ(CellText(picker, c, 1), "");
    }
}

TEST_F(PickerTest, AnotherUserReplacesTheRowsAndThePick) {
    WriteFile(BobFile("a.pdb"), Database("A", 31));
    WriteFile(BobFile("b.pdb"), Database("B", 31));
    WriteFile(AnnFile("c.pdb"), Database("C", 31));
    picker.UsersListChange(1);
    // Row 2 is picked under Bob. Switching to Ann must drop that pick, since her list has only one
    // row.
    picker.PDBFilesGridSelectCell(2);
    picker.UsersListChange(0);
    EXPECT_EQ(Listed(), (std::set<std::string>{AnnFile("c.pdb")}));
    EXPECT_EQ(picker.Found().size(), 1u);
    EXPECT_EQ(picker.PickedRow, -1);
}

TEST_F(PickerTest, SelectTakesTheFileNameOfThePickedRow) {
    WriteFile(BobFile("a.pdb"), Database("A", 31));
    WriteFile(BobFile("b.pdb"), Database("B", 31));
    picker.UsersListChange(1);
    int row = RowOf(BobFile("b.pdb"));
    picker.PDBFilesGridSelectCell(row);
    // A double-click acts like Select: it returns true and takes the file of the picked row.
    EXPECT_TRUE(picker.PDBFilesGridDblClick());
    EXPECT_EQ(picker.PickedFileName.bytes(), BobFile("b.pdb"));
    EXPECT_EQ(picker.PickedRow, row);
}

TEST_F(PickerTest, SelectWithoutADatabaseRowStaysOpen) {
    picker.PickedFileName = vel::FileName("earlier.pdb");
    EXPECT_FALSE(picker.SelectPDBButtonClick());  // nothing picked yet
    EXPECT_EQ(picker.PickedRow, -1);
    picker.UsersListChange(0);
    picker.PDBFilesGridSelectCell(1);  // the empty row of an empty list
    // Row 1 of an empty list has no file, so Select fails, the pick is cleared and the earlier
    // PickedFileName is kept.
    EXPECT_FALSE(picker.SelectPDBButtonClick());
    EXPECT_EQ(picker.PickedRow, -1);
    EXPECT_EQ(picker.PickedFileName.bytes(), "earlier.pdb");
}

TEST_F(PickerTest, TheListSurvivesClosingForTheNextShowing) {
    WriteFile(BobFile("a.pdb"), Database("A", 31));
    picker.UsersListChange(1);
    picker.PDBFilesGridSelectCell(1);
    picker.FormClose();
    // Closing empties Found() but keeps the grid's rows and the picked row, so Select still
    // returns the file after closing.
    EXPECT_TRUE(picker.Found().empty());
    EXPECT_EQ(picker.RowCount(), 2);
    EXPECT_TRUE(picker.SelectPDBButtonClick());
    EXPECT_EQ(picker.PickedFileName.bytes(), BobFile("a.pdb"));
}

TEST_F(PickerTest, BrowseFilesTakesTheChosenFileAsRowZero) {
    picker.PickedFileName = vel::FileName("/old/pick.pdb");
    dialogs.files = {"/data/other.pdb"};
    EXPECT_TRUE(picker.BrowseFileButtonClick());
    // The open dialog starts at the current pick, and the transcript shows the pick it was given.
    EXPECT_EQ(dialogs.transcript, (std::vector<std::string>{"dialog OpenPDB [/old/pick.pdb]"}));
    EXPECT_EQ(picker.PickedFileName.bytes(), "/data/other.pdb");
    // Row 0 marks a file chosen outside the grid.
    EXPECT_EQ(picker.PickedRow, 0);
}

TEST_F(PickerTest, BrowseFilesCancelledStaysOpen) {
    // No row 3 exists, yet the pick is stored as given. With no scripted file, the dialog is
    // cancelled and the pick stays.
    picker.PDBFilesGridSelectCell(3);
    EXPECT_FALSE(picker.BrowseFileButtonClick());
    EXPECT_EQ(picker.PickedRow, 3);
}

TEST_F(PickerTest, CancelPicksNothing) {
    picker.PDBFilesGridSelectCell(1);
    // Cancel clears the picked row.
    picker.CancelButtonClick();
    EXPECT_EQ(picker.PickedRow, -1);
}

// A local time and the 16-bit date and time words it should pack into.
struct PackCase {
    const char* name;
    std::tm local;
    std::uint16_t date;
    std::uint16_t time;
};

// Unlike SetLocalWriteTime, this builds a tm without mktime. The packing functions take the fields
// as they are, with tm_isdst left at 0.
std::tm Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(PackedFileTimeTest, PacksAsTheFindFunctionsDid) {
    // The date word puts the year since 1980 from bit 9 (1997 gives 17), the month from bit 5 and
    // the day in the low five bits. The time word puts the hour from bit 11, the minute from bit 5
    // and the seconds halved below that (30 gives 15, 59 gives 29). Years before 1980 pack as 1
    // January 1980 at midnight.
    const PackCase cases[] = {
        {"Christmas1997", Local(1997, 12, 25, 14, 51, 30), (17 << 9) | (12 << 5) | 25,
         (14 << 11) | (51 << 5) | 15},
        {"FirstDayOf1980", Local(1980, 1, 1, 0, 0, 0), (1 << 5) | 1, 0},
        {"LastMinuteOfADay", Local(2024, 2, 29, 23, 59, 59), (44 << 9) | (2 << 5) | 29,
         (23 << 11) | (59 << 5) | 29},
        {"Before1980IsItsFirstDay", Local(1970, 6, 15, 12, 0, 0), (1 << 5) | 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vel::PackedFileDate(c.local), c.date) << c.name;
        EXPECT_EQ(vel::PackedFileTime(c.local), c.time) << c.name;
    }
}

}  // namespace
