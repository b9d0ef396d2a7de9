// The exact bytes of the conversions on a generated workload that touches every field
// type, quoting, line breaks inside values, popup lists built from the data, unique
// numbers, extra values and every date and time format. The expected digests were
// taken from the builder and the export before their inner workings were reworked for
// speed (and retaken when an empty check box came to be stored
// unchecked, which alone changed them); any change of output, however small, shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/FieldType.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// FNV-1a, 64 bits: enough to tell two outputs apart, and the same on every machine.
std::uint64_t Digest(const std::string& bytes) {
    // Each byte is XORed into the hash before multiplying by the prime, so the same bytes in
    // another order give another digest; the two constants are the published 64-bit FNV-1a offset
    // basis and prime.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Field types by field number; the display order below puts them in another order,
// and field 12 is not in use.
constexpr int kTypes[] = {kText,      kInteger,  kPopup,           kDate,   kTime,  kYesNo,    kUniqueNumber,
                          kShortText, kLongText, kIntegerWithTail, kText14, kBlank, kNotInUse, kComputed,
                          kInteger10, kPopup,    kZeroLength,      kDate,   kTime,  kText};
// The table has twenty entries, so kFields is 20; field 12 is the one not in use, which leaves the
// database 19 fields.
constexpr int kFields = sizeof kTypes / sizeof kTypes[0];

std::string ExistingDatabase(const std::string& path) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    for (int f = 0; f < kFields; ++f) {
        m.fields[static_cast<std::size_t>(f)].type = kTypes[f];
        // Every third field, from field 0, gets a comma and quotes in its name (field 3 becomes
        // F3,"q"), so exports that write field names must quote them; F4 and F17 keep plain names.
        m.SetFieldName(f, "F" + std::to_string(f) + (f % 3 ? "" : ",\"q\""));
    }
    m.fields[13].typeSettings[19] = 3;  // the computed field shows a day number
    for (int p = 0; p < kFieldCount; ++p)
        m.fieldOrder[static_cast<std::size_t>(p)] = static_cast<std::int8_t>((p * 7) % kFieldCount);
    m.recordPrefixFlag = 1;
    m.uniqueCounter = 5;
    // Field 2 is a popup, so it gets the choices Red and Green, each ended by a NUL; every other
    // field gets three zero bytes.
    std::vector<Bytes> lists(kFieldCount, Bytes{0, 0, 0});
    lists[2] = Bytes{'R', 'e', 'd', 0, 'G', 'r', 'e', 'e', 'n', 0, 0, 0, 0};
    WriteFile(path, AsString(MakeDatabase(m, {}, lists, "Pinned")));
    return path;
}

std::string Value(int column, std::mt19937& random) {
    // std::mt19937 yields the same sequence on every standard library, so with a fixed seed the
    // workload is byte-for-byte the same everywhere.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const char* const words[] = {"plain", "a, comma", "say \"hi\"", "two\r\nlines",
                                        "",      "NO DATE",  "\xe9t\xe9",  "red",
                                        "GREEN", "blue",     "  42x",      "-7"};
    switch (pick(6)) {
        case 0:
            return words[pick(12)];
        case 1:
            return std::to_string(pick(4000000) - 2000000 + column);
        case 2:
            // Months run 1 to 13 and years 0 to 139, so some values are no date at all and some
            // fall before the first date a database can hold.
            return std::to_string(1 + pick(13)) + "/" + std::to_string(1 + pick(31)) + "/" +
                   std::to_string(pick(140));
        case 3:
            // Hours run 0 to 24 and minutes 0 to 60, so some values name no time of day; these
            // give the time warning counted in the test.
            return std::to_string(pick(25)) + ":" + std::to_string(pick(61)) + (pick(2) ? " pm" : " AM");
        case 4:
            return "item" + std::to_string(pick(40));
        default:
            return std::string(static_cast<std::size_t>(pick(300)), static_cast<char>('a' + pick(26)));
    }
}

std::string Workload() {
    std::mt19937 random(18);
    EngineOptions options;
    std::string csv = "names,are,skipped\r\n";
    for (int line = 0; line < 1500; ++line) {
        int columns = line % 97 == 5 ? 24 : line % 89 == 3 ? 7 : kFields - 1;
        for (int c = 0; c < columns; ++c) csv += (c ? "," : "") + QuoteField(Value(c, random), options);
        // Every thirteenth line, from the first, ends with a bare LF, so both line ends are read
        // in one file.
        csv += line % 13 == 0 ? "\n" : "\r\n";
    }
    return csv;
}

