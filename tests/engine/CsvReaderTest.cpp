#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CsvReader.h"

using namespace vel;
using namespace std::string_literals;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Every line the reader gives, each cut to the fields it ended; checks the padding too.
Lines ReadAll(const std::string& data, char separator) {
    CsvReader reader(ViewOf(data), separator);
    CsvLine line;
    Lines lines;
    while (reader.ReadCsvLine(line)) {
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
    for (int k = 0; k < 40; ++k) fields.push_back(std::to_string(k));
    return fields;
}

struct LineCase {
    const char* name;
    std::string data;  // written with the comma as separator
    Lines lines;
};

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
    const Case cases[] = {
        {"no data", "", 0, 0},
        {"names only", "name,age\r\n", 0, 1},
        {"two records", "name,age\r\nann,3\r\nbob,4\r\n", 2, 3},
        {"last line without line end", "name,age\r\nann,3\r\nbob,4", 2, 3},
        {"empty line counts", "name,age\r\n\r\n", 1, 2},
        {"quoted line break stays in its record", "name\r\n\"a\r\nb\"\r\n", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvReader reader(ViewOf(c.data), ',');
        EXPECT_EQ(GetNumberOfRecords(reader, true), c.withNames);
        EXPECT_EQ(GetNumberOfRecords(reader, false), c.withoutNames);  // seeks back to the start itself
    }
}
