// A JFile database as CSV text and back: the export's dialect, the limits refused with
// their line and column, and the fields' settings taken from an information file.
#include <gtest/gtest.h>

#include "tools/jconv/CsvConversion.h"

using namespace jconv;

namespace {

// Only the names are set; every other field setting keeps its default. The names are taken by
// value so each can be moved into its field.
JFileDatabase Database(std::vector<std::string> names, std::vector<Row> rows) {
    JFileDatabase db;
    for (auto& n : names) {
        JFileField f;
        f.name = std::move(n);
        db.fields.push_back(std::move(f));
    }
    db.rows = std::move(rows);
    return db;
}

// Puts the arguments in the order the tests vary them most (target, then layout, then dialect) and
// hands them on to DatabaseFromCsv in its own order. With no arguments given it reads with the
// default dialect, no layout, for a JFile 2 target.
CsvBuild Build(std::string_view csv, JFileVersion target = JFileVersion::V2,
               const JFileDatabase* layout = nullptr, CsvDialect dialect = {}) {
    return DatabaseFromCsv(vel::ViewOf(csv), dialect, layout, target);
}

}  // namespace

// Each case is checked against the whole CSV text. Lines end in CR LF. A value holding a quote,
// the separator or a line break is quoted, with its quotes doubled. A line break inside a value is
// written as CR LF.
TEST(CsvConversion, WritesTheExportsDialect) {
    struct Case {
        const char* what;
        JFileDatabase db;
        CsvDialect dialect;
        std::string csv;
    } cases[] = {
        {"plain values", Database({"A", "B"}, {{"1", "x y"}}), {}, "A,B\r\n1,x y\r\n"},
        {"quotes, separators, line breaks",
         Database({"A", "B"}, {{"say \"hi\"", "a,b"}, {"one\ntwo", ""}}),
         {},
         "A,B\r\n\"say \"\"hi\"\"\",\"a,b\"\r\n\"one\r\ntwo\",\r\n"},
        {"another separator", Database({"A", "B"}, {{"a,b", "c;d"}}), {';', false}, "A;B\r\na,b;\"c;d\"\r\n"},
        // One field with a blank value would be a blank line, which the front-end drops.
        {"a blank single value",
         Database({"Only"}, {{""}, {" "}, {"x"}}),
         {},
         "Only\r\n\"\"\r\n\" \"\r\nx\r\n"},
        {"no records", Database({"A"}, {}), {}, "A\r\n"},
        {"UTF-8", Database({"Caf\xE9"}, {{"\x80 5"}}), {',', true}, "Caf\xC3\xA9\r\n\xE2\x82\xAC 5\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(DatabaseToCsv(c.db, c.dialect), c.csv) << c.what;
}

// Each pass reads the text with the same dialect that wrote it. The all-empty record must survive
// as a record, not vanish as a blank line.
TEST(CsvConversion, ReadsNamesAndValuesBackAsTheyWereWritten) {
    const JFileDatabase db =
        Database({"A", "B", "C"}, {{"say \"hi\"", "one\ntwo", ""}, {"", "", ""}, {"\x80", "a\n\nb", "x"}});
    for (CsvDialect dialect : {CsvDialect{}, CsvDialect{';', false}, CsvDialect{',', true}}) {
        CsvBuild back = Build(DatabaseToCsv(db, dialect), JFileVersion::V2, nullptr, dialect);
        ASSERT_TRUE(back.database) << back.error;
        EXPECT_EQ(back.database->rows, db.rows);
        EXPECT_EQ(back.database->fields, db.fields);
    }
}

// Blank lines are skipped. A lone LF also ends a line. An empty name becomes "Field" plus its
// place, and a long name is cut to 20 characters. Short records are padded with empty values. The
// trailing empty values of "b,c,d,," are dropped instead of refused. Only the number of warnings
// is checked, not their texts.
TEST(CsvConversion, TakesLooseLinesAsTheyCome) {
    CsvBuild build = Build("\r\nName,,Very long field name beyond twenty\r\na\r\n\r\nb,c,d,,\nlast,\"\"\n");
    ASSERT_TRUE(build.database) << build.error;
    const JFileDatabase& db = *build.database;
    ASSERT_EQ(db.fields.size(), 3u);
    EXPECT_EQ(db.fields[1].name, "Field 2");
    EXPECT_EQ(db.fields[2].name, "Very long field name");
    EXPECT_EQ(db.rows, (std::vector<Row>{{"a", "", ""}, {"b", "c", "d"}, {"last", "", ""}}));
    EXPECT_EQ(build.warnings.size(), 2u);
    // A UTF-8 file is known by its mark, whatever was chosen.
    CsvBuild marked = Build("\xEF\xBB\xBFN\xC3\xA9\r\n\xE2\x82\xAC\r\n");
    ASSERT_TRUE(marked.database) << marked.error;
    EXPECT_EQ(marked.database->fields[0].name, "N\xE9");
    EXPECT_EQ(marked.database->rows[0][0], "\x80");
}

TEST(CsvConversion, RefusesWhatTheTargetCannotHoldWithItsPlace) {
    const std::string names20 = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
    struct Case {
        const char* what;
        std::string csv;
        JFileVersion target;
        const char* error;
    } cases[] = {
        {"nothing at all", "\r\n\r\n", JFileVersion::V2, "no line of field names"},
        {"21 fields", names20 + ",21\r\n", JFileVersion::V2,
         "line 1 names 21 fields; a JFile 2 database holds at most 20 (--format 4 takes 50)"},
        {"51 fields", names20 + "," + names20 + "," + names20 + "\r\n", JFileVersion::V4,
         "line 1 names 60 fields; a JFile 4 database holds at most 50"},
        {"a value of 501 characters after a value of two lines",
         "A,Notes\r\nx,\"one\r\ntwo\"\r\ny," + std::string(501, 'n'), JFileVersion::V2,
         "line 4, column 2 (\"Notes\"): the value has 501 characters; a JFile 2 value holds at most 500"},
        {"a record of 4001 characters", "A,B\r\n" + std::string(4000, 'a') + ",b\r\n", JFileVersion::V4,
         "line 2: the values have 4001 characters together; a JFile 4 record holds at most 4000"},
        {"more values than fields", "A,B\r\n1,2\r\n1,2,3\r\n", JFileVersion::V2,
         "line 3 has 3 values; the first line names 2 fields"},
    };
    for (const auto& c : cases) {
        CsvBuild build = Build(c.csv, c.target);
        EXPECT_FALSE(build.database) << c.what;
        EXPECT_NE(build.error.find(c.error), std::string::npos) << c.what << ": " << build.error;
    }
    // The limits themselves pass.
    EXPECT_TRUE(Build(names20 + "\r\n").database);
    // A 500-character value for a JFile 2 target, exactly at the limit, is accepted.
    EXPECT_TRUE(Build("A\r\n" + std::string(500, 'v')).database);
}

TEST(CsvConversion, RefusesUtf8TheCodePageCannotHold) {
    CsvDialect utf8{',', true};
    // Here the column counts characters within the line, not fields: "x", the space, then the
    // snowman as the third.
    CsvBuild snowman = Build("A\r\nok\r\nx \xE2\x98\x83\r\n", JFileVersion::V2, nullptr, utf8);
    EXPECT_FALSE(snowman.database);
    EXPECT_EQ(snowman.error, "line 3, column 3: the character U+2603 has no Windows-1252 form");
    // These are single bytes that do not form valid UTF-8, so the UTF-8 dialect refuses them at
    // their first byte.
    CsvBuild broken = Build("A\r\n\xE9t\xE9\r\n", JFileVersion::V2, nullptr, utf8);
    EXPECT_FALSE(broken.database);
    EXPECT_NE(broken.error.find("line 2, column 1: the text is not UTF-8"), std::string::npos)
        << broken.error;
}

// The layout is matched by place, not by name. Field 2 takes Colour's settings although the CSV
// calls it Color, and a warning names both. The layout's title is set but never checked.
TEST(CsvConversion, FieldsTakeTheLayoutsSettingsByPlace) {
    JFileDatabase layout = Database({"Name", "Colour"}, {});
    layout.version = JFileVersion::V4;
    layout.fields[1].type = type::kPopup;
    layout.fields[1].width = 33;
    layout.fields[1].popup = {"Red", "Blue"};
    layout.fields[1].defaultValue = "Red";
    layout.dataWidth = 120;
    layout.password = "pw";
    layout.title = "From the file";

    // The target is the layout's own version, V4.
    CsvBuild build = Build("Name,Color,Born\r\nAnn,Blue,1990\r\n", JFileVersion::V4, &layout);
    ASSERT_TRUE(build.database) << build.error;
    const JFileDatabase& db = *build.database;
    ASSERT_EQ(db.fields.size(), 3u);
    EXPECT_EQ(db.fields[1].name, "Color");  // the CSV's name, the layout's settings
    EXPECT_EQ(db.fields[1].type, type::kPopup);
    EXPECT_EQ(db.fields[1].width, 33);
    EXPECT_EQ(db.fields[1].popup, layout.fields[1].popup);
    EXPECT_EQ(db.fields[1].defaultValue, "Red");
    EXPECT_EQ(db.fields[2].type, type::kString);  // beyond the layout: a string
    EXPECT_EQ(db.dataWidth, 120);
    EXPECT_EQ(db.password, "pw");
    ASSERT_EQ(build.warnings.size(), 1u);
    EXPECT_NE(build.warnings[0].find("\"Color\" in the CSV file and \"Colour\" in the information file"),
              std::string::npos);

    // Layout fields beyond the CSV's are dropped, with a warning that gives both counts.
    CsvBuild fewer = Build("Name\r\nAnn\r\n", JFileVersion::V4, &layout);
    ASSERT_TRUE(fewer.database);
    EXPECT_EQ(fewer.database->fields.size(), 1u);
    EXPECT_NE(fewer.warnings.at(0).find("describes 2 fields and the CSV file has 1"), std::string::npos);
}
