// The SQLite export and the build back from it: the same records byte for byte,
// edited rows encoded from their values, and files from elsewhere refused cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/CsvExport.h"
#include "engine/DatabaseFile.h"
#include "engine/FieldType.h"
#include "exports/SqliteImport.h"
#include "exports/TypedExport.h"
#include "support/DatabaseImage.h"
#include "tests/exports/ExportsSupport.h"

using namespace vel;

namespace {

class SqliteFile : public testing::Test {
protected:
    int Export(const std::string& database, const std::string& sqlite) {
        return ExportTyped(engine, database, sqlite, {ExportFormat::Sqlite, false});
    }
    int Import(const std::string& sqlite, const std::string& database) {
        return ImportFromSqlite(engine, sqlite, database, true);
    }
    // Runs SQL on a file as its owner would (checks off, so that any value can go in).
    void Change(const std::string& sqlite, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sqlite.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, ("PRAGMA ignore_check_constraints = ON; " + sql).c_str(), nullptr, nullptr,
                              &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::string Csv(const std::string& database) {
        std::ostringstream out;
        ExportToCsv(engine, database, out);
        return out.str();
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine{ui, ui};
};

// Records of a database file, each as bytes.
std::vector<Bytes> RecordsOf(const std::string& file) {
    DatabaseFile db;
    EXPECT_TRUE(db.Load(file));
    DatabaseHeader header = ParseHeader(db.Contents());
    std::vector<Bytes> records;
    for (int i = 0; i < header.recordCount; ++i) {
        auto r = db.Record(i, header.recordCount);
        records.emplace_back(r ? Bytes(r->begin(), r->end()) : Bytes{});
    }
    return records;
}

TEST_F(SqliteFile, EveryTestDatabaseComesBackByteForByte) {
    for (const auto& database : TestDatabases()) {
        SCOPED_TRACE(database);
        ASSERT_EQ(Export(database, dir.File("db.sqlite")), 1) << testing::PrintToString(ErrorTexts(engine));
        ASSERT_EQ(Import(dir.File("db.sqlite"), dir.File("back.pdb")), 1)
            << testing::PrintToString(ErrorTexts(engine));
        EXPECT_EQ(RecordsOf(dir.File("back.pdb")), RecordsOf(database));
        // The builder's files have nothing the layout does not keep: the whole file is the same.
        EXPECT_EQ(ReadFile(dir.File("back.pdb")), ReadFile(database));
        std::filesystem::remove(dir.File("db.sqlite"));
    }
}

// A record with bytes its values do not tell (a prefix, seconds, a text's bytes after
// its NUL, an integer's tail, a check box byte of 7) keeps them.
TEST_F(SqliteFile, RecordsWithBytesTheValuesDoNotTellKeepThem) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    const int types[] = {kText, kTime, kIntegerWithTail, kYesNo, kPopup};
    for (int f = 0; f < 5; ++f) master.fields[static_cast<std::size_t>(f)].type = types[f];
    Bytes odd{1, 'H', 'a', 'n', 'd', 'h', 'e', 'l', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ByteWriter w(odd);
    w.LE16(5), w.Raw(Bytes{'a', 'b', 0, 'x', 'y'});
    w.LE16(4), w.Raw(Bytes{42, 30, 9, 0});
    w.LE16(24), w.LE32(7), w.Raw(Bytes(20, 0xAA));
    w.LE16(1), w.U8(7);
    w.LE16(1), w.U8(200);
    for (int f = 5; f < kFieldCount; ++f) w.LE16(0);
    Bytes plain{0};
    ByteWriter p(plain);
    p.LE16(3), p.Raw(Bytes{'h', 'i', 0});
    p.LE16(4), p.Raw(Bytes{0, 5, 12, 0});
    p.LE16(24), p.LE32(static_cast<std::uint32_t>(-3)), p.Zeros(20);
    p.LE16(1), p.U8(1);
    p.LE16(1), p.U8(1);
    for (int f = 5; f < kFieldCount; ++f) p.LE16(0);
    std::vector<Bytes> lists(kFieldCount, Bytes{0, 0, 0});
    lists[4] = Bytes{'A', 0, 'B', 0, 0, 0, 0};
    WriteFile(dir.File("odd.pdb"), AsString(MakeDatabase(master, {odd, plain}, lists, "Odd")));
    ASSERT_EQ(Export(dir.File("odd.pdb"), dir.File("odd.sqlite")), 1);
    ASSERT_EQ(Import(dir.File("odd.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    EXPECT_EQ(RecordsOf(dir.File("back.pdb")), RecordsOf(dir.File("odd.pdb")));
    ClientRun kept = RunClient({"sqlite3", dir.File("odd.sqlite"), "SELECT record FROM velmora_records"});
    if (kept.status != 127) {
        EXPECT_EQ(kept.out, "1\n") << "only the odd record needs its bytes";
    }
}

TEST_F(SqliteFile, AnEditedRowIsBuiltFromItsValues) {
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
    Change(dir.File("c.sqlite"),
           "UPDATE Contacts SET Age = 35, Colour = 'green', Joined = '2024-02-29', Meets = '23:15:00', "
           "Member = 0 "
           "WHERE rowid = 1; UPDATE velmora_fields SET popup_items = '[\"Red\",\"Green\",\"Blue\",\"Pink\"]' "
           "WHERE "
           "field = 2; UPDATE Contacts SET Colour = 'Pink' WHERE rowid = 2; DELETE FROM Contacts WHERE rowid "
           "= 4;");
    ASSERT_EQ(Import(dir.File("c.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    const std::string csv = Csv(dir.File("back.pdb"));
    EXPECT_NE(csv.find("Ann Lind,35,Green,0,02/29/2024,11:15 pm,1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Bob Marsh,51,Pink,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Dev Patel"), std::string::npos) << csv;
}

TEST_F(SqliteFile, AValueThatFitsNoFieldFailsTheBuildNamingRowAndColumn) {
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"UPDATE Contacts SET Age = 'old' WHERE rowid = 2", "row 2, column \"Age\": is not a whole number"},
        {"UPDATE Contacts SET Age = 3000000000 WHERE rowid = 1",
         "row 1, column \"Age\": is not a whole number"},
        {"UPDATE Contacts SET Member = 2 WHERE rowid = 3", "row 3, column \"Member\": is not 0 or 1"},
        {"UPDATE Contacts SET Joined = '1998-02-30' WHERE rowid = 1",
         "row 1, column \"Joined\": is not a date"},
        {"UPDATE Contacts SET Meets = 'noon' WHERE rowid = 5",
         "row 5, column \"Meets\": is not a time of day"},
        {"UPDATE Contacts SET Colour = 'Mauve' WHERE rowid = 1", "row 1, column \"Colour\": is not an item"},
        {"UPDATE Contacts SET Name = x'00ff' WHERE rowid = 1",
         "row 1, column \"Name\": holds a value of no type"},
        {"UPDATE Contacts SET Name = '\xE4\xB8\xAD' WHERE rowid = 1",
         "U+4E2D, which has no Windows-1252 form"},
        {"UPDATE velmora_database SET value = x'00' WHERE key = 'definition_record'",
         "definition_record is not"},
        {"UPDATE velmora_fields SET type = 70000 WHERE field = 1", "field 1: type is not a number"},
        {"UPDATE velmora_fields SET popup_items = '[1]' WHERE field = 2",
         "popup_items holds a value that is no text"},
        {"UPDATE velmora_fields SET column_name = NULL WHERE field = 0",
         "field 0 is in use but names no column"},
        {"DROP TABLE Contacts", "holds no table \"Contacts\""},
        {"DROP TABLE velmora_fields; CREATE VIEW velmora_fields AS SELECT 1",
         "holds no database written by velconv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        std::filesystem::remove(dir.File("c.sqlite"));
        ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
        Change(dir.File("c.sqlite"), c.sql);
        engine.notices.Clear();
        EXPECT_EQ(Import(dir.File("c.sqlite"), dir.File("none.pdb")), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_NE(ErrorTexts(engine)[0].find(c.message), std::string::npos) << ErrorTexts(engine)[0];
        EXPECT_NE(ErrorTexts(engine)[0].find("nothing was built"), std::string::npos)
            << ErrorTexts(engine)[0];
        EXPECT_FALSE(std::filesystem::exists(dir.File("none.pdb")));
    }
}

// A text longer than a field holds is cut as the CSV build cuts it, and told once,
// in the CSV build's words, with the first row and field and how many were cut.
TEST_F(SqliteFile, AValueLongerThanAFieldHoldsIsCutAndTold) {
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
    Change(dir.File("c.sqlite"),
           "UPDATE Contacts SET Notes = replace(hex(zeroblob(35000)), '0', 'n') WHERE rowid = 2; "
           "UPDATE Contacts SET Name = replace(hex(zeroblob(32768)), '0', 'a') WHERE rowid = 3; "
           "UPDATE Contacts SET Notes = replace(hex(zeroblob(32767)), '0', 'm') WHERE rowid = 4;");
    ASSERT_EQ(Import(dir.File("c.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    EXPECT_TRUE(ErrorTexts(engine).empty());
    EXPECT_EQ(MessageTexts(engine),
              std::vector<std::string>{
                  "Warning: " + dir.File("c.sqlite") +
                  ": row 2 holds a value of field \"Notes\" longer than a field can hold (65534 "
                  "characters); it was cut to its first 65534 characters (2 values of the file "
                  "were cut)."});
    const std::string csv = Csv(dir.File("back.pdb"));
    EXPECT_NE(csv.find("," + std::string(65534, 'n') + "\r\n"), std::string::npos);
    EXPECT_NE(csv.find(std::string(65534, 'a') + ","), std::string::npos);
    EXPECT_EQ(csv.find(std::string(65535, 'a')), std::string::npos);
    EXPECT_NE(csv.find("," + std::string(65534, 'm') + "\r\n"), std::string::npos) << "65534 fit whole";

    ClearMessages(engine);
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("whole.sqlite")), 1);
    ASSERT_EQ(Import(dir.File("whole.sqlite"), dir.File("whole.pdb")), 1);
    EXPECT_TRUE(MessageTexts(engine).empty()) << testing::PrintToString(MessageTexts(engine));
}

TEST_F(SqliteFile, OnlySqliteFilesAreTakenForOne) {
    WriteFile(dir.File("a.csv"), "SQLite format 3");
    EXPECT_FALSE(IsSqliteFile(dir.File("a.csv")));
    EXPECT_FALSE(IsSqliteFile(dir.File("missing")));
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.db")), 1);
    EXPECT_TRUE(IsSqliteFile(dir.File("c.db")));
}

}  // namespace
