/*
 * Checks the byte layout of the fixed-size definition record: the defaults SetDefaultMasterRecord
 * writes at known offsets, a byte-for-byte round trip through ParseMasterRecord and
 * SerializeMasterRecord, which field-order values survive parsing, and the 19-character limit on
 * names and the password. Reading from disk goes through ReadHeader first, and the header it fills
 * tells ReadMasterRecord where the record lies, whether the record is read from a path or from
 * file bytes in memory. FieldIsVisible and ListItem are checked at their edges.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/MasterRecord.h"
#include "support/DatabaseImage.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {
// Reads a big-endian 16-bit word; the caller keeps at + 1 inside b.
std::uint16_t BE16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
}  // namespace

TEST(MasterRecord, DefaultsAsStored) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    Bytes b = SerializeMasterRecord(m);
    ASSERT_EQ(b.size(), kMasterRecordSize);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0, 0, 0, 1}));                // UniqueCounter
    EXPECT_EQ(Bytes(b.begin() + 92, b.begin() + 96), (Bytes{0, 0, 0xFD, 0xE8}));    // block A long 2
    EXPECT_EQ(Bytes(b.begin() + 184, b.begin() + 188), (Bytes{0, 0, 0xFD, 0xE8}));  // block B long 2
    EXPECT_EQ(Bytes(b.begin() + 188, b.begin() + 196), (Bytes{0xFF, 1, 0xFF, 1, 0xFF, 1, 0xFF, 1}));
    EXPECT_EQ(BE16(b, 196), 31);
    EXPECT_EQ(BE16(b, 1902), 0xFFFF);
    for (int f = 0; f < kFieldCount; ++f) {
        // Each field's entry is 56 bytes and the first starts at 222, so field 1's entry starts at
        // 278. Within an entry the type is at +0, the maximum length at +2, the column width at
        // +6, the visible flag at +8 and the NUL-ended name at +36.
        std::size_t e = 222 + 56 * static_cast<std::size_t>(f);
        EXPECT_EQ(BE16(b, e), 0);       // type
        EXPECT_EQ(BE16(b, e + 2), 40);  // maximum length
        EXPECT_EQ(BE16(b, e + 6), 58);  // column width
        EXPECT_EQ(BE16(b, e + 8), 1);   // visible
        EXPECT_EQ(BE16(b, e + 34), 0xFFFF);
        std::string name(reinterpret_cast<const char*>(&b[e + 36]));
        EXPECT_EQ(name, "Field " + std::to_string(f + 1));
        // By default the field order is the identity, with field f at position f; the two byte
        // runs after it start zeroed.
        EXPECT_EQ(b[1948 + f], f);
        EXPECT_EQ(b[1978 + f], 0);
        EXPECT_EQ(b[2008 + f], 0);
    }
}

TEST(MasterRecord, ReadAndWrittenBackByteForByte) {
    Bytes stored(kMasterRecordSize);
    // Every byte gets i * 7 + 3 cut to 8 bits, so a byte the parser dropped or moved would show up
    // in the comparison.
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // Field-order bytes are set to 29 - p, all within 0 to 29, because values outside that range
    // read back as 0 and would break the byte-for-byte match.
    for (int p = 0; p < kFieldCount; ++p) stored[1948 + p] = static_cast<std::uint8_t>(29 - p);
    stored[196] = stored[197] = 0xFF;  // a 0xFFFF word
    MasterRecord m = ParseMasterRecord(stored);
    // The word 0xFFFF reads as 65535, not as a negative number.
    EXPECT_EQ(m.wordW1, 65535);
    EXPECT_EQ(SerializeMasterRecord(m), stored);
}

TEST(MasterRecord, FieldOrderOutsideTheSlotsReadsAsZero) {
    Bytes stored(kMasterRecordSize, 0);
    // Only 0 to 29 are kept: 29 and 5 survive, while 30, 0x80, 0xFF and 200 all read as 0.
    const std::uint8_t order[] = {29, 30, 0x80, 0xFF, 5, 200};
    std::copy(std::begin(order), std::end(order), stored.begin() + 1948);
    MasterRecord m = ParseMasterRecord(stored);
    EXPECT_EQ(m.fieldOrder[0], 29);
    EXPECT_EQ(m.fieldOrder[1], 0);
    EXPECT_EQ(m.fieldOrder[2], 0);
    EXPECT_EQ(m.fieldOrder[3], 0);
    EXPECT_EQ(m.fieldOrder[4], 5);
    EXPECT_EQ(m.fieldOrder[5], 0);
}

TEST(MasterRecord, NamesAndPasswordAreCutTo19) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    m.SetFieldName(0, std::string(25, 'x'));
    // A password set through SetText is cut to 19 the same way, and any non-empty password makes
    // IsProtected true.
    SetText(m.password, std::string(30, 'p'));
    EXPECT_EQ(m.FieldName(0), std::string(19, 'x'));
    EXPECT_EQ(m.Password(), std::string(19, 'p'));
    EXPECT_TRUE(m.IsProtected());
}

TEST(MasterRecord, ReadFromFile) {
    TempDir dir;
    MasterRecord m;
    SetDefaultMasterRecord(m);
    m.fields[0].type = 1;
    m.SetFieldName(0, "Name");
    m.uniqueCounter = 99;
    // Even with no data records the image holds the definition record, so ReadHeader and
    // ReadMasterRecord both return 1.
    Bytes file = MakeDatabase(m, {});
    WriteFile(dir.File("db.pdb"), AsString(file));

    DatabaseHeader h;
    ASSERT_EQ(ReadHeader(h, dir.File("db.pdb")), 1);
    MasterRecord read;
    ASSERT_EQ(ReadMasterRecord(read, h, dir.File("db.pdb")), 1);
    EXPECT_EQ(SerializeMasterRecord(read), SerializeMasterRecord(m));
    MasterRecord fromMemory;
    // The same header drives the read from bytes in memory, which must give the same record as the
    // read from the path.
    ASSERT_EQ(ReadMasterRecord(fromMemory, h, file), 1);
    EXPECT_EQ(SerializeMasterRecord(fromMemory), SerializeMasterRecord(m));

    DatabaseHeader empty = h;
    empty.recordCount = 0;  // no records: no definition record
    EXPECT_EQ(ReadMasterRecord(read, empty, dir.File("db.pdb")), 0);
    EXPECT_EQ(ReadMasterRecord(read, h, dir.File("absent.pdb")), 0);
}

TEST(MasterRecord, CutShortByTheFileReadsZerosForTheRest) {
    TempDir dir;
    MasterRecord m;
    SetDefaultMasterRecord(m);
    Bytes file = MakeDatabase(m, {});
    DatabaseHeader h = ParseHeader(file);
    // The definition record starts right after the app info block, so keeping defStart + 4 bytes
    // leaves only its first four bytes.
    std::size_t defStart = h.appInfoOffset + kAppInfoSize;
    file.resize(defStart + 4);  // only UniqueCounter survives
    WriteFile(dir.File("cut.pdb"), AsString(file));
    MasterRecord read;
    // A cut record still reads with result 1; everything past the cut comes back as zero, not as
    // the defaults, while uniqueCounter keeps its stored 1.
    ASSERT_EQ(ReadMasterRecord(read, h, dir.File("cut.pdb")), 1);
    EXPECT_EQ(read.uniqueCounter, 1u);
    EXPECT_EQ(read.wordW1, 0);
    EXPECT_EQ(read.fields[0].maxLength, 0);
}

TEST(MasterRecord, FieldIsVisibleOnlyForTypesInUse) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    m.fields[0].type = 1;
    m.fields[1].type = 1;
    m.fields[1].visible = 0;
    m.fields[2].type = 16;
    // A field is visible only with a known type in use and its visible flag set; index 30 lies
    // outside the fields and also gives 0.
    EXPECT_EQ(FieldIsVisible(m, 0), 1);
    EXPECT_EQ(FieldIsVisible(m, 1), 0);
    EXPECT_EQ(FieldIsVisible(m, 2), 0);  // unknown type
    EXPECT_EQ(FieldIsVisible(m, 3), 0);  // not in use
    EXPECT_EQ(FieldIsVisible(m, 30), 0);
}

TEST(ListItem, ItemsThenTheEndingEmptyItem) {
    // The 13 bytes are two NUL-ended items and then the ending NUL bytes; the first empty item
    // counts as index 2, and anything past it is nullopt.
    const std::string list("Red\0Green\0\0\0\0", 13);
    ByteView v = ViewOf(list);
    EXPECT_EQ(ListItem(v, 0), "Red");
    EXPECT_EQ(ListItem(v, 1), "Green");
    EXPECT_EQ(ListItem(v, 2), "");  // the end of the list counts as an item
    EXPECT_EQ(ListItem(v, 3), std::nullopt);
    EXPECT_EQ(ListItem(ViewOf(std::string("\0\0\0", 3)), 0), "");
    EXPECT_EQ(ListItem(ViewOf(std::string("\0\0\0", 3)), 1), std::nullopt);
    EXPECT_EQ(ListItem(ViewOf("Red"), 0), std::nullopt);  // no NUL: never past the buffer
    // An item must be NUL-ended inside the view, so the unended "B" gives nullopt; in "A\0" index
    // 1 starts at the view's end and reads as the empty item.
    EXPECT_EQ(ListItem(ViewOf(std::string("A\0B", 3)), 1), std::nullopt);
    EXPECT_EQ(ListItem(ViewOf(std::string("A\0", 2)), 1), "");
}
