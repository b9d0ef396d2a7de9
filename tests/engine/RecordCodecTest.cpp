/*
 * Encodes single CSV lines with RecordEncoder against a MasterRecord built by Definition, then
 * reads fields back with FieldLength, FieldData and FieldToText to check the stored bytes and
 * shown text for each field type. The tests rely on this layout: a first byte, then for each field
 * a two-byte little-endian length followed by its data, with the prefix flag moving the first
 * field further in. Other cases cover values the encoder counts as stored otherwise, popup lookups
 * through PopupLists or the file's own lists, damaged records, CSV column order and line-break
 * normalising.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/CsvReader.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "engine/RecordEncoder.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// Sets the types of fields 0, 1, ... in the order given; all later fields keep their default type.
MasterRecord Definition(std::initializer_list<int> types) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    int f = 0;
    for (int t : types) m.fields[static_cast<std::size_t>(f++)].type = t;
    return m;
}

// A line's fields view their texts, as they view a reader's buffer; the texts stay for
// the whole run.
CsvLine Line(std::initializer_list<std::string> values) {
    // A deque keeps earlier strings in place when new ones are added, so views held by lines made
    // earlier stay valid.
    static std::deque<std::string> texts;
    CsvLine line;
    for (const auto& value : values) line.fields.emplace_back(texts.emplace_back(value));
    // fieldCount keeps the number of values given, while fields is padded to 30 empty views for
    // the fields without a value.
    line.fieldCount = static_cast<int>(line.fields.size());
    line.fields.resize(30);
    return line;
}

Bytes Encode(const MasterRecord& m, const CsvLine& line, const PopupLists& lists = {},
             const EngineOptions& options = {}) {
    RecordEncoder encoder(m, lists, options);
    Bytes out;
    // out starts empty, so the count EncodeRecord returns must equal the size of the whole record.
    std::size_t n = encoder.EncodeRecord(out, line);
    EXPECT_EQ(n, out.size());
    return out;
}

// The bytes of field f of a record (without its length).
Bytes FieldBytes(const Bytes& record, int f) {
    ByteView data = FieldData(record, f);
    return Bytes(data.begin(), data.end());
}

std::string Decode(const MasterRecord& m, const Bytes& record, int f, const PopupLists& lists = {},
                   const EngineOptions& options = {}) {
    std::string text;
    // The test fails if FieldToText reports failure; the text is returned either way.
    EXPECT_TRUE(FieldToText(ByteView(record), f, m, lists, options, text));
    return text;
}

}  // namespace

TEST(RecordCodec, TextAndIntegerRecordIs69Bytes) {
    MasterRecord m = Definition({kText, kInteger});
    Bytes record = Encode(m, Line({"Ann", "42"}));
    // The first byte is 0, then field 0 has length 4 and "Ann" with its NUL, and field 1 has
    // length 4 and 42 as four little-endian bytes; the 28 other fields each add a zero length,
    // giving 1 + 2 * 30 + 4 + 4 = 69 bytes.
    Bytes expected{0x00, 0x04, 0x00, 'A', 'n', 'n', 0x00, 0x04, 0x00, 0x2A, 0x00, 0x00, 0x00};
    expected.resize(69, 0);
    EXPECT_EQ(record, expected);
    EXPECT_EQ(Decode(m, record, 0), "Ann");
    EXPECT_EQ(Decode(m, record, 1), "42");
}

TEST(RecordCodec, StoredFormsOfEachType) {
    struct Case {
        const char* name;
        int type;
        std::string text;
        Bytes stored;  // the field's data bytes
        std::string shown;
    };
    // Short text keeps at most 9 characters plus its NUL, and computed fields are stored as short
    // text; integers take the leading signed number after spaces and clamp to 32 bits; yes/no and
    // blank store one byte, and zero-length stores none.
    const Case cases[] = {
        {"empty text has no data", kText, "", {}, ""},
        {"text keeps its NUL", kText, "ab", {'a', 'b', 0}, "ab"},
        {"CR LF in text becomes LF", kText, "a\r\nb", {'a', '\n', 'b', 0}, "a\nb"},
        {"LF CR and CR CR become one LF",
         kLongText,
         "a\n\rb\r\rc",
         {'a', '\n', 'b', '\n', 'c', 0},
         "a\nb\nc"},
        {"short text of 9 kept whole",
         kShortText,
         "123456789",
         {'1', '2', '3', '4', '5', '6', '7', '8', '9', 0},
         "123456789"},
        {"short text of 10 keeps 9",
         kShortText,
         "1234567890",
         {'1', '2', '3', '4', '5', '6', '7', '8', '9', 0},
         "123456789"},
        {"negative integer", kInteger, "-1", {0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {"integer from leading number", kInteger, "  +12abc", {12, 0, 0, 0}, "12"},
        {"integer beyond range clamps", kInteger, "99999999999", {0xFF, 0xFF, 0xFF, 0x7F}, "2147483647"},
        {"no digits give 0", kUniqueNumber, "x", {0, 0, 0, 0}, "0"},
        {"yes/no 0", kYesNo, "0", {0}, "0"},
        {"yes/no 00", kYesNo, "00", {0}, "0"},
        {"yes/no 1", kYesNo, "1", {1}, "1"},
        {"yes/no empty is unchecked", kYesNo, "", {0}, "0"},
        {"yes/no anything else checks", kYesNo, "x", {1}, "1"},
        {"blank ignores its text", kBlank, "anything", {0}, ""},
        {"zero-length", kZeroLength, "x", {}, ""},
        {"date", kDate, "12/25/1997", {0x17, 0x86, 0, 0}, "12/25/1997"},
        {"no date", kDate, "no date", {0, 0, 0, 0}, "NO DATE"},
        {"time", kTime, "2:51 PM", {0, 51, 14, 0}, "02:51 pm"},
        {"time outside a day", kTime, "25:00", {0, 0, 0, 0}, "12:00 am"},
        {"integer with tail",
         kIntegerWithTail,
         "7",
         {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "7"},
        {"computed stored as short text",
         kComputed,
         "abcdefghijk",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0},
         "abcdefghi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MasterRecord m = Definition({c.type});
        Bytes record = Encode(m, Line({c.text}));
        // FieldLength counts only data bytes, so empty text stores length 0 while "ab" stores 3
        // with its NUL.
        EXPECT_EQ(FieldLength(ByteView(record), 0), static_cast<int>(c.stored.size()));
        EXPECT_EQ(FieldBytes(record, 0), c.stored);
        EXPECT_EQ(Decode(m, record, 0), c.shown);
    }
}

// A spreadsheet's saved check boxes, and the words people type, read as they mean.
TEST(RecordCodec, CheckBoxWords) {
    // Only the listed false words and "0" store 0, in any case; any other text, such as "nope",
    // stores 1.
    const std::pair<const char*, int> cases[] = {
        {"FALSE", 0}, {"false", 0}, {"False", 0}, {"no", 0},  {"NO", 0}, {"Off", 0}, {"off", 0}, {"0", 0},
        {"TRUE", 1},  {"true", 1},  {"Yes", 1},   {"yes", 1}, {"ON", 1}, {"on", 1},  {"1", 1},   {"nope", 1},
    };
    MasterRecord m = Definition({kYesNo});
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FieldBytes(Encode(m, Line({text})), 0), (Bytes{static_cast<std::uint8_t>(stored)}));
    }
}

// Dates a database cannot tell from NO DATE and times it cannot hold as they stand are
// counted with the place of the first; an empty date is a database's own NO DATE.
TEST(RecordCodec, ValuesStoredOtherwiseAreCounted) {
    MasterRecord m = Definition({kDate, kTime});
    RecordEncoder encoder(m, PopupLists{}, EngineOptions{});
    Bytes out;
    const std::pair<std::size_t, CsvLine> lines[] = {
        {2, Line({"12/25/1997", "2:51 pm"})}, {3, Line({"", ""})},
        {4, Line({"no date", "10:75"})},      {5, Line({"12/31/1899", ""})},
        {6, Line({"01/01/1904", "7:60"})},    {7, Line({"01/02/1904", "0:00"})},
    };
    for (const auto& [place, line] : lines) {
        // The place is set before each line; for each counted kind the encoder keeps how many
        // values it met and the field and place of the first one.
        encoder.AtPlace(place);
        encoder.EncodeRecord(out, line);
    }
    const auto& otherwise = encoder.Otherwise();
    struct Expect {
        StoredOtherwise kind;
        int values;
        int field;
        std::size_t place;
    };
    // Empty times are at places 3 and 5, times 10:75 and 7:60 at places 4 and 6, and dates
    // 12/31/1899 and 01/01/1904 at places 5 and 6; the empty date, "no date" and 01/02/1904 are
    // not counted.
    const Expect expected[] = {{StoredOtherwise::EmptyTime, 2, 1, 3},
                               {StoredOtherwise::NoTimeOfDay, 2, 1, 4},
                               {StoredOtherwise::EarlyDate, 2, 0, 5}};
    for (const auto& e : expected) {
        SCOPED_TRACE(static_cast<int>(e.kind));
        EXPECT_EQ(otherwise.Of(e.kind).values, e.values);
        EXPECT_EQ(otherwise.Of(e.kind).firstField, e.field);
        EXPECT_EQ(otherwise.Of(e.kind).firstPlace, e.place);
    }
}

TEST(RecordCodec, LongTextKeptUpToTheLengthLimit) {
    MasterRecord m = Definition({kText});
    std::string longText(70000, 'x');
    Bytes record = Encode(m, Line({longText}));
    // The 16-bit length stops at 65535, which holds 65534 characters and the NUL.
    EXPECT_EQ(FieldLength(ByteView(record), 0), 65535);
    EXPECT_EQ(Decode(m, record, 0), std::string(65534, 'x'));
}

TEST(RecordCodec, PrefixFlagMovesTheFirstField) {
    MasterRecord m = Definition({kText});
    m.recordPrefixFlag = 1;
    Bytes record = Encode(m, Line({"Ann"}));
    // With the flag set the record begins with the byte 1 and "FromCSV", and field 0's length
    // moves from bytes 1 and 2 to bytes 21 and 22.
    EXPECT_EQ(std::string(record.begin(), record.begin() + 8), std::string("\x01"
                                                                           "FromCSV"));
    EXPECT_EQ(record[21], 4);  // field 0's length at bytes 21 and 22
    EXPECT_EQ(record[22], 0);
    EXPECT_EQ(FieldOffset(ByteView(record), 0), 23);
    EXPECT_EQ(Decode(m, record, 0), "Ann");
    // With no record at all, FieldOffset gives -1.
    EXPECT_EQ(FieldOffset(std::nullopt, 0), -1);
}

TEST(RecordCodec, DamagedRecordsNeverReadPastTheirEnd) {
    MasterRecord m = Definition({kText, kInteger, kText});
    struct Case {
        const char* name;
        Bytes record;
        int f;
        std::string text;
    };
    // Reads stop at the record's end: a length running past it yields the bytes that are there, a
    // missing NUL is accepted, a short integer is read as far as it goes, and a field past the end
    // or an empty record gives empty text.
    const Case cases[] = {
        {"length past the end", {0, 50, 0, 'a', 'b'}, 0, "ab"},
        {"text without its NUL", {0, 2, 0, 'a', 'b'}, 0, "ab"},
        {"integer cut short", {0, 0, 0, 2, 0, 7}, 1, "7"},
        {"field after the end", {0, 1, 0, 'a'}, 2, ""},
        {"empty record", {}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "unchanged";
        EXPECT_TRUE(FieldToText(ByteView(c.record), c.f, m, PopupLists{}, EngineOptions{}, text));
        EXPECT_EQ(text, c.text);
    }
    std::string text = "x";
    // Only a missing record makes FieldToText fail, and even then it clears the text.
    EXPECT_FALSE(FieldToText(std::nullopt, 0, m, PopupLists{}, EngineOptions{}, text));
    EXPECT_EQ(text, "");
}

TEST(RecordCodec, ComputedFieldDisplayKinds) {
    struct Case {
        int kind;
        std::string stored;
        std::string shown;
    };
    const Case cases[] = {
        {0, "abc", "abc"},          {1, "abc", "abc"},  {2, "52260", "02:31 pm"},
        {3, "34327", "12/25/1997"}, {4, "1", "Error!"}, {255, "1", "Error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        MasterRecord m = Definition({kComputed});
        // Byte 19 of typeSettings chooses the display: kinds 0 and 1 show the text as stored, 2 as
        // a time, 3 as a date, and other kinds such as 4 or 255 show "Error!".
        m.fields[0].typeSettings[19] = static_cast<char>(c.kind);
        EXPECT_EQ(Decode(m, Encode(m, Line({c.stored})), 0), c.shown);
    }
}

TEST(RecordCodec, PopupValuesThroughTheList) {
    MasterRecord m = Definition({kPopup});
    PopupLists lists;
    // Matching ignores case, the empty text finds the ending empty item at index 2, and text
    // matching no item stores 255 and shows as empty.
    lists.Set(0, Bytes{'R', 'e', 'd', 0, 'G', 'r', 'e', 'e', 'n', 0, 0, 0, 0});
    struct Case {
        std::string text;
        int index;
        std::string shown;
    };
    const Case cases[] = {
        {"red", 0, "Red"},
        {"GREEN", 1, "Green"},
        {"", 2, ""},
        {"Blue", 255, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Bytes record = Encode(m, Line({c.text}), lists);
        EXPECT_EQ(FieldBytes(record, 0), Bytes{static_cast<std::uint8_t>(c.index)});
        EXPECT_EQ(Decode(m, record, 0, lists), c.shown);
    }
    // An index past the end of the list shows the empty text.
    Bytes pastEnd{0, 1, 0, 7};
    // The first byte, field 0's length 1 and its index 7 take 4 bytes, and 29 zero lengths add 58
    // more, giving 62.
    pastEnd.resize(61 + 1, 0);
    EXPECT_EQ(Decode(m, pastEnd, 0, lists), "");
}

TEST(RecordCodec, PopupTextReadFromTheDatabaseFile) {
    TempDir dir;
    MasterRecord m = Definition({kText, kPopup});
    PopupLists none;
    Bytes record = Encode(m, Line({"x", "y"}), none);
    // Overwriting field 1's data byte with 1 points the record at the second item of field 1's
    // list.
    record[static_cast<std::size_t>(FieldOffset(ByteView(record), 1))] = 1;  // popup index 1
    Bytes list{'A', 0, 'B', 0, 0, 0, 0};
    // The lists are indexed by field, so field 0 gets an empty list and field 1 gets the items "A"
    // and "B".
    WriteFile(dir.File("db.pdb"), AsString(MakeDatabase(m, {record}, {Bytes{0, 0, 0}, list})));

    FakeEngineUi ui;
    Engine engine(ui, ui);
    ASSERT_EQ(ReadHeader(engine.header, dir.File("db.pdb")), 1);
    ASSERT_EQ(ReadMasterRecord(engine.master, engine.header, dir.File("db.pdb")), 1);
    std::string text;
    // This form takes the path and the engine, whose header and master were read above, and looks
    // up field 1's list in the file itself.
    EXPECT_TRUE(FieldToText(dir.File("db.pdb"), ByteView(record), 1, engine, text));
    EXPECT_EQ(text, "B");
}

TEST(RecordCodec, LookupListIndexWalksAtMost30Items) {
    Bytes full;
    for (int i = 0; i < 30; ++i) {
        std::string item = "i" + std::to_string(i);
        full.insert(full.end(), item.begin(), item.end());
        full.push_back(0);
    }
    full.insert(full.end(), 3, 0);
    // Matching ignores case, so "I29" finds item 29.
    EXPECT_EQ(LookupListIndex(ByteView(full), "I29"), 29);
    EXPECT_EQ(LookupListIndex(ByteView(full), ""), -1);  // the end of a full list is not reached
    EXPECT_EQ(LookupListIndex(std::nullopt, ""), -1);
    // A list holding only its ending bytes finds the empty text at index 0.
    EXPECT_EQ(LookupListIndex(ByteView(Bytes{0, 0, 0}), ""), 0);
}

TEST(RecordCodec, CsvColumnsFollowTheDisplayOrder) {
    MasterRecord m = Definition({kText, kText, kText, kText, kText});
    const std::int8_t order[] = {4, 0, 1, 2, 3};
    // fieldOrder maps display positions to fields: position 0 shows field 4, so field 4 is column
    // 0, field 0 is column 1 and field 3 is column 4.
    std::copy(std::begin(order), std::end(order), m.fieldOrder.begin());
    for (int p = 5; p < 30; ++p) m.fieldOrder[static_cast<std::size_t>(p)] = static_cast<std::int8_t>(p);
    EXPECT_EQ(CsvColumnOfField(m, 4), 0);
    EXPECT_EQ(CsvColumnOfField(m, 0), 1);
    EXPECT_EQ(CsvColumnOfField(m, 3), 4);

    MasterRecord n;
    SetDefaultMasterRecord(n);
    n.fields[2].type = kText;
    n.fieldOrder[0] = 7;  // field 7 is not in use
    n.fieldOrder[1] = 2;
    n.fieldOrder[7] = 0;
    // A position that holds a field not in use takes no column, so field 2 at position 1 is column
    // 0.
    EXPECT_EQ(CsvColumnOfField(n, 2), 0);

    MasterRecord missing;
    SetDefaultMasterRecord(missing);
    missing.fieldOrder.fill(0);
    EXPECT_EQ(CsvColumnOfField(missing, 5), 0);  // not in the order at all
}

TEST(RecordCodec, NormalizeLineBreaks) {
    // Each CR LF, LF CR, CR CR or LF LF pair becomes one LF, and so does a lone CR.
    EXPECT_EQ(NormalizeLineBreaks("a\r\nb\n\rc\r\rd\n\ne\rf\ng"), "a\nb\nc\nd\ne\nf\ng");
    // Pairs are taken from left to right, so CR LF CR LF is two pairs and leaves two LFs.
    EXPECT_EQ(NormalizeLineBreaks("a\r\n\r\nb"), "a\n\nb");
    EXPECT_EQ(NormalizeLineBreaks(""), "");
}
