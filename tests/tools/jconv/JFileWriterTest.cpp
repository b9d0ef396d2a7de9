// Building JFile databases: what the writer puts where, what comes back when the file
// is read again, and the limits it refuses.
#include <gtest/gtest.h>

#include "engine/Bytes.h"
#include "tools/jconv/JFileReader.h"
#include "tools/jconv/JFileWriter.h"

using namespace jconv;

namespace {

// A fixed time, so the header's creation field at offset 36 can be checked.
constexpr std::uint32_t kSomeTime = 0xB5E50000u;

// A field with only a name and a type code; its other members keep their defaults.
JFileField Field(std::string name, std::uint16_t code = type::kString) {
    JFileField f;
    f.name = std::move(name);
    f.type = code;
    return f;
}

// A three-field, three-row database that each test changes for its case. The field initialisers
// run name, type, width, extra, extra2, popup items and default value. The 2.x form adds a
// password. The 4.x form adds a protected flag, a 0x43 field with extra 12 and extra2 2, a default
// value, flags and one other group, and gives each row a fourth value to match the added field.
JFileDatabase Sample(JFileVersion version) {
    JFileDatabase db;
    db.version = version;
    db.title = "Sample";
    db.fields = {{"Name", type::kString, 70, 0, 0, {}, ""},
                 {"Colour", type::kPopup, 45, 0, 0, {"Red", "", "Blue"}, ""},
                 {"Born", type::kDate, 60, 0, 0, {}, ""}};
    db.dataWidth = 95;
    db.sortFields = {3, -1, 0};
    db.findField = 1;
    db.findString = "Sm";
    db.firstColumn = 2;
    // The second row is all empty and the third holds a newline; both must survive writing and
    // reading.
    db.rows = {{"Anna", "Red", "1999-05-01"}, {"", "", ""}, {"Line\none", "Blue", "x"}};
    if (version == JFileVersion::V2) {
        db.password = "pw";
        db.lockPassword = 1;
    } else {
        db.fields[0].type = type::kString | type::kProtected;
        db.fields.push_back({"Next", 0x43, 30, 12, 2, {}, ""});
        db.fields[2].defaultValue = "today";
        db.flags = 0x0021;
        db.otherGroups = {{"calv1", 'd', {"5"}}};
        for (auto& row : db.rows) row.push_back("1");
    }
    return db;
}

// Writes with the fixed time and reads the bytes again, requiring no error and no warnings. On
// failure it returns an empty database so the test goes on.
JFileDatabase WriteAndRead(const JFileDatabase& db, JFileVersion version) {
    WriteResult written = WriteJFile(db, version, kSomeTime);
    EXPECT_TRUE(written.error.empty()) << written.error;
    ReadResult read = ReadJFile(written.bytes);
    EXPECT_TRUE(read.database) << read.error;
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    return read.database.value_or(JFileDatabase{});
}

// The file's numbers are big-endian, so these read the high byte first.
std::uint16_t Be16(const vel::Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
std::uint32_t Be32(const vel::Bytes& b, std::size_t at) {
    return std::uint32_t{Be16(b, at)} << 16 | Be16(b, at + 2);
}
// Returns n raw bytes from at, NULs included, for comparing fixed-width text slots.
std::string Chars(const vel::Bytes& b, std::size_t at, std::size_t n) {
    const std::uint8_t* first = b.data() + at;
    return std::string(first, first + n);
}

}  // namespace

// Everything written comes back except the blank popup item, and the marker is the 2.x one.
TEST(JFileWriter, EveryValueOfA2xDatabaseComesBack) {
    const JFileDatabase db = Sample(JFileVersion::V2);
    const JFileDatabase back = WriteAndRead(db, JFileVersion::V2);
    JFileDatabase expected = db;
    expected.fields[1].popup[1] = "\x07";  // a blank item is stored as 0x07
    EXPECT_EQ(back.fields, expected.fields);
    EXPECT_EQ(back.rows, db.rows);
    EXPECT_EQ(back.title, "Sample");
    EXPECT_EQ(back.dataWidth, 95);
    EXPECT_EQ(back.sortFields, db.sortFields);
    EXPECT_EQ(back.findField, 1);
    EXPECT_EQ(back.findString, "Sm");
    EXPECT_EQ(back.firstColumn, 2);
    EXPECT_EQ(back.password, "pw");
    EXPECT_EQ(back.lockPassword, 1);
    EXPECT_EQ(back.marker, kMarkerV2);
}

// The 4.x form also brings back the flags, the other group and the 4.x marker.
TEST(JFileWriter, EveryValueOfA4xDatabaseComesBack) {
    const JFileDatabase db = Sample(JFileVersion::V4);
    const JFileDatabase back = WriteAndRead(db, JFileVersion::V4);
    JFileDatabase expected = db;
    expected.fields[1].popup[1] = "\x07";
    EXPECT_EQ(back.version, JFileVersion::V4);
    EXPECT_EQ(back.fields, expected.fields);
    EXPECT_EQ(back.rows, db.rows);
    EXPECT_EQ(back.flags, 0x0021);
    EXPECT_EQ(back.otherGroups, db.otherGroups);
    EXPECT_EQ(back.marker, kMarkerV4);
}

TEST(JFileWriter, PutsTheContainerAndBlockWhereReadersLook) {
    JFileDatabase db;
    db.title = "A title that is longer than thirty characters";
    db.fields = {Field("Only")};
    db.rows = {{"a"}, {"bc"}};
    const vel::Bytes b = WriteJFile(db, JFileVersion::V2, kSomeTime).bytes;
    // 78 header bytes, two 8-byte record entries and 2 more bytes put the block at 96.
    const std::size_t appInfo = 78 + 2 * 8 + 2;
    // The 32-byte name slot keeps the first 30 bytes of the title and fills the rest with NULs.
    EXPECT_EQ(Chars(b, 0, 32), std::string("A title that is longer than th") + std::string(2, '\0'));
    EXPECT_EQ(Be16(b, 32), 0x0008);     // backup
    // For 2.x the version word is 0.
    EXPECT_EQ(Be16(b, 34), 0);          // version
    EXPECT_EQ(Be32(b, 36), kSomeTime);  // created
    EXPECT_EQ(Be32(b, 52), appInfo);    // application information
    EXPECT_EQ(Chars(b, 60, 8), "JbDbJBas");
    EXPECT_EQ(Be32(b, 68), 3u);             // unique-ID seed past the records' IDs
    EXPECT_EQ(Be16(b, 76), 2);              // records
    EXPECT_EQ(Be32(b, 78), appInfo + 568);  // record 1 after the block and its empty chunk
    EXPECT_EQ(Be32(b, 82), 1u);             // attributes 0, unique ID 1
    EXPECT_EQ(Be32(b, 86), appInfo + 570);  // record 2
    EXPECT_EQ(Be32(b, 90), 2u);
    EXPECT_EQ(Be16(b, appInfo + 420 + 2), 1);                     // unused type slots are strings
    EXPECT_EQ(Be16(b, appInfo + 460), 1);                         // field count
    EXPECT_EQ(Be16(b, appInfo + 462), 452);                       // marker
    EXPECT_EQ(Be16(b, appInfo + 466), 80);                        // unused width
    EXPECT_EQ(Chars(b, appInfo + 564, 4), std::string(4, '\0'));  // no popup lists
    // The 2.x block takes 564 bytes and its empty popup chunk 4 more, so records start at 96 +
    // 568. Each 2.x record is its texts, each ended by a NUL, with no lengths before them, and the
    // file ends right after "bc".
    EXPECT_EQ(Chars(b, appInfo + 568, 5), std::string("a\0bc\0", 5));
    EXPECT_EQ(b.size(), appInfo + 568 + 5);

    const vel::Bytes v4 = WriteJFile(db, JFileVersion::V5, kSomeTime).bytes;  // 5.x upgrades a 4.x database
    EXPECT_EQ(Chars(v4, 60, 8), "JfDbJFil");
    // In the 4.x block the marker follows 50 names of 21 bytes, 50 type words and the count word:
    // 1050 + 100 + 2 = 1152.
    EXPECT_EQ(Be16(v4, appInfo + 1152), 576);
    EXPECT_EQ(Chars(v4, appInfo + 1702 + 4, 6), std::string("\0\2a\0\0\3", 6));  // lengths, then texts
}

TEST(JFileWriter, A2xBlockReadWithTheOtherMarkerKeepsIt) {
    JFileDatabase db = Sample(JFileVersion::V2);
    // A 2.x database that carries the 4.x marker keeps it when written as 2.x.
    db.marker = kMarkerV4;
    EXPECT_EQ(WriteAndRead(db, JFileVersion::V2).marker, kMarkerV4);
    db.version = JFileVersion::V4;  // a 4.x block's marker says nothing about 2.x
    EXPECT_EQ(WriteAndRead(db, JFileVersion::V2).marker, kMarkerV2);
}

TEST(JFileWriter, RefusesWhatTheVersionCannotHold) {
    struct Case {
        const char* what;
        JFileVersion version;
        void (*change)(JFileDatabase&);
        const char* error;
    } cases[] = {
        {"no fields", JFileVersion::V2, [](JFileDatabase& d) { d.fields.clear(); }, "no fields"},
        {"21 fields", JFileVersion::V2, [](JFileDatabase& d) { d.fields.resize(21); },
         "21 fields; a JFile 2 database holds at most 20"},
        {"51 fields", JFileVersion::V4, [](JFileDatabase& d) { d.fields.resize(51); },
         "51 fields; a JFile 4 database holds at most 50"},
        {"a value of 501 characters", JFileVersion::V2,
         [](JFileDatabase& d) { d.rows[2][1] = std::string(501, 'x'); },
         "record 3, field 2 (\"Colour\"): the value has 501 characters"},
        {"a record of 4001 characters", JFileVersion::V4,
         [](JFileDatabase& d) {
             // 2000 + 2001 = 4001 characters in one record, one over the 4.x limit; the 4.x sample
             // has four fields, so the row gets four values.
             d.rows[0] = {std::string(2000, 'x'), std::string(2001, 'y'), "", ""};
         },
         "record 1: its values have 4001 characters"},
        {"a 4.x type", JFileVersion::V2, [](JFileDatabase& d) { d.fields[2].type = 0x41; },
         "field 3 (\"Born\") is of type autodate"},
        {"a protected field", JFileVersion::V2,
         [](JFileDatabase& d) { d.fields[0].type |= type::kProtected; }, "string+protected"},
        {"popup lists of 4001 bytes", JFileVersion::V2,
         [](JFileDatabase& d) { d.fields[1].popup = std::vector<std::string>(400, std::string(9, 'p')); },
         "the popup lists take 4007 bytes"},
        {"a password of 11 characters", JFileVersion::V2,
         [](JFileDatabase& d) { d.password = "elevenchars"; }, "the password has 11 characters"},
        {"65536 records", JFileVersion::V2,
         [](JFileDatabase& d) {
             // The header's record count is a 16-bit word, so 65536 records cannot be counted;
             // each added row has three empty values.
             d.rows.resize(65536, {"", "", ""});
         },
         "65536 records"},
        {"a popup item like a list's opening", JFileVersion::V2,
         [](JFileDatabase& d) {
             d.fields[1].popup = {"Red", "popupa", "Blue"};
         },
         "field 2 (\"Colour\"), popup item \"popupa\" would read as the opening of another list"},
        {"a popup item holding a NUL", JFileVersion::V4,
         [](JFileDatabase& d) {
             // The string is built with its length, 5, so the NUL stays in it; the message shows
             // that byte as '?'.
             d.fields[1].popup = {"Red", std::string("Bl\0ue", 5)};
         },
         "field 2 (\"Colour\"), popup item \"Bl?ue\" holds a NUL byte"},
        {"a default like a list's opening", JFileVersion::V4,
         [](JFileDatabase& d) { d.fields[0].defaultValue = "deflta"; },
         "field 1 (\"Name\"), default value \"deflta\" would read as the opening"},
        {"a group item like a list's opening", JFileVersion::V4,
         [](JFileDatabase& d) { d.otherGroups[0].items = {"soortZ"}; }, "the group calv1d, item \"soortZ\""},
    };
    // Each case starts from the sample of its version, changes one thing past a limit of the
    // target, and must give no bytes and an error holding the fragment. In the popup case, 400
    // items of 9 characters with a NUL each take 4000 bytes, and the message counts 4007 for the
    // lists in all.
    for (const auto& c : cases) {
        JFileDatabase db = Sample(JFileVersion::V2);
        // V4 cases start from the 4.x sample, whose rows have four values and whose first group
        // the last case changes.
        if (c.version == JFileVersion::V4) db = Sample(JFileVersion::V4);
        c.change(db);
        WriteResult written = WriteJFile(db, c.version, kSomeTime);
        EXPECT_TRUE(written.bytes.empty()) << c.what;
        EXPECT_NE(written.error.find(c.error), std::string::npos) << c.what << ": " << written.error;
    }
    // At the limits themselves, everything is written.
    JFileDatabase full = Sample(JFileVersion::V2);
    // At exactly the limits: 20 fields (17 of them default-constructed by resize), a value of 500
    // characters and a 10-character password.
    full.fields.resize(20);
    full.rows[0][0] = std::string(500, 'x');
    full.password = "tenchars10";
    EXPECT_TRUE(WriteJFile(full, JFileVersion::V2, kSomeTime).error.empty());
}

// Writing the 2.x sample as 4.x gives a warning about its password first.
TEST(JFileWriter, WarnsAboutWhatTheTargetLeavesOut) {
    JFileDatabase db = Sample(JFileVersion::V2);
    WriteResult v4 = WriteJFile(db, JFileVersion::V4, kSomeTime);
    ASSERT_FALSE(v4.warnings.empty());
    EXPECT_NE(v4.warnings[0].find("no password"), std::string::npos);

    // The 4.x sample is made writable as 2.x: the 0x43 field is dropped, the protected flag
    // cleared, and a checkbox field added last with "0" in every row. That leaves two warnings,
    // one for the checkbox placed last and one for the other group, which reads back as no groups.
    JFileDatabase later = Sample(JFileVersion::V4);
    later.fields.pop_back();  // without the 4.x-only auto-increment field
    later.fields[0].type = type::kString;
    later.fields.push_back(Field("Done", type::kBoolean));
    for (auto& row : later.rows) row.back() = "0";
    WriteResult v2 = WriteJFile(later, JFileVersion::V2, kSomeTime);
    ASSERT_TRUE(v2.error.empty()) << v2.error;
    ASSERT_EQ(v2.warnings.size(), 2u);
    EXPECT_NE(v2.warnings[0].find("last field is a checkbox"), std::string::npos);
    EXPECT_NE(v2.warnings[1].find("keep only popup lists"), std::string::npos);
    EXPECT_TRUE(ReadJFile(v2.bytes).database->otherGroups.empty());
}