class PinnedOutput : public ::testing::Test {
protected:
    // ui is declared before engine, so it is built before the constructor hands it to engine
    // twice; the workload is written once per test.
    PinnedOutput() : engine(ui, ui) { WriteFile(dir.File("in.csv"), Workload()); }

    std::string Build(const std::string& existing) {
        // EXPECT rather than ASSERT lets a failed build still return the file, and the digest
        // check below it reports the failure.
        EXPECT_EQ(ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), existing), 1);
        return ReadFile(dir.File("out.pdb"));
    }
    std::string Export() {
        // The export always reads out.pdb, so it must follow a Build.
        EXPECT_EQ(ExportToCsv(engine, dir.File("out.pdb"), dir.File("out.csv")), 1);
        return ReadFile(dir.File("out.csv"));
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine;
};

TEST_F(PinnedOutput, BuildOnAnExistingDatabaseAndExportInEveryFormat) {
    // The workload's own digest is checked first, so a change in the generator is told apart from
    // a change in the builder.
    EXPECT_EQ(Digest(Workload()), 0x1c41d119222268ffu) << "the workload itself";
    EXPECT_EQ(Digest(Build(ExistingDatabase(dir.File("existing.pdb")))), 0x54a03f4580179386u);
    const std::string in = dir.File("in.csv");
    EXPECT_EQ(
        MessageTexts(engine),
        (std::vector<std::string>{
            "Warning: " + in +
                ": line 7 holds more values than the database has fields (19); the extra values were left "
                "out (16 lines of the file had extra values).",
            "Warning: " + in +
                ": line 5 leaves field \"F4\" empty, but a time field cannot be empty: it holds a time of "
                "day; 12:00 am was stored (82 values of the file were stored so).",
            "Warning: " + in +
                ": line 8 holds a value of field \"F4\" that names no time of day; 12:00 am was stored (309 "
                "values of the file were stored so).",
            "Warning: " + in +
                ": line 15 holds a date of field \"F17\" before 01/02/1904, the first date a database can "
                "hold; NO DATE was stored (130 values of the file were stored so).",
        }));
    struct Case {
        int date, time;
        bool quotes, names;
        char separator;
        CsvEncoding encoding;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {0, 0, false, true, ',', CsvEncoding::Windows1252, 0x2464b748d956a03fu},
        {1, 1, true, true, ';', CsvEncoding::Windows1252, 0x840102747b597983u},
        {2, 2, false, false, '\t', CsvEncoding::Utf8, 0xe721e1fdd284b62bu},
        {3, 3, true, true, ',', CsvEncoding::Utf8, 0xac0d7e12322915d3u},
        {4, 4, false, true, ',', CsvEncoding::Windows1252, 0x31cdc8e814c63d77u},
        {5, 0, false, true, ',', CsvEncoding::Windows1252, 0x53bb27966ef5efdfu},
        {6, 1, false, true, ',', CsvEncoding::Windows1252, 0x817cedc7b94a9fbfu},
    };
    for (const auto& c : cases) {
        // Each case has its own date format, so the date number alone tells which case failed.
        SCOPED_TRACE(c.date);
        engine.options.dateFormat = c.date;
        engine.options.timeFormat = c.time;
        engine.options.quoteFields = c.quotes;
        engine.options.fieldNames = c.names;
        engine.options.separator = c.separator;
        engine.options.csvEncoding = c.encoding;
        // All seven exports read the one database from the build above. Options stay set on the
        // engine, so each case sets every one of them.
        EXPECT_EQ(Digest(Export()), c.digest);
    }
}

TEST_F(PinnedOutput, BuildWithTextFieldsAndExportBack) {
    EXPECT_EQ(Digest(Build("")), 0xb64027826d86c01au);
    EXPECT_EQ(Digest(Export()), 0x042c2bad69159252u);
    // These formats are set before the next build, so they change how dates and times in the
    // workload are read.
    engine.options.dateFormat = 6;
    engine.options.timeFormat = 1;
    EXPECT_EQ(Digest(Build(ExistingDatabase(dir.File("existing.pdb")))), 0x7f4dd3cfe3fc344fu)
        << "formats change what is read";
    engine.options.fieldNames = false;
    engine.options.separator = ';';
    // With field names off, the three-value first line becomes a record, and ';' leaves most lines
    // as one value.
    EXPECT_EQ(Digest(Build("")), 0xba52b5595d614444u) << "another separator, the name line is data";
}

}  // namespace
