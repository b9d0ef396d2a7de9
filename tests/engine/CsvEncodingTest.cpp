// CSV files of today's spreadsheets and editors: UTF-8 with or without a byte-order
// mark, ";" between values, characters the database cannot hold, files that are no
// CSV text, lines with more values than the database has fields; and what a file
// that is no Velmora database is told to be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/CsvSeparatorGuess.h"
#include "engine/DatabaseFile.h"
#include "engine/FieldType.h"
#include "engine/FileKind.h"
#include "engine/RecordCodec.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// What a spreadsheet saves where the comma is the decimal mark: the UTF-8 mark, ";"
// between values, accented names and "12,50" as a number.
const std::string kMark = "\xEF\xBB\xBF";
const std::string kSpreadsheet =
    "Name;Price;City\r\nJos\xC3\xA9 M\xC3\xBCller;12,50;K\xC3\xB6ln\r\n"
    "Zo\xC3\xAB;3,00;\xE2\x82\xAC-Land\r\n";

class Encodings : public ::testing::Test {
protected:
    // ui is declared before engine, so it is built before the engine takes it.
    Encodings() : engine(ui, ui) {}

    // The import returns 1 when it built the database and 0 when it did not. An empty existing
    // path builds without an existing database.
    int Build(const std::string& csv) {
        WriteFile(dir.File("in.csv"), csv);
        return ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), "");
    }

    // The stored text of each field of every data record of the built database.
    std::vector<std::vector<std::string>> BuiltRows() {
        DatabaseFile file;
        EXPECT_TRUE(file.Load(dir.File("out.pdb")));
        DatabaseHeader header = ParseHeader(file.Contents());
        MasterRecord master;
        EXPECT_EQ(ReadMasterRecord(master, header, file.Contents()), 1);
        PopupLists lists;
        // Popup fields decode through these lists, so they are loaded before any record is read.
        lists.LoadFrom(file, header.recordCount);
        std::vector<std::vector<std::string>> rows;
        for (int i = kFirstDataRecord; i < header.recordCount; ++i) {
            RecordFields fields = SplitRecord(*file.Record(i, header.recordCount));
            std::vector<std::string> row;
            // Values come in display order, so a row's columns follow the display order, not the
            // field numbers. DecodeField takes engine.options, so the chosen formats shape each
            // text.
            for (int f : FieldsInDisplayOrder(master)) {
                std::string text;
                DecodeField(fields[static_cast<std::size_t>(f)], f, master, lists, engine.options, text);
                row.push_back(text);
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::string FieldNameOf(int f) {
        DatabaseFile file;
        EXPECT_TRUE(file.Load(dir.File("out.pdb")));
        MasterRecord master;
        EXPECT_EQ(ReadMasterRecord(master, ParseHeader(file.Contents()), file.Contents()), 1);
        // f is a field number, not a display position.
        return master.FieldName(f);
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine;
};

TEST_F(Encodings, ASpreadsheetCsvGoesIntoTheRightFieldsAsWindows1252AndComesBackAsTheSameUtf8) {
    // With ';' between values, the decimal commas stay inside their values, so each line gives
    // three fields.
    engine.options.separator = ';';
    // The ternary avoids indexing an empty error list when the build fails without an error.
    ASSERT_EQ(Build(kMark + kSpreadsheet), 1) << (ErrorTexts(engine).empty() ? "" : ErrorTexts(engine)[0]);
    // The build ran with the default encoding, yet the mark made the file read as UTF-8. The same
    // characters are stored in Windows-1252, one byte each.
    EXPECT_EQ(BuiltRows(), (std::vector<std::vector<std::string>>{{"Jos\xE9 M\xFCller", "12,50", "K\xF6ln"},
                                                                  {"Zo\xEB", "3,00", "\x80-Land"}}));
    EXPECT_TRUE(ErrorTexts(engine).empty());
    EXPECT_TRUE(MessageTexts(engine).empty());

    // Only the export writes UTF-8; the encoding set here applies to ExportToCsv.
    engine.options.csvEncoding = CsvEncoding::Utf8;
    ASSERT_EQ(ExportToCsv(engine, dir.File("out.pdb"), dir.File("back.csv")), 1);
    EXPECT_EQ(ReadFile(dir.File("back.csv")), kSpreadsheet) << "the same text, written without the mark";
    EXPECT_EQ(FieldNameOf(0), "Name") << "the mark is no part of the first field's name";
}

TEST_F(Encodings, Utf8IsReadWithoutAMarkWhenChosenAndWindows1252StaysTheDefault) {
    engine.options.separator = ';';
    engine.options.csvEncoding = CsvEncoding::Utf8;
    ASSERT_EQ(Build(kSpreadsheet), 1);
    EXPECT_EQ(BuiltRows()[0][0], "Jos\xE9 M\xFCller");

    engine.options.csvEncoding = CsvEncoding::Windows1252;
    // The build overwrites out.pdb, so BuiltRows reads only this one-record database.
    ASSERT_EQ(Build("Name\r\nJos\xE9\r\n"), 1);
    EXPECT_EQ(BuiltRows()[0][0], "Jos\xE9") << "Windows-1252 bytes are taken as they are";
    ASSERT_EQ(ExportToCsv(engine, dir.File("out.pdb"), dir.File("back.csv")), 1);
    // The export still uses Windows-1252, so the byte comes back unchanged.
    EXPECT_EQ(ReadFile(dir.File("back.csv")), "Name\r\nJos\xE9\r\n");
}

// Automatic: a text that is UTF-8 throughout and holds characters beyond ASCII is
// UTF-8; any other is Windows-1252. Read whole or in blocks of any size (a block's
// end may cut a sequence, or fall between the ASCII start and the rest), the text
// gives the same records and the same verdict.
TEST_F(Encodings, AutomaticTakesATextThatIsUtf8AsUtf8AndAnyOtherAsWindows1252) {
    // The 300 lines take 80 + 810 + 2000 = 2890 bytes. The first non-ASCII byte then lies far
    // beyond every small block size below.
    const std::string asciiLines = [] {
        std::string lines;
        for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r\n";
        return lines;
    }();
    struct Case {
        const char* name;
        std::string csv;
        std::string last;  // the last record's value
        bool utf8;
    };
    const Case cases[] = {
        {"UTF-8 without a mark", "Item\nCaf\xC3\xA9\n", "Caf\xE9", true},
        {"Windows-1252", "Item\nCaf\xE9\n", "Caf\xE9", false},
        {"ASCII only", "Item\nCafe\n", "Cafe", false},
        {"UTF-8 far into the file", "Item\r\n" + asciiLines + "Caf\xC3\xA9 \xE2\x82\xAC\r\n", "Caf\xE9 \x80",
         true},
        {"UTF-8, then a byte that is none", "Item\nCaf\xC3\xA9\n" + asciiLines + "Jos\xE9\n", "Jos\xE9",
         false},
        {"a sequence cut by the end", "Item\nCaf\xC3", "Caf\xC3", false},
        {"a lone CR before the first UTF-8", "Item\rCaf\xC3\xA9", "Caf\xE9", true},
    };
    engine.options.csvEncoding = CsvEncoding::Automatic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File("in.csv"), c.csv);
        // Blocks of 1 to 3 bytes cut every two- and three-byte sequence, and 7 and 64 end inside
        // lines; kCsvBlockSize is the size used when none is given.
        for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                  std::size_t{64}, kCsvBlockSize}) {
            SCOPED_TRACE(block);
            // The flag is first set to the opposite of the expected verdict, so a run that leaves
            // it untouched fails the check below.
            engine.csvReadAsUtf8 = !c.utf8;
            ASSERT_EQ(ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), "", block), 1);
            EXPECT_EQ(BuiltRows().back()[0], c.last);
            EXPECT_EQ(engine.csvReadAsUtf8, c.utf8);
        }
        engine.csvReadAsUtf8 = !c.utf8;
        // ImportFromCsvText reads the text from memory, with the name only used in messages, and
        // must reach the same verdict as the reads in blocks.
        ASSERT_EQ(ImportFromCsvText(engine, c.csv, "in.csv", dir.File("out.pdb"), ""), 1);
        EXPECT_EQ(BuiltRows().back()[0], c.last) << "read whole";
        EXPECT_EQ(engine.csvReadAsUtf8, c.utf8) << "read whole";
    }
    EXPECT_TRUE(ErrorTexts(engine).empty());
}

