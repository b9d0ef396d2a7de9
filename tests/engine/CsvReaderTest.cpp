/*
 * Tests CsvReader, which splits CSV text into lines of fields for a given separator. It also tests
 * GetNumberOfRecords, which counts records with the reader, and CsvInputLimit, which judges text
 * fed to it in pieces. One table of cases is read with the comma, then again with every comma
 * turned into a semicolon. It is read once more through a block source that hands the text over a
 * few bytes at a time, and each read must give the same fields, start positions and file line
 * numbers as one whole-text read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CsvInputLimit.h"
#include "engine/CsvReader.h"

using namespace vel;
using namespace std::string_literals;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Every line the reader gives, each cut to the fields it ended; checks the padding too.
Lines ReadAll(const std::string& data, char separator) {
    // ReadCsvLine returns false once no line is left. The one CsvLine is reused for every call.
    CsvReader reader(ViewOf(data), separator);
    CsvLine line;
    Lines lines;
    while (reader.ReadCsvLine(line)) {
        // fields always holds at least kCsvMinimumFields entries and at least fieldCount. Every
        // entry past fieldCount must be empty.
        EXPECT_GE(line.fields.size(), static_cast<std::size_t>(std::max(kCsvMinimumFields, line.fieldCount)));
        for (std::size_t k = static_cast<std::size_t>(line.fieldCount); k < line.fields.size(); ++k)
            EXPECT_EQ(line.fields[k], "") << "padding text " << k;
        lines.emplace_back(line.fields.begin(), line.fields.begin() + line.fieldCount);
    }
    return lines;
}

std::string Replaced(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Applied to the expected fields so a comma case can be checked with the semicolon.
Lines Replaced(Lines lines, char from, char to) {
    for (auto& line : lines)
        for (auto& field : line) field = Replaced(field, from, to);
    return lines;
}

std::string FortyFields() {
    std::string text;
    for (int k = 0; k < 40; ++k) text += (k ? "," : "") + std::to_string(k);
    return text + "\r\n";
}

std::vector<std::string> FortyFieldTexts() {
    std::vector<std::string> fields;
    fields.reserve(40);
    for (int k = 0; k < 40; ++k) fields.push_back(std::to_string(k));
    return fields;
}

struct LineCase {
    const char* name;
    std::string data;  // written with the comma as separator
    Lines lines;
};

// Rules the table pins down: a quoted CR LF, LF or NUL arrives as CRs. Outside quotes, a NUL ends
// a line. Two adjacent line-end bytes (LF LF, LF CR, CR CR, CR LF) make one line end, so three LFs
// give one empty line. A separator right before the line end ends an empty field. An unclosed
// quote takes the rest of the data.
const LineCase kLineCases[] = {
    {"three fields", "a,b,c\r\n", {{"a", "b", "c"}}},
    {"empty middle field", "a,,c\r\n", {{"a", "", "c"}}},
    {"separator before line end ends an empty field", "a,\r\n", {{"a", ""}}},
    {"separator alone", ",\r\n", {{""}}},
    {"empty line", "\r\n", {{}}},
    {"quoted field keeps the separator", "\"x,y\",z\r\n", {{"x,y", "z"}}},
    {"doubled quote inside quoted field", "\"say \"\"hi\"\"\"\r\n", {{"say \"hi\""}}},
    {"doubled quote inside unquoted field", "5\"\" disk,x\r\n", {{"5\" disk", "x"}}},
    {"quoted field, separator, line end", "\"x\",\r\n", {{"x"}}},
    {"quoted field, two separators", "\"x\",,y\r\n", {{"x", "", "y"}}},
    {"quoted field at the end of the data", "\"x\"", {{"x"}}},
    {"quoted CR LF arrives as two CRs", "\"a\r\nb\",c\r\nd\r\n", {{"a\r\rb", "c"}, {"d"}}},
    {"quoted LF and NUL arrive as CRs", "\"a\nb\0c\"\n"s, {{"a\rb\rc"}}},
    {"closing quote then a letter starts a field", "\"ab\"c,d\r\n", {{"ab", "c", "d"}}},
    {"quote inside unquoted field quotes the rest", "ab\"c,d\"e\r\n", {{"abc,d", "e"}}},
    {"quote then separator in unquoted field", "ab\",c\r\n", {{"ab", "c"}}},
    {"quote after separator opens a quoted field", "a,\"b,c\"\r\n", {{"a", "b,c"}}},
    {"empty quoted field after a separator", "a,\"\",b\r\n", {{"a", "", "b"}}},
    {"LF LF ends one line", "a\n\nb\n", {{"a"}, {"b"}}},
    {"LF CR ends one line", "a\n\rb\n", {{"a"}, {"b"}}},
    {"CR CR ends one line", "a\r\rb\n", {{"a"}, {"b"}}},
    {"CR LF CR LF gives one empty line", "a\r\n\r\nb\r\n", {{"a"}, {}, {"b"}}},
    {"three LFs give one empty line", "a\n\n\nb", {{"a"}, {}, {"b"}}},
    {"NUL ends a line", "a\0b\r\n"s, {{"a"}, {"b"}}},
    {"NUL then CR ends one line", "a\0\rb"s, {{"a"}, {"b"}}},
    {"last line without line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
    {"last line ends on a separator", "a,b,", {{"a", "b", ""}}},
    {"forty fields kept", FortyFields(), {FortyFieldTexts()}},
    {"byte 255 is ordinary", "a\377b,\377\r\n\377\377\r\n", {{"a\377b", "\377"}, {"\377\377"}}},
    {"unclosed quote runs to the end", "a,\"b\r\nc,d\r\n", {{"a", "b\r\rc,d\r\r"}}},
    {"no data", "", {}},
};

}  // namespace

TEST(CsvReader, EdgeCasesWithComma) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.data, ','), c.lines);
    }
}

TEST(CsvReader, EdgeCasesWithSemicolon) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(Replaced(c.data, ',', ';'), ';'), Replaced(c.lines, ',', ';'));
    }
}

// Only the chosen separator splits; other separator characters stay in the text.
TEST(CsvReader, OnlyTheSeparatorSeparates) {
    EXPECT_EQ(ReadAll("a,b;c\r\n", ';'), (Lines{{"a,b", "c"}}));
    EXPECT_EQ(ReadAll("a,b;c\r\n", ','), (Lines{{"a", "b;c"}}));
    EXPECT_EQ(ReadAll("a\tb\r\n", '\t'), (Lines{{"a", "b"}}));
}

TEST(CsvReader, QuotedValuesReadBackAsWritten) {
    // Written as the export does with quoting forced: every value quoted, quotes doubled.
    const std::vector<std::string> values = {"",     "plain",    "a,b",       "5\" disk",
                                             "\"\"", " spaced ", "\xff;\xff", "x,\"y\","};
    for (char separator : {',', ';'}) {
        SCOPED_TRACE(separator);
        std::string data;
        for (std::size_t k = 0; k < values.size(); ++k) {
            std::string quoted;
            for (char c : values[k]) quoted += c == '"' ? "\"\"" : std::string(1, c);
            data += (k ? std::string(1, separator) : "") + "\"" + quoted + "\"";
        }
        data += "\r\n";
        EXPECT_EQ(ReadAll(data + data, separator), (Lines{values, values}));
    }
}

// After a 40-field line, a 2-field line brings fields back to 30 entries. FieldOfLine gives an
// empty text past fieldCount, past the vector, or for -1. At the end of data, fieldCount is 0.
TEST(CsvReader, LineStorageIsReusedWithoutStaleTexts) {
    std::string data = FortyFields() + "x,y\r\n";
    CsvReader reader(ViewOf(data), ',');
    CsvLine line;
    ASSERT_TRUE(reader.ReadCsvLine(line));
    EXPECT_EQ(line.fieldCount, 40);
    EXPECT_EQ(FieldOfLine(line, 39), "39");
    ASSERT_TRUE(reader.ReadCsvLine(line));
    EXPECT_EQ(line.fieldCount, 2);
    EXPECT_EQ(line.fields.size(), 30u);
    EXPECT_EQ(FieldOfLine(line, 1), "y");
    EXPECT_EQ(FieldOfLine(line, 2), "");
    EXPECT_EQ(FieldOfLine(line, 29), "");
    EXPECT_EQ(FieldOfLine(line, 39), "");
    EXPECT_EQ(FieldOfLine(line, -1), "");
    EXPECT_FALSE(reader.ReadCsvLine(line));
    EXPECT_EQ(line.fieldCount, 0);
}

TEST(CsvReader, PositionIsTheStartOfTheNextLine) {
    // "ab\r\n" ends at 4 and "cd\n" at 7. The third line holds a quoted LF and ends at the end of
    // the data.
    const std::string data = "ab\r\ncd\n\"e\nf\"\r\n";
    CsvReader reader(ViewOf(data), ',');
    CsvLine line;
    const std::size_t starts[] = {4, 7, data.size()};
    for (std::size_t start : starts) {
        ASSERT_TRUE(reader.ReadCsvLine(line));
        EXPECT_EQ(reader.Position(), start);
    }
    EXPECT_FALSE(reader.ReadCsvLine(line));
    reader.SeekToStart();
    EXPECT_EQ(reader.Position(), 0u);
    ASSERT_TRUE(reader.ReadCsvLine(line));
    EXPECT_EQ(FieldOfLine(line, 0), "ab");
}

TEST(CsvReader, NumberOfRecords) {
    struct Case {
        const char* name;
        std::string data;
        int withNames;
        int withoutNames;
    };
    // With names, the first line is not a record. Blank lines at the end are not counted, but a
    // blank line before a record is. The second call works only because GetNumberOfRecords seeks
    // back to the start.
    const Case cases[] = {
        {"no data", "", 0, 0},
        {"names only", "name,age\r\n", 0, 1},
        {"two records", "name,age\r\nann,3\r\nbob,4\r\n", 2, 3},
        {"last line without line end", "name,age\r\nann,3\r\nbob,4", 2, 3},
        {"empty lines at the end are no records", "name,age\r\n\r\n\r\n", 0, 1},
        {"empty line before a record counts", "name,age\r\n\r\nann,3\r\n", 2, 3},
        {"empty first line is the names", "\r\nann,3\r\n", 1, 2},
        {"quoted line break stays in its record", "name\r\n\"a\r\nb\"\r\n", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvReader reader(ViewOf(c.data), ',');
        EXPECT_EQ(GetNumberOfRecords(reader, true), c.withNames);
        EXPECT_EQ(GetNumberOfRecords(reader, false), c.withoutNames);  // seeks back to the start itself
    }
}

namespace {

// Text handed over in pieces of at most `piece` bytes, as a file read in blocks.
class PieceSource : public CsvBlockSource {
public:
    PieceSource(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}
    std::size_t Fill(std::uint8_t* to, std::size_t room) override {
        // Hands over min(room, piece, bytes left), so it returns 0 once the text is used up.
        std::size_t n = std::min({room, piece_, text_.size() - pos_});
        std::copy_n(text_.data() + pos_, n, to);
        pos_ += n;
        return n;
    }
    // Never reports a read failure, so any difference comes from how the text is cut.
    bool Failed() const override { return false; }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t pos_ = 0;
};

struct LineRead {
    std::vector<std::string> fields;
    std::size_t physicalLine;  // where the line starts
    std::size_t position;
    friend bool operator==(const LineRead&, const LineRead&) = default;
};

std::vector<LineRead> ReadWith(CsvReader& reader) {
    std::vector<LineRead> lines;
    CsvLine line;
    for (;;) {
        // Taken before the read so they describe where the line starts.
        std::size_t physical = reader.PhysicalLine();
        std::size_t position = reader.Position();
        if (!reader.ReadCsvLine(line)) break;
        lines.push_back({std::vector<std::string>(line.fields.begin(), line.fields.begin() + line.fieldCount),
                         physical, position});
    }
    return lines;
}

std::vector<LineRead> ReadInBlocks(const std::string& data, char separator, std::size_t block,
                                   std::size_t piece) {
    PieceSource source(data, piece);
    CsvReader reader(source, separator, block);
    return ReadWith(reader);
}

std::vector<LineRead> ReadWhole(const std::string& data, char separator) {
    CsvReader reader(ViewOf(data), separator);
    return ReadWith(reader);
}

}  // namespace

// Small blocks cut every line at every place: inside quoted fields, between CR and
// LF, between the two quotes of a doubled one, right after a separator. Each piece of
// the text reads as the whole text does, fields, positions and lines of the file alike.
TEST(CsvReader, LinesCutByTheEndOfABlockReadAsWhole) {
    std::string all;
    for (const LineCase& c : kLineCases)
        if (c.data.find('\0') == std::string::npos) all += c.data + "\r\n";
    all += "\"a \"\"b\"\"\r\nc\",\"x\"\"\"\r\n\"\"\"\"\r\r\n\n\"q\",\r\n";
    all += ",abc,defgh,\r\n,,ijklm,\"n\"\r\n;,opq\r\n";  // lines that start with a separator
    const auto whole = ReadWhole(all, ',');
    ASSERT_GT(whole.size(), 30u);
    // Block and piece are equal in the first read. The second read uses a 64-byte buffer that is
    // filled only piece bytes at a time.
    for (std::size_t block : {1, 2, 3, 4, 5, 7, 16, 61}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(ReadInBlocks(all, ',', block, block), whole);
        EXPECT_EQ(ReadInBlocks(all, ',', 64, block), whole) << "short reads into a larger buffer";
    }
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        for (std::size_t block : {1, 2, 3})
            EXPECT_EQ(ReadInBlocks(c.data, ',', block, block), ReadWhole(c.data, ','));
    }
}

TEST(CsvReader, LineLongerThanTheBufferMakesItGrow) {
    const std::string value(10000, 'v');
    // A 16-byte buffer must grow to hold 10000-byte values. The quoted value spans a CR LF, which
    // arrives as two CRs.
    const std::string data = "a," + value + ",\"" + value + "\r\n" + value + "\"\r\nb\r\n";
    auto lines = ReadInBlocks(data, ',', 16, 16);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"a", value, value + "\r\r" + value}));
    EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"b"}));
    EXPECT_EQ(lines[1].physicalLine, 3u);
    EXPECT_EQ(lines[1].position, data.size() - 3);
}

TEST(CsvReader, PhysicalLinesCountEveryLineEndOfTheFile) {
    // CR LF, a lone CR and a lone LF each end a line of the file, inside quotes too;
    // CR CR is one line end of the CSV but two of the file.
    const std::string data = "a\r\nb\rc\n\"d\r\ne\"\r\rf\n\n\ng";
    auto lines = ReadWhole(data, ',');
    std::vector<std::size_t> starts;
    starts.reserve(lines.size());
    for (const auto& line : lines) starts.push_back(line.physicalLine);
    EXPECT_EQ(starts, (std::vector<std::size_t>{1, 2, 3, 4, 7, 9, 10}));
}

// An input read once stops as soon as it shows itself no database's CSV file: more
// lines than the largest one has (line ends inside quoted values do not count), a NUL
// byte, a line longer than any.
TEST(CsvInputLimit, StopsWhereNoDatabasesCsvGoes) {
    {
        CsvInputLimit limit;
        std::string lines;
        // Exactly MostCsvInputLines lines are accepted; one line more gets TooManyLines.
        for (int i = 0; i < MostCsvInputLines(); ++i) lines += "a,b\r\n";
        EXPECT_EQ(limit.Take(lines), CsvInputLimit::Verdict::More);
        EXPECT_EQ(limit.Lines(), MostCsvInputLines());
        EXPECT_EQ(limit.Take("a,b\n"), CsvInputLimit::Verdict::TooManyLines);
    }
    {
        CsvInputLimit limit;
        // The quoted CR LF and quoted LF do not count. "\n\r" is one line end and "\r\n" one more,
        // giving 2.
        EXPECT_EQ(limit.Take("\"one\r\ntwo\",\"x\"\"\ny\"\n\r\r\n"), CsvInputLimit::Verdict::More);
        EXPECT_EQ(limit.Lines(), 2) << "LF CR is one line end, CR LF one more";
        // The quote opened here stays open, so its LF adds no line.
        EXPECT_EQ(limit.Take("\"open\n"), CsvInputLimit::Verdict::More);
        EXPECT_EQ(limit.Lines(), 2);
    }
    {
        CsvInputLimit limit;
        // A NUL makes the input NoCsv even after a valid line.
        EXPECT_EQ(limit.Take(std::string("a,b\r\nc\0d", 8)), CsvInputLimit::Verdict::NoCsv);
    }
    {
        CsvInputLimit limit;
        // The two halves add up to kLongestCsvLine, or one less when it is odd, with no line end
        // between. Two more bytes pass the limit.
        const std::string half(kLongestCsvLine / 2, 'x');
        EXPECT_EQ(limit.Take(half), CsvInputLimit::Verdict::More);
        EXPECT_EQ(limit.Take(half), CsvInputLimit::Verdict::More);
        EXPECT_EQ(limit.Take("xx"), CsvInputLimit::Verdict::NoCsv);
    }
}
