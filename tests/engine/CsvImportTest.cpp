/*
 * Runs ImportFromCsv on CSV text in a temporary folder and checks the database it builds. The file
 * is read back (header, record offsets, definition, lists, data records) and also exported again
 * with the same engine options. Without an existing database, the import makes an all-text
 * definition from the name line and the first data line. With one, it takes that database's
 * definition and lists, adds new popup items from the column's values and raises the unique
 * counter. Failure cases check for a return of 0, a single error text, and that out.pdb and the
 * folder are left unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/DatabaseFile.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

class Import : public ::testing::Test {
protected:
    Import() : engine(ui, ui) {}

    // An empty existing path means no existing database. The result is ImportFromCsv's return
    // value, 1 on success.
    int Build(const std::string& csv, const std::string& existing = "") {
        WriteFile(dir.File("in.csv"), csv);
        return ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), existing);
    }

    // The built database, read back.
    DatabaseFile Built() {
        DatabaseFile file;
        EXPECT_TRUE(file.Load(dir.File("out.pdb")));
        return file;
    }

    MasterRecord BuiltDefinition() {
        DatabaseFile file = Built();
        MasterRecord m;
        // ReadMasterRecord returns 1 once the definition record has been read.
        EXPECT_EQ(ReadMasterRecord(m, ParseHeader(file.Contents()), file.Contents()), 1);
        return m;
    }

    // The export uses the engine's current options, so round trips compare under the same
    // separator, quoting and names settings.
    std::string ExportBuilt() {
        EXPECT_EQ(ExportToCsv(engine, dir.File("out.pdb"), dir.File("back.csv")), 1);
        return ReadFile(dir.File("back.csv"));
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine;
};

// An existing database whose field 0 is a popup (Red, Green) and field 1 a unique number.
std::string ExistingDatabase(const TempDir& dir, std::uint32_t counter) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    m.fields[0].type = kPopup;
    m.SetFieldName(0, "Colour");
    m.fields[1].type = kUniqueNumber;
    m.SetFieldName(1, "Id");
    m.uniqueCounter = counter;
    std::vector<Bytes> lists(30, Bytes{0, 0, 0});
    // List record n + 1 belongs to field n, as the popup test reads it. This list holds Red and
    // Green, then zero bytes.
    lists[0] = Bytes{'R', 'e', 'd', 0, 'G', 'r', 'e', 'e', 'n', 0, 0, 0, 0};
    lists[5] = Bytes{'k', 'e', 'p', 't', 0, 0, 0, 0};  // not a popup: copied as it is
    std::string path = dir.File("existing.pdb");
    // No data records. The test later checks that the built name comes from the options, not from
    // "Old name".
    WriteFile(path, AsString(MakeDatabase(m, {}, lists, "Old name")));
    return path;
}

}  // namespace

TEST_F(Import, RoundTripGivesTheSameFile) {
    struct Case {
        const char* name;
        char separator;
        bool quotes;
        bool names;
        std::string csv;
    };
    // Export must give back exactly the imported text. This includes a line of empty values,
    // doubled quotes and a quoted CR LF.
    const Case cases[] = {
        {"names", ',', false, true, "Name,Town\r\nAnn,Oslo\r\nBob,\"Rome, Italy\"\r\n,\r\n"},
        {"quotes", ',', true, true,
         "\"Name\",\"Note\"\r\n\"Ann\",\"say \"\"hi\"\"\"\r\n\"Bob\",\"two\r\nlines\"\r\n"},
        {"semicolon", ';', false, true, "Name;Town\r\nAnn;Oslo, Norway\r\n"},
        {"no names", ',', false, false, "Ann,Oslo\r\nBob,Rome\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.options.separator = c.separator;
        engine.options.quoteFields = c.quotes;
        engine.options.fieldNames = c.names;
        ASSERT_EQ(Build(c.csv), 1);
        EXPECT_EQ(ExportBuilt(), c.csv);
    }
    EXPECT_TRUE(ErrorTexts(engine).empty());
}

TEST_F(Import, AllTextDefinitionFromTheCsv) {
    std::string csv = "Short,Edge,Long,Empty\r\n" + std::string(5, 'a') + "," + std::string(244, 'b') + "," +
                      std::string(245, 'c') + ",\r\nx,y,z\r\n";
    ASSERT_EQ(Build(csv), 1);
    MasterRecord m = BuiltDefinition();
    struct Expect {
        int type;
        int maxLength;
        const char* name;
    };
    // The expected lengths are the first data line's value length plus 10: 5 gives 15, 244 gives
    // 254 and empty gives 10. At 245 characters the field becomes long text of length 255.
    const Expect fields[] = {
        {kText, 15, "Short"}, {kText, 254, "Edge"}, {kLongText, 255, "Long"}, {kText, 10, "Empty"}};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(m.fields[static_cast<std::size_t>(f)].type, fields[f].type);
        EXPECT_EQ(m.fields[static_cast<std::size_t>(f)].maxLength, fields[f].maxLength);
        EXPECT_EQ(m.FieldName(f), fields[f].name);
    }
    // Columns beyond the CSV's fields stay not in use under the default name "Field n".
    EXPECT_EQ(m.fields[4].type, kNotInUse);
    EXPECT_EQ(m.FieldName(4), "Field 5");
    DatabaseFile file = Built();
    // 33 records: the definition, 30 lists and 2 data lines. Every list record from 1 to 30 is
    // three zero bytes.
    for (int f = 1; f <= 30; ++f) {
        auto list = file.Record(f, 33);
        ASSERT_TRUE(list);
        EXPECT_EQ(Bytes(list->begin(), list->end()), (Bytes{0, 0, 0}));
    }
}

TEST_F(Import, FirstLineDecidesTheFields) {
    engine.options.fieldNames = false;
    // With names off, the first line is data and fixes two fields: "e" is dropped and the short
    // line "f" gets an empty second value.
    ASSERT_EQ(Build("a,b\r\nc,d,e\r\nf\r\n"), 1);
    MasterRecord m = BuiltDefinition();
    EXPECT_EQ(m.FieldName(0), "Field 1");
    EXPECT_EQ(m.fields[2].type, kNotInUse);
    EXPECT_EQ(ExportBuilt(), "a,b\r\nc,d\r\nf,\r\n");
}

TEST_F(Import, OnlyANameLine) {
    ASSERT_EQ(Build("One,Two\r\n"), 1);
    DatabaseFile file = Built();
    DatabaseHeader h = ParseHeader(file.Contents());
    // 31 records are the definition plus 30 lists, with no data records.
    EXPECT_EQ(h.recordCount, 31);
    EXPECT_EQ(h.appInfoOffset, 328u);
    MasterRecord m = BuiltDefinition();
    EXPECT_EQ(m.FieldName(1), "Two");
    EXPECT_EQ(m.fields[0].maxLength, 40);  // no data line: the default stays
}

TEST_F(Import, AllTextLayoutWithOneRecord) {
    engine.options.databaseName = "A name longer than thirty-one characters";
    ASSERT_EQ(Build("N\r\nv\r\n"), 1);
    DatabaseFile file = Built();
    DatabaseHeader h = ParseHeader(file.Contents());
    // The name is cut to its first 31 characters.
    EXPECT_EQ(TextOf(h.name), "A name longer than thirty-one c");
    EXPECT_EQ(h.recordCount, 32);
    // One data record adds one 8-byte entry: 328 + 8 = 336.
    EXPECT_EQ(h.appInfoOffset, 336u);
    auto entry = [&](int i) { return ByteReader(ByteView(file.Contents()).subspan(78 + 8 * i)).BE32(); };
    EXPECT_EQ(entry(0), 376u);
    // Lists are three bytes each, so list 30 starts at 2414 + 29 * 3 = 2501 and the data record at
    // 2504.
    EXPECT_EQ(entry(1), 2414u);
    EXPECT_EQ(entry(30), 2501u);
    EXPECT_EQ(entry(31), 2504u);
}

TEST_F(Import, PopupListGrowsFromTheColumn) {
    std::string existing = ExistingDatabase(dir, 3);
    engine.options.databaseName = "New";
    // Values are matched against the existing items. green matches Green (index 1) whatever its
    // case, Blue is added as index 2 and reused, the empty value gets 3, and Red is 0. Ids 5, 12
    // and 7 leave the counter at 13.
    ASSERT_EQ(Build("Colour,Id\r\ngreen,5\r\nBlue,12\r\n,7\r\nRed,\r\nBlue,\r\n", existing), 1);
    DatabaseFile file = Built();
    DatabaseHeader h = ParseHeader(file.Contents());
    EXPECT_EQ(TextOf(h.name), "New");
    auto list = file.Record(1, h.recordCount);
    ASSERT_TRUE(list);
    EXPECT_EQ(AsString(Bytes(list->begin(), list->end())), std::string("Red\0Green\0Blue\0\0\0\0", 18));
    auto kept = file.Record(6, h.recordCount);
    // A list of a field that is not a popup is copied unchanged.
    EXPECT_EQ(AsString(Bytes(kept->begin(), kept->end())), std::string("kept\0\0\0\0", 8));
    const int indices[] = {1, 2, 3, 0, 2};
    for (int n = 0; n < 5; ++n) {
        auto record = file.Record(31 + n, h.recordCount);
        ASSERT_TRUE(record);
        EXPECT_EQ(FieldData(*record, 0)[0], indices[n]) << "record " << n;
    }
    EXPECT_EQ(BuiltDefinition().uniqueCounter, 13u);
}

TEST_F(Import, UniqueCounterKeptWhenHigher) {
    // A counter of 20 is above every imported id (5, 12), so it is kept.
    std::string existing = ExistingDatabase(dir, 20);
    ASSERT_EQ(Build("Colour,Id\r\nRed,5\r\nRed,12\r\n", existing), 1);
    EXPECT_EQ(BuiltDefinition().uniqueCounter, 20u);
}

TEST_F(Import, FailedBuildLeavesTheExistingFileAlone) {
    // Filled in advance so any overwrite would show.
    WriteFile(dir.File("out.pdb"), "the user's database");
    struct Case {
        const char* name;
        std::string existing;
        std::string error;
    };
    const Case cases[] = {
        {"existing database missing", dir.File("absent.pdb"), "ERROR:Setting up MasterRecord!\n"},
        {"existing file not a database", dir.File("in.csv"), "ERROR:Setting up MasterRecord!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.notices.Clear();
        EXPECT_EQ(Build("a\r\nb\r\n", c.existing), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_EQ(ErrorTexts(engine)[0], c.error);
        EXPECT_EQ(ReadFile(dir.File("out.pdb")), "the user's database");
    }
    engine.notices.Clear();
    EXPECT_EQ(ImportFromCsv(engine, dir.File("absent.csv"), dir.File("out.pdb"), ""), 0);
    EXPECT_EQ(ErrorTexts(engine).at(0), "ERROR:Opening File: " + dir.File("absent.csv") +
                                            " for Reading: No such file or directory\n\n");
    EXPECT_EQ(ReadFile(dir.File("out.pdb")), "the user's database");
    // Nothing but the files the test made is left in the folder.
    int files = 0;
    // Only in.csv and out.pdb may remain, so no temporary file is left after a failure.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(Import, UnwritableOutput) {
    WriteFile(dir.File("in.csv"), "a\r\n");
    EXPECT_EQ(ImportFromCsv(engine, dir.File("in.csv"), dir.File("missing/out.pdb"), ""), 0);
    EXPECT_EQ(ErrorTexts(engine).at(0), "ERROR:Couldn't open " + dir.File("missing/out.pdb") +
                                            " file for writing: No such file or directory\n");
}

TEST_F(Import, TooManyLinesAreRefusedBeforeWriting) {
    engine.options.fieldNames = false;
    std::string csv;
    csv.reserve(std::size_t{65505} * 3);
    // 65505 lines, one more than the limit the error names. Nothing may be written.
    for (int i = 0; i < 65505; ++i) csv += "x\r\n";
    EXPECT_EQ(Build(csv), 0);
    ASSERT_EQ(ErrorTexts(engine).size(), 1u);
    EXPECT_NE(ErrorTexts(engine)[0].find("65504"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.File("out.pdb")));

    // Dropping one line leaves 65504 records, which with the 31 fixed records makes 65535.
    csv.resize(csv.size() - 3);  // exactly 65504 lines fit
    engine.notices.Clear();
    EXPECT_EQ(Build(csv), 1);
    EXPECT_EQ(ParseHeader(Built().Contents()).recordCount, 65535);
}

// An editor's or spreadsheet's line end after the last record adds no record; a blank
// line before a record stays one.
TEST_F(Import, BlankLinesAtTheEndAreNoRecords) {
    struct Case {
        const char* name;
        bool names;
        std::string csv;
        int records;
        std::string back;
    };
    const Case cases[] = {
        {"one blank line", true, "Name\r\nAnn\r\n\r\n", 1, "Name\r\nAnn\r\n"},
        {"several", true, "Name\r\nAnn\r\n\r\n\r\n\r\n", 1, "Name\r\nAnn\r\n"},
        {"before a record", true, "Name\r\n\r\nAnn\r\n\r\n", 2, "Name\r\n\r\nAnn\r\n"},
        {"without names", false, "Ann\r\n\r\n", 1, "Ann\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.options.fieldNames = c.names;
        ASSERT_EQ(Build(c.csv), 1);
        // The database holds the definition, 30 lists and one record per data line counted here.
        EXPECT_EQ(ParseHeader(Built().Contents()).recordCount, 31 + c.records);
        EXPECT_EQ(ExportBuilt(), c.back);
    }
    engine.options.fieldNames = true;
    // A blank line after the names gives no record, so no value sets a length and no message is
    // shown.
    ASSERT_EQ(Build("Name\r\n\r\n"), 1);
    EXPECT_EQ(ParseHeader(Built().Contents()).recordCount, 31);
    EXPECT_EQ(BuiltDefinition().fields[0].maxLength, 40);  // no data line: the default stays
    EXPECT_TRUE(MessageTexts(engine).empty());
}

// Empty values on an existing definition: an empty check box is unchecked, an empty
// date is NO DATE; a time field cannot be empty, so an empty time is stored as
// midnight and told once, as are other values stored otherwise than they read.
TEST_F(Import, EmptyAndUnstorableValuesOnAnExistingDefinition) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    const int types[] = {kYesNo, kDate, kTime, kText};
    const char* names[] = {"Done", "Due", "At", "Note"};
    for (std::size_t f = 0; f < 4; ++f) {
        m.fields[f].type = types[f];
        m.SetFieldName(static_cast<int>(f), names[f]);
    }
    WriteFile(dir.File("existing.pdb"), AsString(MakeDatabase(m, {})));
    const std::string csv =
        "Done,Due,At,Note\r\n,,,a\r\nFALSE,12/31/1899,,b\r\nyes,01/01/1904,10:75,c\r\n1,01/02/"
        "1904,7:60,d\r\n\r\n";
    ASSERT_EQ(Build(csv, dir.File("existing.pdb")), 1);
    EXPECT_EQ(ExportBuilt(),
              "Done,Due,At,Note\r\n0,NO DATE,12:00 am,a\r\n0,NO DATE,12:00 am,b\r\n1,NO DATE,12:00 am,c\r\n"
              "1,01/02/1904,12:00 am,d\r\n");
    const std::string in = dir.File("in.csv");
    EXPECT_EQ(
        MessageTexts(engine),
        (std::vector<std::string>{
            "Warning: " + in +
                ": line 2 leaves field \"At\" empty, but a time field cannot be empty: it holds a time of "
                "day; 12:00 am was stored (2 values of the file were stored so).",
            "Warning: " + in +
                ": line 4 holds a value of field \"At\" that names no time of day; 12:00 am was stored (2 "
                "values of the file were stored so).",
            "Warning: " + in +
                ": line 3 holds a date of field \"Due\" before 01/02/1904, the first date a database can "
                "hold; NO DATE was stored (2 values of the file were stored so).",
        }));
}

TEST(BuildPopupList, StopsAtTwentyNineItemsAndAtAShortLine) {
    std::string csv = "Name\r\n";
    for (int i = 0; i < 40; ++i) csv += "v" + std::to_string(i) + "\r\n";
    CsvReader reader(ViewOf(csv), ',');
    // Column 0 after a name line: the list holds 29 items, v0 to v28, and item 29 is empty.
    Bytes list = BuildPopupList(reader, 0, std::nullopt, true);
    EXPECT_EQ(ListItem(list, 28), "v28");
    EXPECT_EQ(ListItem(list, 29), "");

    // A line with fewer fields than the column number ends the scan.
    std::string shortLine = "a,b,c\r\nx\r\nd,e,f\r\n";
    CsvReader second(ViewOf(shortLine), ',');
    // Column 2 with no name line: "c" is taken, the one-field line "x" ends the scan, and "f" is
    // never added.
    Bytes kept = BuildPopupList(second, 2, std::nullopt, false);
    EXPECT_EQ(AsString(kept), std::string("c\0\0\0\0", 5));
}