// A character that Windows-1252 lacks in a text taken as UTF-8 is told where it
// stands, counted over the ASCII handed over before the text was recognised.
TEST_F(Encodings, AutomaticTellsWhereACharacterTheDatabaseCannotHoldStands) {
    engine.options.csvEncoding = CsvEncoding::Automatic;
    const std::string csv = "Name\r\nAnn\rBob\n\"a\r\nb\"\r\nBo \xE4\xB8\xAD\r\n";
    WriteFile(dir.File("in.csv"), csv);
    const std::string error = "ERROR:" + dir.File("in.csv") +
                              " line 6, column 4: the character U+4E2D has no Windows-1252 form; "
                              "nothing was built.\n";
    // Small blocks hand over the ASCII lines before the text is recognised as UTF-8, yet the
    // reported line and column must not change.
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, kCsvBlockSize}) {
        SCOPED_TRACE(block);
        // Notices are cleared so each run's errors are checked alone.
        engine.notices.Clear();
        EXPECT_EQ(ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), "", block), 0);
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{error});
    }
    engine.notices.Clear();
    EXPECT_EQ(ImportFromCsvText(engine, csv, dir.File("in.csv"), dir.File("out.pdb"), ""), 0);
    EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{error});
}

// A pipe cannot be read twice: it is read once, to its end, and decided on that.
TEST_F(Encodings, AutomaticDecidesAPipeFromOneReading) {
    engine.options.csvEncoding = CsvEncoding::Automatic;
    const std::string fifo = dir.File("pipe.csv");
    // A named pipe with owner-only read and write; it cannot be rewound, so the import must decide
    // from the one pass.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string csv;
        std::vector<std::string> values;
        bool utf8;
    };
    // In the second case the lone byte at the end makes the whole text Windows-1252, so the first
    // value keeps both bytes of its sequence as two characters.
    const Case cases[] = {
        {"Item\nCaf\xC3\xA9\nTea\n", {"Caf\xE9", "Tea"}, true},
        {"Item\nCaf\xC3\xA9\nT\xE9\n", {"Caf\xC3\xA9", "T\xE9"}, false},
    };
    for (const Case& c : cases) {
        // Opening a pipe to write blocks until a reader opens it, so the writer runs on its own
        // thread and is joined after the import. c is taken by reference and outlives the join.
        std::thread writer([&] { WriteFile(fifo, c.csv); });
        // Blocks of 4 bytes mean the first records are handed over before the byte that decides
        // the verdict arrives.
        ASSERT_EQ(ImportFromCsv(engine, fifo, dir.File("out.pdb"), "", 4), 1);
        writer.join();
        std::vector<std::string> values;
        for (const auto& row : BuiltRows()) values.push_back(row[0]);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(engine.csvReadAsUtf8, c.utf8);
    }
}

