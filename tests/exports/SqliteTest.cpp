// The SQLite export and the build back from it: the same records byte for byte,
// edited rows encoded from their values, and files from elsewhere refused cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>

#include "engine/CsvExport.h"
#include "engine/DatabaseFile.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "exports/SqliteImport.h"
#include "exports/TypedExport.h"
#include "support/DatabaseImage.h"
#include "tests/exports/ExportsSupport.h"

using namespace vel;

namespace {

// Each test gets its own fixture: a fresh temporary folder, a fake UI that collects notices, and
// an engine reporting to it. A test clears engine.notices before any call whose errors it counts.
class SqliteFile : public testing::Test {
protected:
    // Writes a database as an SQLite file. The tests treat a return of 1 as success and 0 as
    // failure, and Import returns the same way.
    int Export(const std::string& database, const std::string& sqlite) {
        return ExportTyped(engine, database, sqlite, {ExportFormat::Sqlite, false});
    }
    // Builds a database file back from an SQLite file. When the build is refused, the tests expect
    // 0, exactly one error naming the fault, and no output file.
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
        // sqlite3_exec sets error only on failure. It is printed so that a failing statement shows
        // why, and sqlite3_free accepts the null left on success.
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Renders a database through the CSV export, so tests check values in their shown form (dates
    // as MM/DD/YYYY, times in 12-hour form) rather than as bytes.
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
        // A record the loader does not return is kept as empty bytes. The vector then still has
        // recordCount entries, and the same index means the same record in both files compared.
        records.emplace_back(r ? Bytes(r->begin(), r->end()) : Bytes{});
    }
    return records;
}

TEST_F(SqliteFile, EveryTestDatabaseComesBackByteForByte) {
    // For every database in the test set, export it, build it back, and require the result to
    // match the original record by record and then as a whole file.
    for (const auto& database : TestDatabases()) {
        SCOPED_TRACE(database);
        // The engine's error texts are printed on failure, so a database that fails names its
        // fault instead of showing only a wrong return.
        ASSERT_EQ(Export(database, dir.File("db.sqlite")), 1) << testing::PrintToString(ErrorTexts(engine));
        ASSERT_EQ(Import(dir.File("db.sqlite"), dir.File("back.pdb")), 1)
            << testing::PrintToString(ErrorTexts(engine));
        EXPECT_EQ(RecordsOf(dir.File("back.pdb")), RecordsOf(database));
        // The builder's files have nothing the layout does not keep: the whole file is the same.
        EXPECT_EQ(ReadFile(dir.File("back.pdb")), ReadFile(database));
        // The SQLite file is removed so that the next database's export does not find this one's
        // file in place.
        std::filesystem::remove(dir.File("db.sqlite"));
    }
}

// A record with bytes its values do not tell (a prefix, seconds, a text's bytes after
// its NUL, an integer's tail, a check box byte of 7) keeps them.
TEST_F(SqliteFile, RecordsWithBytesTheValuesDoNotTellKeepThem) {
    // Builds a two-record database whose first five fields are text, time, integer-with-tail,
    // yes/no and popup. The first record carries stored bytes its typed values cannot express; the
    // second is in the form the builder itself writes.
    MasterRecord master;
    SetDefaultMasterRecord(master);
    const int types[] = {kText, kTime, kIntegerWithTail, kYesNo, kPopup};
    for (int f = 0; f < 5; ++f) master.fields[static_cast<std::size_t>(f)].type = types[f];
    // The odd record's prefix is longer than the plain record's single zero byte. Each field after
    // it is a little-endian 16-bit length followed by that many bytes.
    Bytes odd{1, 'H', 'a', 'n', 'd', 'h', 'e', 'l', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ByteWriter w(odd);
    // A text of length 5: "ab", its NUL, then "xy", which no text value shows.
    w.LE16(5), w.Raw(Bytes{'a', 'b', 0, 'x', 'y'});
    // Time bytes with a non-zero first byte, where the plain record's time has 0.
    w.LE16(4), w.Raw(Bytes{42, 30, 9, 0});
    // An integer-with-tail of 24 bytes: the value 7, then a tail of 20 bytes of 0xAA instead of
    // zeros.
    w.LE16(24), w.LE32(7), w.Raw(Bytes(20, 0xAA));
    w.LE16(1), w.U8(7);
    // The check box byte is 7 rather than 1, and the popup index is 200, past the two items A and
    // B of field 4's list.
    w.LE16(1), w.U8(200);
    for (int f = 5; f < kFieldCount; ++f) w.LE16(0);
    Bytes plain{0};
    ByteWriter p(plain);
    p.LE16(3), p.Raw(Bytes{'h', 'i', 0});
    p.LE16(4), p.Raw(Bytes{0, 5, 12, 0});
    // The plain integer is -3 stored as its 32-bit two's complement, followed by a zero tail.
    p.LE16(24), p.LE32(static_cast<std::uint32_t>(-3)), p.Zeros(20);
    p.LE16(1), p.U8(1);
    p.LE16(1), p.U8(1);
    for (int f = 5; f < kFieldCount; ++f) p.LE16(0);
    // Every field gets an empty popup list except field 4, which lists A and B.
    std::vector<Bytes> lists(kFieldCount, Bytes{0, 0, 0});
    lists[4] = Bytes{'A', 0, 'B', 0, 0, 0, 0};
    WriteFile(dir.File("odd.pdb"), AsString(MakeDatabase(master, {odd, plain}, lists, "Odd")));
    ASSERT_EQ(Export(dir.File("odd.pdb"), dir.File("odd.sqlite")), 1);
    ASSERT_EQ(Import(dir.File("odd.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    // Both records must come back unchanged: the odd one from its kept bytes, the plain one
    // rebuilt from its values.
    EXPECT_EQ(RecordsOf(dir.File("back.pdb")), RecordsOf(dir.File("odd.pdb")));
    // Asks the sqlite3 command-line client for which records the export kept raw bytes. The check
    // runs only when the status is not 127, which the tests treat as a client that could not be
    // run.
    ClientRun kept = RunClient({"sqlite3", dir.File("odd.sqlite"), "SELECT record FROM velmora_records"});
    if (kept.status != 127) {
        // Only record 1, the odd one, is listed, so the plain record was stored by its values
        // alone.
        EXPECT_EQ(kept.out, "1\n") << "only the odd record needs its bytes";
    }
}

TEST_F(SqliteFile, AnEditedRowIsBuiltFromItsValues) {
    // Edits the exported example in SQLite and checks that the rebuilt database shows the new
    // values, so a changed row is encoded from its columns rather than from kept bytes.
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
    // 'green' comes back as the item "Green", 2024-02-29 as 02/29/2024 and 23:15:00 as 11:15 pm.
    // Field 2's popup_items gains "Pink", so row 2 may hold it, and deleting row 4 drops Dev Patel
    // from the result.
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
    // Each case pairs the SQL that damages the file with part of the one error expected. The error
    // gives row and column for a cell, the field for velmora_fields, and the table for a missing
    // table. The number 3000000000 gets the same words as the text 'old', and a character with no
    // Windows-1252 form is named by its code point.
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
        // The previous case's damaged file is removed so that each case starts from a fresh export
        // with a single fault.
        std::filesystem::remove(dir.File("c.sqlite"));
        ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
        Change(dir.File("c.sqlite"), c.sql);
        // Notices are cleared after the export, so the count of one error covers the import alone.
        engine.notices.Clear();
        EXPECT_EQ(Import(dir.File("c.sqlite"), dir.File("none.pdb")), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_NE(ErrorTexts(engine)[0].find(c.message), std::string::npos) << ErrorTexts(engine)[0];
        EXPECT_NE(ErrorTexts(engine)[0].find("nothing was built"), std::string::npos)
            << ErrorTexts(engine)[0];
        // A refused build leaves no partial output behind.
        EXPECT_FALSE(std::filesystem::exists(dir.File("none.pdb")));
    }
}

// A text longer than a field holds is cut as the CSV build cuts it, and told once,
// in the CSV build's words, with the first row and field and how many were cut.
TEST_F(SqliteFile, AValueLongerThanAFieldHoldsIsCutAndTold) {
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
    // hex(zeroblob(n)) gives 2n zero digits. Row 2's Notes becomes 70000 'n', row 3's Name 65536
    // 'a', and row 4's Notes exactly 65534 'm'.
    Change(dir.File("c.sqlite"),
           "UPDATE Contacts SET Notes = replace(hex(zeroblob(35000)), '0', 'n') WHERE rowid = 2; "
           "UPDATE Contacts SET Name = replace(hex(zeroblob(32768)), '0', 'a') WHERE rowid = 3; "
           "UPDATE Contacts SET Notes = replace(hex(zeroblob(32767)), '0', 'm') WHERE rowid = 4;");
    ASSERT_EQ(Import(dir.File("c.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    // Cutting is a warning, not an error, and the build succeeds. One message covers the file: it
    // names the first cut row (2) and counts both cut values (rows 2 and 3). Row 4, at exactly
    // 65534 characters, is not cut.
    EXPECT_TRUE(ErrorTexts(engine).empty());
    EXPECT_EQ(MessageTexts(engine),
              std::vector<std::string>{
                  "Warning: " + dir.File("c.sqlite") +
                  ": row 2 holds a value of field \"Notes\" longer than a field can hold (65534 "
                  "characters); it was cut to its first 65534 characters (2 values of the file "
                  "were cut)."});
    const std::string csv = Csv(dir.File("back.pdb"));
    // Notes is the last column, so its value ends a CSV line with CRLF; Name is the first column,
    // so a comma follows it.
    EXPECT_NE(csv.find("," + std::string(65534, 'n') + "\r\n"), std::string::npos);
    EXPECT_NE(csv.find(std::string(65534, 'a') + ","), std::string::npos);
    EXPECT_EQ(csv.find(std::string(65535, 'a')), std::string::npos);
    EXPECT_NE(csv.find("," + std::string(65534, 'm') + "\r\n"), std::string::npos) << "65534 fit whole";

    // The earlier warning is cleared, then an untouched export built back must give no message at
    // all.
    ClearMessages(engine);
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("whole.sqlite")), 1);
    ASSERT_EQ(Import(dir.File("whole.sqlite"), dir.File("whole.pdb")), 1);
    EXPECT_TRUE(MessageTexts(engine).empty()) << testing::PrintToString(MessageTexts(engine));
}

// What a hostile or unlucky file holds is refused by what SQLite itself says it is:
// never a column's name read as a text, never a table that is no plain table, never a
// column SQLite computes.
TEST_F(SqliteFile, TablesAndColumnsAreCheckedAsSqliteSeesThem) {
    // Each case alters the schema rather than the values. The virtual-table cases add extra spaces
    // or a comment to CREATE, so only SQLite's own account of the table, not the wording of its
    // statement, shows what it is.
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"ALTER TABLE Contacts RENAME COLUMN Name TO FullName",
         "the table \"Contacts\" has no column \"Name\", which velmora_fields names for field 0"},
        {"ALTER TABLE Contacts ADD COLUMN Shout TEXT GENERATED ALWAYS AS (upper(Name)) VIRTUAL",
         "the table \"Contacts\" has a generated or hidden column \"Shout\""},
        {"DROP TABLE Contacts; CREATE  VIRTUAL  TABLE Contacts USING fts4(Name, Age)",
         "holds no table \"Contacts\" of records"},
        {"DROP TABLE Contacts; CREATE VIRTUAL /* a table */ TABLE Contacts USING dbstat",
         "holds no table \"Contacts\" of records"},
        {"DROP TABLE velmora_database; CREATE VIRTUAL TABLE velmora_database USING fts4(key, value)",
         "holds no database written by velconv"},
        {"DROP TABLE velmora_records; CREATE VIEW velmora_records AS SELECT 1 AS record, x'00' AS bytes",
         "holds a velmora_records that is no table"},
    };
    // Runs each schema case the same way as the value cases: a fresh export, one change, one error
    // containing the expected text, and no output file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        std::filesystem::remove(dir.File("c.sqlite"));
        ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
        Change(dir.File("c.sqlite"), c.sql);
        engine.notices.Clear();
        EXPECT_EQ(Import(dir.File("c.sqlite"), dir.File("none.pdb")), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_NE(ErrorTexts(engine)[0].find(c.message), std::string::npos) << ErrorTexts(engine)[0];
        EXPECT_FALSE(std::filesystem::exists(dir.File("none.pdb")));
    }
}

// The user's file is read as it stands: nothing is written beside it (a file in WAL
// mode included), and a file that is not whole says why, in SQLite's words or ours.
TEST_F(SqliteFile, TheFileIsReadAsItStandsAndItsFaultsNamed) {
    const std::string file = dir.File("c.sqlite");
    ASSERT_EQ(Export(ExampleDatabase(), file), 1);
    // The example is switched to WAL journal mode. It must still be read without the import
    // creating -wal or -shm files next to it.
    Change(file, "PRAGMA journal_mode = WAL");
    auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    const std::set<std::string> before = names();
    ASSERT_EQ(Import(file, dir.File("back.pdb")), 1) << testing::PrintToString(ErrorTexts(engine));
    // The built file is removed, so the comparison sees only files the import may have left beside
    // the input.
    std::filesystem::remove(dir.File("back.pdb"));
    EXPECT_EQ(names(), before) << "no -wal or -shm file beside the input";

    // Checks one refused import: a return of 0, exactly one error containing message, and no
    // output file.
    auto refused = [&](const std::string& input, const std::string& message) {
        engine.notices.Clear();
        EXPECT_EQ(Import(input, dir.File("none.pdb")), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_NE(ErrorTexts(engine)[0].find(message), std::string::npos) << ErrorTexts(engine)[0];
        EXPECT_FALSE(std::filesystem::exists(dir.File("none.pdb")));
    };
    {
        SCOPED_TRACE("a program holds changes in the write-ahead log");
        // While this connection stays open in WAL mode, its committed update lives in the -wal
        // file, so the main file alone lacks the change and the import is expected to refuse it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE Contacts SET Age = 40 WHERE rowid = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        refused(file, "is not complete without " + file + "-wal, which holds changes to it");
        // Closing the last connection writes the log back into the main file and removes it, so
        // the same import now succeeds and shows Age 40.
        sqlite3_close(db);
        ASSERT_FALSE(std::filesystem::exists(file + "-wal"));
        ASSERT_EQ(Import(file, dir.File("back.pdb")), 1) << testing::PrintToString(ErrorTexts(engine));
        EXPECT_NE(Csv(dir.File("back.pdb")).find("Ann Lind,40,"), std::string::npos) << "the change is in";
    }
    {
        SCOPED_TRACE("a hot journal");
        // Beside a fresh export, a journal file is written whose content makes the import refuse
        // and name that journal.
        ASSERT_EQ(Export(ExampleDatabase(), dir.File("j.sqlite")), 1);
        WriteFile(dir.File("j.sqlite-journal"), std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + "rest");
        refused(dir.File("j.sqlite"), "is not complete without " + dir.File("j.sqlite-journal"));
        WriteFile(dir.File("j.sqlite-journal"), std::string(28, '\0'));  // a finished, persisted journal
        engine.notices.Clear();
        EXPECT_EQ(Import(dir.File("j.sqlite"), dir.File("back.pdb")), 1);
    }
    const std::string whole = ReadFile(dir.File("j.sqlite"));
    // The first 5000 bytes of a whole export: SQLite reports the cut file as malformed, and the
    // refusal quotes SQLite's words.
    WriteFile(dir.File("cut.sqlite"), whole.substr(0, 5000));
    refused(dir.File("cut.sqlite"), "cut.sqlite cannot be read: database disk image is malformed");
    // SQLite's 16-byte header text followed by 0xff bytes: SQLite rejects it as not a database,
    // and the refusal quotes that too.
    WriteFile(dir.File("bad.sqlite"), whole.substr(0, 16) + std::string(8192, '\xff'));
    refused(dir.File("bad.sqlite"), "bad.sqlite cannot be read: file is not a database");
}

// Fields named rowid, oid and _rowid_ keep their values; a row a user adds gets the
// next unique number; a value the database stores otherwise is told.
TEST_F(SqliteFile, EveryValueIsKeptOrTold) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    // Three of these names are ones SQLite also uses for a row's id, one in a different case, and
    // the fourth is velmora_row. All four fields must keep their own values.
    const char* names[] = {"rowid", "OID", "_rowid_", "velmora_row"};
    for (int f = 0; f < 4; ++f) {
        master.fields[static_cast<std::size_t>(f)].type = kText;
        master.SetFieldName(f, names[f]);
    }
    // Encodes a short text field: a little-endian length of the text plus its NUL, with only the
    // low byte set, then the text and the NUL. For example, "one" gives {4, 0, 'o', 'n', 'e', 0}.
    auto text = [](std::string_view t) {
        Bytes field{static_cast<std::uint8_t>(t.size() + 1), 0};
        field.insert(field.end(), t.begin(), t.end());
        field.push_back(0);
        return field;
    };
    Bytes record{0};
    for (const char* value : {"one", "two", "three", "four"}) {
        Bytes f = text(value);
        record.insert(record.end(), f.begin(), f.end());
    }
    // The remaining fields are empty: two zero length bytes each.
    record.resize(record.size() + std::size_t{2} * (kFieldCount - 4), 0);
    WriteFile(dir.File("rows.pdb"), AsString(MakeDatabase(master, {record, record}, {}, "Rows")));
    ASSERT_EQ(Export(dir.File("rows.pdb"), dir.File("rows.sqlite")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    // velmora_row2 yields the row numbers 1 and 2. The columns named rowid, oid and _rowid_ yield
    // the fields' texts, so those names reach the fields and not SQLite's row id.
    ClientRun stored =
        RunClient({"sqlite3", dir.File("rows.sqlite"), "SELECT velmora_row2, rowid, oid, _rowid_ FROM Rows"});
    if (stored.status != 127) {
        EXPECT_EQ(stored.out, "1|one|two|three\n2|one|two|three\n");
    }
    // Adds a row with only the rowid column set, to the text 'added'.
    Change(dir.File("rows.sqlite"), "INSERT INTO Rows (rowid) VALUES ('added')");
    ASSERT_EQ(Import(dir.File("rows.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    const std::vector<Bytes> back = RecordsOf(dir.File("back.pdb"));
    // The two original records come back unchanged at positions 31 and 32, and the added row at
    // 33, with "added" and its NUL as field 0.
    ASSERT_EQ(back.size(), 34u);
    EXPECT_EQ(back[31], record);
    EXPECT_EQ(back[32], record);
    const ByteView added = FieldData(back[33], 0);
    EXPECT_EQ(Bytes(added.begin(), added.end()), (Bytes{'a', 'd', 'd', 'e', 'd', 0}));

    // The example's Id is a unique number: rows added without one get the next ones.
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.sqlite")), 1);
    DatabaseFile example;
    ASSERT_TRUE(example.Load(ExampleDatabase()));
    MasterRecord stated;
    // The example's stated unique counter is read so that the expected next Id can be worked out.
    ASSERT_EQ(ReadMasterRecord(stated, ParseHeader(example.Contents()), example.Contents()), 1);
    // Two rows are added without an Id around one given Id 7. Row 2 gets a date before the first
    // date a database holds and an empty time.
    Change(dir.File("c.sqlite"),
           "INSERT INTO Contacts (Name) VALUES ('Cy New'); INSERT INTO Contacts (Name, Id) VALUES ('Di Old', "
           "7); "
           "INSERT INTO Contacts (Name) VALUES ('Ed New'); "
           "UPDATE Contacts SET Joined = '1904-01-01', Meets = NULL WHERE rowid = 2");
    ClearMessages(engine);
    ASSERT_EQ(Import(dir.File("c.sqlite"), dir.File("back.pdb")), 1)
        << testing::PrintToString(ErrorTexts(engine));
    ClientRun largest = RunClient({"sqlite3", dir.File("c.sqlite"), "SELECT max(Id) FROM Contacts"});
    ASSERT_EQ(largest.status, 0);
    // Rows added without an Id take the larger of the stated counter and one past the largest Id,
    // with 7 included. For example, a counter of 6 and a largest Id of 7 give 8 to Cy New and 9 to
    // Ed New.
    const auto next = std::max<std::uint32_t>(stated.uniqueCounter, std::stoul(largest.out) + 1);
    const std::string csv = Csv(dir.File("back.pdb"));
    EXPECT_NE(csv.find("Cy New,0,,0,NO DATE,12:00 am," + std::to_string(next) + ","), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Di Old,0,,0,NO DATE,12:00 am,7,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Ed New,0,,0,NO DATE,12:00 am," + std::to_string(next + 1) + ","), std::string::npos)
        << csv;
    const std::string file = dir.File("c.sqlite");
    // Each kind of change is told once with a count. The four empty times are row 2's Meets plus
    // the three added rows, which set none. Only row 2's date is too early; the added rows' empty
    // dates become NO DATE without a warning.
    EXPECT_EQ(
        MessageTexts(engine),
        (std::vector<std::string>{
            "Warning: " + file +
                ": row 2 leaves field \"Meets\" empty, but a time field cannot be empty: it holds a time "
                "of day; 12:00 am was stored (4 values of the file were stored so).",
            "Warning: " + file +
                ": row 2 holds a date of field \"Joined\" before 01/02/1904, the first date a database "
                "can hold; NO DATE was stored (1 value of the file was stored so).",
        }));
}

// Standard output on a full disk: the export fails with the system's reason.
TEST_F(SqliteFile, AnExportToAFullStreamGivesItsReason) {
    // Every write to /dev/full fails with ENOSPC, so the SQLite export to this stream must return
    // 0 and report the system's text for that failure.
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    EXPECT_EQ(ExportTyped(engine, ExampleDatabase(), full, {ExportFormat::Sqlite, false}), 0);
    ASSERT_FALSE(ErrorTexts(engine).empty());
    EXPECT_EQ(ErrorTexts(engine).back(), "ERROR: Writing to standard output!: No space left on device\n");
}

TEST_F(SqliteFile, OnlySqliteFilesAreTakenForOne) {
    // This file holds only the 15 characters of that text, so a file that begins like SQLite's
    // header is not taken for one by that alone. A missing file is not taken either, while an
    // exported file is taken whatever its extension.
    WriteFile(dir.File("a.csv"), "SQLite format 3");
    EXPECT_FALSE(IsSqliteFile(dir.File("a.csv")));
    EXPECT_FALSE(IsSqliteFile(dir.File("missing")));
    ASSERT_EQ(Export(ExampleDatabase(), dir.File("c.db")), 1);
    EXPECT_TRUE(IsSqliteFile(dir.File("c.db")));
}

}  // namespace
