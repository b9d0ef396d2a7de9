/*
 * Tests the CSV export end to end. Each fixture test builds a database image from a definition
 * record, thirty per-field list records and data records. It writes that image to a temporary
 * folder, runs ExportToCsv on it and compares the written text with the expected CSV. The
 * fixture's definition names four fields: text, yes/no, date and popup. Run gives the popup field
 * the one-item list Red, so popup index 0 reads as Red. Tests change engine options or break the
 * input or output, then check the value returned (1 on success, 0 on failure), the notices
 * recorded and what is left on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/CsvExport.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// A data record with the given stored fields (field number, data bytes); the rest
// stored with length 0, which reads as the empty text whatever the type.
Bytes Record(std::initializer_list<std::pair<int, Bytes>> fields) {
    // Thirty fields are always written, each as a little-endian 16-bit length followed by its
    // bytes. Fields the call does not name stay at length 0, so Record({}) is 1 + 30 * 2 = 61
    // bytes.
    std::vector<Bytes> data(30);
    for (const auto& [f, bytes] : fields) data[static_cast<std::size_t>(f)] = bytes;
    // The leading 0 is the record's flag byte, which comes before the first length word.
    Bytes out{0};
    ByteWriter w(out);
    for (const auto& d : data) {
        w.LE16(static_cast<std::uint32_t>(d.size()));
        w.Raw(d);
    }
    return out;
}

// Values are stored with a closing NUL, so Text("Ann") is four bytes and its length word reads 4.
Bytes Text(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

class Export : public ::testing::Test {
protected:
    // The same fake is passed for both of the engine's UI parameters, so one object supplies the
    // password answers and holds the status the tests read.
    Export() : engine(ui, ui) {
        SetDefaultMasterRecord(master);
        master.fields[0].type = kText;
        master.SetFieldName(0, "Name");
        master.fields[1].type = kYesNo;
        master.SetFieldName(1, "Paid");
        master.fields[2].type = kDate;
        master.SetFieldName(2, "Due");
        master.fields[3].type = kPopup;
        master.SetFieldName(3, "Colour");
    }

    // db.pdb is rewritten with the current master on each call, so field and option changes made
    // before a call take effect. List 3 holds the popup item Red and then zero bytes; every other
    // list is three zero bytes.
    std::string Run(const std::vector<Bytes>& records, int expected = 1) {
        std::vector<Bytes> lists(30, Bytes{0, 0, 0});
        lists[3] = Bytes{'R', 'e', 'd', 0, 0, 0, 0};
        WriteFile(dir.File("db.pdb"), AsString(MakeDatabase(master, records, lists)));
        EXPECT_EQ(ExportToCsv(engine, dir.File("db.pdb"), dir.File("out.csv")), expected);
        return ReadFile(dir.File("out.csv"));
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine;
    MasterRecord master;
};

}  // namespace

// A value is quoted when it holds the current separator, a quote, CR or LF, or when quoteFields is
// set; inner quotes are doubled. A comma counts as plain text once the separator is a semicolon.
TEST(QuoteField, Rules) {
    EngineOptions comma, semicolon, always;
    semicolon.separator = ';';
    always.quoteFields = true;
    struct Case {
        const char* name;
        std::string text;
        // Held by reference to the three locals above, which outlive the loop.
        const EngineOptions& options;
        std::string written;
    };
    const Case cases[] = {
        {"plain", "abc", comma, "abc"},
        {"separator quoted", "a,b", comma, "\"a,b\""},
        {"comma with semicolon separator", "a,b", semicolon, "a,b"},
        {"quote doubled", "5\" disk", comma, "\"5\"\" disk\""},
        {"every value quoted", "abc", always, "\"abc\""},
        {"empty value quoted", "", always, "\"\""},
        {"line break quoted", "a\nb", comma, "\"a\nb\""},
        {"carriage return quoted", "a\rb", semicolon, "\"a\rb\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteField(c.text, c.options), c.written);
    }
}

// The LF inside "a\nb" is written as CR LF inside quotes. Popup index 9 has no item, so it writes
// an empty value. The all-zero date reads as NO DATE.
TEST_F(Export, NamesThenOneLinePerRecord) {
    std::string csv = Run({
        Record({{0, Text("Ann")}, {1, {1}}, {2, {0x17, 0x86, 0, 0}}, {3, {0}}}),
        Record({{0, Text("a\nb")}, {1, {0}}, {2, {0, 0, 0, 0}}, {3, {9}}}),
    });
    EXPECT_EQ(csv,
              "Name,Paid,Due,Colour\r\n"
              "Ann,1,12/25/1997,Red\r\n"
              "\"a\r\nb\",0,NO DATE,\r\n");
    EXPECT_EQ(ErrorTexts(engine).size(), 0u);
}

// Without records only the name line is written, and with fieldNames off the output is empty.
TEST_F(Export, NoDataRecords) {
    EXPECT_EQ(Run({}), "Name,Paid,Due,Colour\r\n");
    engine.options.fieldNames = false;
    EXPECT_EQ(Run({}), "");
}

// Swapping fieldOrder entries 0 and 5 puts field 5, which is unused, first. The columns then
// follow the in-use fields in order, so Name moves to the end, and the unused field adds no empty
// column and no leading separator. Every value is quoted here, even empty ones.
TEST_F(Export, FirstDisplayedFieldNotInUseGivesNoLeadingSeparator) {
    master.fieldOrder[0] = 5;  // not in use
    master.fieldOrder[5] = 0;
    engine.options.quoteFields = true;
    EXPECT_EQ(Run({Record({{0, Text("x")}})}),
              "\"Paid\",\"Due\",\"Colour\",\"Name\"\r\n\"\",\"\",\"\",\"x\"\r\n");
}

TEST_F(Export, UnreadableRecordIsReportedAndTheRestWritten) {
    std::vector<Bytes> lists(30, Bytes{0, 0, 0});
    Bytes file = MakeDatabase(
        master, {Record({{0, Text("A")}}), Record({{0, Text("B")}}), Record({{0, Text("C")}})}, lists);
    // Point record 32's entry past the end of the file.
    std::size_t entry = 78 + 8 * 32;
    file[entry] = 0x7F;
    WriteFile(dir.File("db.pdb"), AsString(file));
    // The export returns 0 for the damaged record yet still writes the A and C lines.
    EXPECT_EQ(ExportToCsv(engine, dir.File("db.pdb"), dir.File("out.csv")), 0);
    ASSERT_EQ(ErrorTexts(engine).size(), 1u);
    EXPECT_EQ(ErrorTexts(engine)[0], "ERROR:Reading Record: 32\n");
    std::string csv = ReadFile(dir.File("out.csv"));
    EXPECT_NE(csv.find("A,,,\r\nC,,,\r\n"), std::string::npos);
    EXPECT_EQ(csv.find("B,"), std::string::npos);
}

TEST_F(Export, Failures) {
    // A file the size of a header holding non-database bytes.
    WriteFile(dir.File("foreign.pdb"), std::string(78, 'x'));
    // A valid header with no records at all, so no definition record can be read.
    WriteFile(dir.File("empty.pdb"), [] {
        DatabaseHeader h;
        SetDefaultHeader(h, "Empty");
        return AsString(SerializeHeader(h));
    }());
    struct Case {
        const char* name;
        std::string database;
        std::string error;
    };
    // Each case must record exactly one error, return 0 and leave no out.csv behind.
    const Case cases[] = {
        {"missing", dir.File("absent.pdb"),
         "ERROR: Cannot Open File: " + dir.File("absent.pdb") + " for reading: No such file or directory\n"},
        {"foreign", dir.File("foreign.pdb"),
         "ERROR: Reading header!\nMake sure you are converting a Velmora data file!\n" +
             dir.File("foreign.pdb") + " is no handheld database at all.\n"},
        {"no definition record", dir.File("empty.pdb"), "ERROR: Reading MasterRecord\n\n"},
        {"a folder", dir.Path().string(),
         "ERROR: Cannot Open File: " + dir.Path().string() + " for reading: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Notices are cleared so each case sees only its own error.
        engine.notices.Clear();
        EXPECT_EQ(ExportToCsv(engine, c.database, dir.File("out.csv")), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_EQ(ErrorTexts(engine)[0], c.error);
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv")));
    }
}

// The password check is case-sensitive. "secret" is refused with one ACCESS DENIED message and a
// second prompt, then "Secret" is accepted and the export runs.
TEST_F(Export, PasswordLoop) {
    SetText(master.password, "Secret");
    ui.passwordAnswers = {std::string("secret"), std::string("Secret")};
    std::string csv = Run({Record({{0, Text("Ann")}})});
    EXPECT_EQ(ui.passwordPrompts, 2);
    ASSERT_EQ(MessageTexts(engine).size(), 1u);
    EXPECT_EQ(MessageTexts(engine)[0], "ACCESS DENIED: Password Incorrect!");
    EXPECT_NE(csv.find("Ann"), std::string::npos);

    WriteFile(dir.File("out.csv"), "previous");
    // The fake has no answer after "wrong", which the export takes as Cancel. The earlier out.csv
    // content must survive.
    ui.passwordAnswers = {std::string("wrong")};  // then Cancel
    EXPECT_EQ(ExportToCsv(engine, dir.File("db.pdb"), dir.File("out.csv")), 0);
    EXPECT_EQ(ui.status, "Conversion Cancelled: Password not Entered");
    EXPECT_EQ(ReadFile(dir.File("out.csv")), "previous");
}

TEST_F(Export, ToAStream) {
    std::vector<Bytes> lists(30, Bytes{0, 0, 0});
    WriteFile(dir.File("db.pdb"), AsString(MakeDatabase(master, {Record({{0, Text("Ann")}})}, lists)));
    std::ostringstream out;
    EXPECT_EQ(ExportToCsv(engine, dir.File("db.pdb"), out), 1);
    // Length-0 fields are empty whatever their type, so Paid, Due and Colour come out empty rather
    // than 0, NO DATE or Red.
    EXPECT_EQ(out.str(), "Name,Paid,Due,Colour\r\nAnn,,,\r\n");
}

// A stream that cannot take the text (standard output on a full disk) fails the export
// with the system's reason, once.
TEST_F(Export, AStreamThatFailsGivesItsReason) {
    std::vector<Bytes> lists(30, Bytes{0, 0, 0});
    // 3000 records of 100 characters give about 300 KB of text, so writes reach /dev/full past
    // stream buffering. The error list must then hold exactly one entry.
    std::vector<Bytes> records(3000, Record({{0, Text(std::string(100, 'a'))}}));
    WriteFile(dir.File("db.pdb"), AsString(MakeDatabase(master, records, lists)));
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    EXPECT_EQ(ExportToCsv(engine, dir.File("db.pdb"), full), 0);
    EXPECT_EQ(ErrorTexts(engine),
              std::vector<std::string>{"ERROR: Writing to standard output!: No space left on device\n"});
}

TEST_F(Export, UnwritableOutputLeavesNothing) {
    // Run({}) only creates db.pdb; its own output is not under test.
    Run({});
    EXPECT_EQ(ExportToCsv(engine, dir.File("db.pdb"), dir.File("no/such/folder/out.csv")), 0);
    // back() reads the newest error, after anything Run recorded.
    EXPECT_EQ(ErrorTexts(engine).back(), "ERROR: Opening " + dir.File("no/such/folder/out.csv") +
                                             " for writing!: No such file or directory\n\n");
}

namespace {

// The last record runs to the end of the file, so a file cut short cuts it: what is
// left of it is written, the fields it lost as empty values.
TEST_F(Export, ADatabaseCutShortInsideItsLastRecord) {
    const Bytes last = Record({{0, Text("Annabel")}, {1, {1}}, {2, {0x17, 0x86, 0, 0}}});
    std::vector<Bytes> lists(30, Bytes{0, 0, 0});
    lists[3] = Bytes{'R', 'e', 'd', 0, 0, 0, 0};
    const Bytes whole = MakeDatabase(master, {Record({{0, Text("Bo")}}), last}, lists);
    // Where the last record's bytes start: the flag, then field 0's length word and text.
    const std::size_t start = whole.size() - last.size();
    struct Case {
        const char* name;
        std::size_t kept;
        std::string line;
    };
    // Tracing kept=6: the flag, the length word and "Ann" remain. kept=12 keeps only one byte of
    // field 1's length word, so Paid reads 0. kept=18 keeps date bytes 0x17 and 0x86, and the lost
    // high bytes were zero anyway, so the full date is kept.
    const Case cases[] = {
        {"inside the first length word", 2, ",,,\r\n"},
        {"inside the text", 6, "Ann,,,\r\n"},
        {"before the text's NUL", 10, "Annabel,,,\r\n"},
        {"inside the next length word: a yes/no value without its byte", 12, "Annabel,0,,\r\n"},
        {"inside the date: day 23", 17, "Annabel,1,01/24/1904,\r\n"},
        {"inside the date, its low bytes kept", 18, "Annabel,1,12/25/1997,\r\n"},
        {"after the date", 20, "Annabel,1,12/25/1997,\r\n"},
    };
    // With names off, each output is exactly the two data lines.
    engine.options.fieldNames = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File("cut.pdb"),
                  AsString(Bytes(whole.begin(), whole.begin() + static_cast<long>(start + c.kept))));
        EXPECT_EQ(ExportToCsv(engine, dir.File("cut.pdb"), dir.File("out.csv")), 1);
        EXPECT_EQ(ReadFile(dir.File("out.csv")), "Bo,,,\r\n" + c.line);
    }
}

// Numbers, dates, times and yes/no values are quoted only when the separator is one of
// their characters, like any other value.
TEST_F(Export, SeparatorsInsideNumbersDatesAndTimesQuoteThem) {
    master.fields[4].type = kTime;
    master.fields[5].type = kInteger;
    master.fields[6].type = kUniqueNumber;
    const std::vector<Bytes> records = {
        Record({{0, Text("x")},
                {1, {1}},
                {2, {0x17, 0x86, 0, 0}},
                {3, {0}},
                {4, {0, 5, 14, 0}},
                {5, {0xF9, 0xFF, 0xFF, 0xFF}},
                {6, {12, 0, 0, 0}}}),
        Record({{1, {0}}, {2, {0, 0, 0, 0}}, {4, {0, 30, 0, 0}}}),
    };
    struct Case {
        char separator;
        int date, time;
        std::string csv;
    };
    // Each row gives a separator, a date format index, a time format index and the expected text.
    // A value is quoted only when it contains the separator: '-' quotes 25-12-1997 and -7, '1'
    // quotes every value holding a 1, 'm' quotes the am/pm times, and a space quotes NO DATE.
    const Case cases[] = {
        {',', 0, 0, "x,1,12/25/1997,Red,02:05 pm,-7,12\r\n,0,NO DATE,,12:30 am,,\r\n"},
        {',', 0, 4, "x,1,12/25/1997,Red,\"14,05\",-7,12\r\n,0,NO DATE,,\"00,30\",,\r\n"},
        {'/', 0, 1, "x/1/\"12/25/1997\"/Red/14:05/-7/12\r\n/0/NO DATE//00:30//\r\n"},
        {'-', 3, 1, "x-1-\"25-12-1997\"-Red-14:05-\"-7\"-12\r\n-0-NO DATE--00:30--\r\n"},
        {'.', 2, 2, "x.1.\"25.12.1997\".Red.\"02.05 pm\".-7.12\r\n.0.NO DATE..\"12.30 am\"..\r\n"},
        {' ', 5, 3, "x 1 1997.12.25 Red 14.05 -7 12\r\n 0 \"NO DATE\"  00.30  \r\n"},
        {'1', 6, 1, "x1\"1\"1\"1997-12-25\"1Red1\"14:05\"1-71\"12\"\r\n101NO DATE1100:3011\r\n"},
        {'m', 0, 0, "xm1m12/25/1997mRedm\"02:05 pm\"m-7m12\r\nm0mNO DATEmm\"12:30 am\"mm\r\n"},
    };
    engine.options.fieldNames = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + " " + std::to_string(c.date) + " " +
                     std::to_string(c.time));
        engine.options.separator = c.separator;
        engine.options.dateFormat = c.date;
        engine.options.timeFormat = c.time;
        EXPECT_EQ(Run(records), c.csv);
    }
}

}  // namespace

// Values a spreadsheet would run as formulas: kept byte for byte by default, written
// with a leading ' (quoted where they need it) for spreadsheets; numbers stay numbers.
TEST_F(Export, ASpreadsheetSafeCsvKeepsFormulaLikeValuesText) {
    // A field name that starts with '=' checks that the name line is treated like the values.
    master.fields[4].type = kInteger;
    master.SetFieldName(4, "=Sum");
    const std::vector<Bytes> records = {
        Record({{0, Text("=HYPERLINK(\"http://x\",\"y\")")}, {4, {0xFB, 0xFF, 0xFF, 0xFF}}}),
        Record({{0, Text("+1")}, {4, {5, 0, 0, 0}}}),
        Record({{0, Text("-2+3")}}),
        Record({{0, Text("@SUM(A1)")}}),
        Record({{0, Text("\tx")}}),
        Record({{0, Text("-5.25")}}),
        Record({{0, Text("a=b")}}),
    };
    // By default nothing is prefixed. The HYPERLINK value is quoted only because it holds commas
    // and quotes.
    const std::string plain = Run(records);
    EXPECT_EQ(plain,
              "Name,Paid,Due,Colour,=Sum\r\n"
              "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",,,,-5\r\n"
              "+1,,,,5\r\n"
              "-2+3,,,,\r\n"
              "@SUM(A1),,,,\r\n"
              "\tx,,,,\r\n"
              "-5.25,,,,\r\n"
              "a=b,,,,\r\n");
    // With spreadsheetSafe, a ' is put before text that starts with =, @ or a tab, and before
    // -2+3. Values that read as numbers stay as they are: +1, -5.25 and the integers 5 and -5.
    engine.options.spreadsheetSafe = true;
    EXPECT_EQ(Run(records),
              "Name,Paid,Due,Colour,'=Sum\r\n"
              "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",,,,-5\r\n"
              "+1,,,,5\r\n"
              "'-2+3,,,,\r\n"
              "'@SUM(A1),,,,\r\n"
              "'\tx,,,,\r\n"
              "-5.25,,,,\r\n"
              "a=b,,,,\r\n");
}