TEST_F(Encodings, ACharacterTheDatabaseCannotHoldStopsTheImportWithItsLineAndColumn) {
    struct Case {
        const char* name;
        std::string csv;
        std::string error;
    };
    // Each text starts with the mark, so it is read as UTF-8 and a character beyond Windows-1252
    // stops the build.
    const Case cases[] = {
        {"a Chinese character", kMark + "Name\r\nAnn\r\nBo \xE4\xB8\xAD\r\n",
         "line 3, column 4: the character U+4E2D has no Windows-1252 form; nothing was built."},
        {"an emoji after a quoted line break", kMark + "Name\r\n\"a\r\nbc\xF0\x9F\x98\x80\"\r\n",
         "line 3, column 3: the character U+1F600 has no Windows-1252 form; nothing was built."},
        {"bytes that are no UTF-8", kMark + "Name\nJos\xE9\n",
         "line 2, column 4: the bytes there are not UTF-8; "
         "nothing was built."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A database already at the output path must survive a failed import unchanged.
        WriteFile(dir.File("out.pdb"), "earlier");
        engine.notices.Clear();
        EXPECT_EQ(Build(c.csv), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_EQ(ErrorTexts(engine)[0], "ERROR:" + dir.File("in.csv") + " " + c.error + "\n");
        EXPECT_EQ(ReadFile(dir.File("out.pdb")), "earlier") << "nothing half-built replaces it";
        std::filesystem::remove(dir.File("out.pdb"));
        // With no file there, a failed import must not leave a new one behind.
        EXPECT_EQ(Build(c.csv), 0);
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdb")));
    }
}

TEST_F(Encodings, AFileThatIsNoCsvTextIsRefusedAndSaysWhatItIs) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    master.fields[0].type = kText;
    const std::string velmora = AsString(MakeDatabase(master, {}));
    std::string doc = velmora;
    // Bytes 60 to 67 hold a four-byte type and a four-byte creator, as the FileKind cases below
    // show in their messages.
    doc.replace(60, 8, "TEXtREAd");
    const std::string in = dir.File("in.csv");
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    const Case cases[] = {
        {"a Velmora database", velmora, "ERROR:" + in + " is a Velmora database, not a CSV file!\n"},
        {"a doc file", doc,
         "ERROR:" + in + " is a handheld database, not a CSV file!\n" + in +
             " is a doc file, not a Velmora database.\n"},
        {"UTF-16 text", std::string("N\0a\0m\0e\0", 8),
         "ERROR:" + in + " holds NUL bytes, so it is no CSV text file!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.notices.Clear();
        EXPECT_EQ(Build(c.bytes), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_EQ(ErrorTexts(engine)[0], c.error);
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdb")));
    }
}

TEST_F(Encodings, ExtraValuesAreReportedOnceWithTheFirstLineAndTheCount) {
    // Line 4 continues a quoted value from line 3, so the second record with extra
    // values starts on line 6; empty values after the last field lose nothing and are
    // not counted.
    ASSERT_EQ(Build("A,B\r\n1,2\r\n\"x\r\ny\",2,lost\r\n1,2,,\r\n3,4,5,6\r\n"), 1);
    ASSERT_EQ(MessageTexts(engine).size(), 1u);
    EXPECT_EQ(MessageTexts(engine)[0],
              "Warning: " + dir.File("in.csv") +
                  ": line 3 holds more values than the database has fields (2); the extra values "
                  "were left out (2 lines of the file had extra values).");
    EXPECT_EQ(BuiltRows().size(), 4u) << "the import still builds every record";

    ClearMessages(engine);
    // A single empty value after the last field loses nothing, so no warning is given.
    ASSERT_EQ(Build("A,B\r\n1,2\r\n3,4,\r\n"), 1);
    EXPECT_TRUE(MessageTexts(engine).empty());
}

TEST(GuessSeparator, TakesSemicolonOrTabOnlyFromAFirstLineWithoutAComma) {
    struct Case {
        const char* text;
        // No value means the separator stays the comma.
        std::optional<char> separator;
    };
    const Case cases[] = {
        {"Name;Price\r\n1,5;2\r\n", ';'},                          // commas in later lines do not count
        {"\xEF\xBB\xBFName;Price\n", ';'},                         // after the mark
        {"Name\tPrice\tCity\n", '\t'},     {"a;b\tc\td\n", '\t'},  // the more frequent
        {"Name,Price;x\n", std::nullopt},                          // a comma: the comma it stays
        {"\"Smith, J\";Age\n", ';'},                               // a comma inside quotes does not count
        {"Name\n", std::nullopt},          {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GuessSeparator(c.text), c.separator) << c.text;
}

TEST(FileKind, TellsWhatAFileIsByItsTypeAndCreator) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    const std::string velmora = AsString(MakeDatabase(master, {}));
    // The lambda copies the database image and writes the eight type and creator bytes at offset
    // 60.
    auto withKind = [&](const char* kind) {
        std::string bytes = velmora;
        bytes.replace(60, 8, kind);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // An empty text means the file is a Velmora database.
    const Case cases[] = {
        {"Velmora", velmora, ""},
        {"doc", withKind("TEXtREAd"), "x.pdb is a doc file, not a Velmora database."},
        {"JFile", withKind("JbDbJBas"), "x.pdb is a JFile database, not a Velmora database."},
        {"JFile 4.x", withKind("JfDbJFil"), "x.pdb is a JFile database, not a Velmora database."},
        {"JFile 5.x", withKind("JfD5JFi5"), "x.pdb is a JFile database, not a Velmora database."},
        {"another application", withKind("DATAaddr"),
         "x.pdb is a database of another application (type DATA, creator addr), not a Velmora database."},
        {"unprintable creator", withKind("DATA\x01\x02\x03\x04"), "x.pdb is no handheld database at all."},
        {"too short", velmora.substr(0, 70), "x.pdb is no handheld database at all."},
        {"a text file", std::string(100, 'x'), "x.pdb is no handheld database at all."},
    };
    for (const Case& c : cases) EXPECT_EQ(FileKindText(ViewOf(c.bytes), "x.pdb"), c.text) << c.name;
}

}  // namespace
