// Reading JFile databases of every version: hand-built files to their CSV text and
// settings, lenient reading where the formats are uncertain, and broken files.
#include <gtest/gtest.h>

#include "tools/jconv/CsvConversion.h"
#include "tools/jconv/HandBuiltDatabases.h"
#include "tools/jconv/JFileReader.h"

using namespace jconv;

namespace {

// Reads bytes that must form a database with no record errors. On failure it returns an empty
// database, so the test goes on and reports its other checks instead of reading an empty optional.
JFileDatabase MustRead(const vel::Bytes& bytes) {
    ReadResult read = ReadJFile(bytes);
    EXPECT_TRUE(read.database) << read.error;
    EXPECT_TRUE(read.recordErrors.empty());
    return read.database.value_or(JFileDatabase{});
}

// True when any text contains part, so tests check warnings by a fragment rather than by their
// full wording or order.
bool Mentions(const std::vector<std::string>& texts, std::string_view part) {
    for (const auto& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(JFileReader, HandBuilt2xGivesItsCsvAndSettings) {
    ReadResult read = ReadJFile(HandBuilt2x());
    ASSERT_TRUE(read.database) << read.error;
    // The streamed message is built only when the check fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    const JFileDatabase& db = *read.database;
    EXPECT_EQ(DatabaseToCsv(db, {}), kHandBuilt2xCsv);

    EXPECT_EQ(db.version, JFileVersion::V2);
    EXPECT_EQ(db.title, "Fruit");
    EXPECT_EQ(db.marker, 452);
    ASSERT_EQ(db.fields.size(), 3u);
    EXPECT_EQ(db.fields[1].type, 0x40);
    EXPECT_EQ(db.fields[2].type, 0x04);
    EXPECT_EQ(db.fields[0].width, 100);
    // A blank popup item is stored as the byte 0x07 and read back as that byte, not as an empty
    // text.
    EXPECT_EQ(db.fields[1].popup, (std::vector<std::string>{"Red", "\x07", "Blue"}));
    EXPECT_EQ(db.dataWidth, 90);
    EXPECT_EQ(db.sortFields, (std::array<std::int16_t, 3>{-2, 3, 0}));
    EXPECT_EQ(db.findField, 1);
    EXPECT_EQ(db.filterField, 2);
    EXPECT_EQ(db.findString, "Smi");
    EXPECT_EQ(db.filterString, "Red");
    EXPECT_EQ(db.lockPassword, 1);
    EXPECT_EQ(db.password, "secret");
    EXPECT_TRUE(db.otherGroups.empty());
}

TEST(JFileReader, HandBuilt4xGivesItsCsvAndSettings) {
    const JFileDatabase db = MustRead(HandBuilt4x());
    EXPECT_EQ(DatabaseToCsv(db, {}), kHandBuilt4xCsv);

    EXPECT_EQ(db.version, JFileVersion::V4);
    ASSERT_EQ(db.fields.size(), 3u);
    // The 0x4000 bit on a string field is kept as read; the program test names this field's type
    // string+hidden.
    EXPECT_EQ(db.fields[0].type, 0x4001);
    EXPECT_EQ(db.fields[0].width, -40);
    EXPECT_EQ(db.fields[1].type, 0x43);
    EXPECT_EQ(db.fields[1].extra, 9u);
    EXPECT_EQ(db.fields[1].extra2, 1u);
    EXPECT_EQ(db.fields[2].defaultValue, "0");
    EXPECT_EQ(db.flags, 0x0021);
    EXPECT_EQ(db.firstColumn, 1);
    EXPECT_EQ(db.dataWidth, 110);
}

// A 5.x file keeps database flags in the header's version word. 0x0801 and 0x0803 differ only in
// the bit 0x0002, and with that bit set the reader refuses the file as encrypted.
TEST(JFileReader, JFile5ReadsAsItsLayoutUnlessEncrypted) {
    const JFileDatabase db = MustRead(HandBuilt4x("JfD5", "JFi5", 0x0801));
    EXPECT_EQ(db.version, JFileVersion::V5);
    EXPECT_EQ(db.databaseFlags, 0x0801);
    EXPECT_EQ(DatabaseToCsv(db, {}), kHandBuilt4xCsv);

    ReadResult encrypted = ReadJFile(HandBuilt4x("JfD5", "JFi5", 0x0803));
    EXPECT_FALSE(encrypted.database);
    EXPECT_NE(encrypted.error.find("encrypted"), std::string::npos) << encrypted.error;
    // The flag means nothing to 4.x, whose header version word holds no flags.
    EXPECT_TRUE(ReadJFile(HandBuilt4x("JfDb", "JFil", 0x0002)).database);
}

TEST(JFileReader, Both2xMarkersAreTakenAndOthersWithAWarning) {
    // Both known markers read without a warning and are kept as read. Any other marker is still
    // read, with a warning that names it, and the rows give the usual CSV.
    for (std::uint16_t marker : {452, 576}) {
        ReadResult read = ReadJFile(HandBuilt2x(marker));
        ASSERT_TRUE(read.database);
        EXPECT_TRUE(read.warnings.empty()) << marker;
        EXPECT_EQ(read.database->marker, marker);
    }
    ReadResult odd = ReadJFile(HandBuilt2x(999));
    ASSERT_TRUE(odd.database);
    EXPECT_TRUE(Mentions(odd.warnings, "marker 999"));
    EXPECT_EQ(DatabaseToCsv(*odd.database, {}), kHandBuilt2xCsv);
}

TEST(JFileReader, UnknownTypesAndLooseCountsAreReadAsTheyStand) {
    vel::Bytes bytes = HandBuilt2x();
    // block is where the 2.x block begins in HandBuilt2x's bytes. Type words are big-endian from
    // offset 420, so field 3's low byte sits at 420 + 2 * 2 + 1 = 425; the count word is at 460,
    // with its low byte at 461.
    const std::size_t block = 78 + 8 * 4 + 2;
    bytes[block + 420 + 5] = 0x45;  // field 3: a type no version names
    bytes[block + 461] = 2;         // the count says 2 of the 3 named fields
    ReadResult read = ReadJFile(bytes);
    ASSERT_TRUE(read.database);
    // With a count of 2, only the first two named fields are read and each row loses its third
    // value, as the two-column CSV shows.
    EXPECT_TRUE(Mentions(read.warnings, "gives 2 fields but names 3"));
    ASSERT_EQ(read.database->fields.size(), 2u);
    EXPECT_EQ(DatabaseToCsv(*read.database, {}),
              "Name,Colour\r\n\"Smith, Anna\",Red\r\nSolo,\r\n\"Say \"\"hi\"\"\r\nthere\",Blue\r\n");

    bytes[block + 461] = 3;
    read = ReadJFile(bytes);
    ASSERT_TRUE(read.database);
    // Once the count covers it, the unknown type 0x45 is kept, and TypeText writes it as four hex
    // digits.
    EXPECT_EQ(read.database->fields[2].type, 0x45);
    EXPECT_EQ(TypeText(read.database->fields[2].type), "0x0045");
}

TEST(JFileReader, AShort4xRecordReadsAsEmptyFields) {
    // A 4.x block built by hand: 50 names of 21 bytes, 50 type words, the count and the marker,
    // and 50 widths, which end at 1050 + 100 + 4 + 100 = 1254. Zeros then fill it to 1702 bytes,
    // and a zero chunk of 4 bytes follows.
    Image block;
    block.Text("A", 21)
        .Text("B", 21)
        .Zeros(std::size_t{48} * 21)  // names
        .Repeat16(0x01, 50)           // types
        .BE16(2)
        .BE16(576)           // count, marker
        .Repeat16(80, 50)    // widths
        .Zeros(1702 - 1254)  // settings and extra values
        .Zeros(4);           // empty chunk
    // Each 4.x record starts with one length word per field, counting the text's NUL (3 for "ab"),
    // then the texts. The second record stops after its first text and the third has no bytes;
    // both read as empty values without a record error.
    vel::Bytes bytes = Assemble("Short", "JfDb", "JFil", 0, block,
                                {
                                    {0, Image().BE16(3).BE16(3).Text("ab").Text("cd")},
                                    {0, Image().BE16(3).BE16(3).Text("xy")},  // the second text is missing
                                    {0, Image()},                             // no bytes at all
                                });
    EXPECT_EQ(DatabaseToCsv(MustRead(bytes), {}), "A,B\r\nab,cd\r\nxy,\r\n,\r\n");
}

TEST(JFileReader, ARecordPastTheEndIsReportedAndTheOthersRead) {
    vel::Bytes bytes = HandBuilt2x();
    // The record list starts after the 78-byte header, with 8 bytes per entry, so the third entry
    // is at 78 + 16. Setting its first byte, the top byte of the offset, to 0x7F gives an offset
    // of at least 0x7F000000 = 2130706432, which is where the expected message's 21 comes from.
    const std::size_t thirdEntry = 78 + 2 * 8;
    bytes[thirdEntry] = 0x7F;  // the short record's offset far past the end
    ReadResult read = ReadJFile(bytes);
    ASSERT_TRUE(read.database);
    ASSERT_EQ(read.recordErrors.size(), 1u);
    EXPECT_TRUE(Mentions(read.recordErrors, "record 3: its offset 21"));
    // The bad record is reported on its own, and the two others still become rows.
    EXPECT_EQ(read.database->rows.size(), 2u);
}

TEST(JFileReader, BrokenFilesAreRefusedWithTheirReason) {
    const vel::Bytes good = HandBuilt2x();
    // with copies the good file and overwrites bytes from at onward, so each case differs from a
    // readable file in one place.
    auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> values) {
        vel::Bytes b = good;
        for (auto v : values) b[at++] = v;
        return b;
    };
    struct Case {
        const char* what;
        vel::Bytes bytes;
        const char* error;
    } cases[] = {
        {"an empty file", {}, "too short"},
        {"half a header", vel::Bytes(good.begin(), good.begin() + 40), "too short"},
        {"a Velmora database", with(60, {'P', 'm', 'D', 'B', 'P', 'm', 'D', 'B'}),
         "not a JFile database but a Velmora database"},
        {"a doc file", with(60, {'T', 'E', 'X', 't', 'R', 'E', 'A', 'd'}), "\"TEXt\" \"REAd\""},
        {"a doc file by name", with(60, {'T', 'E', 'X', 't', 'R', 'E', 'A', 'd'}),
         "not a JFile database but a doc file"},
        {"a record list past the end", with(76, {0xFF, 0xFF}), "record list of 65535 records"},
        {"no application information", with(52, {0, 0, 0, 0}), "no application information"},
        {"application information past the end", with(52, {0, 1, 0, 0}), "past the end"},
        {"a block too short for its layout", with(78, {0, 0, 0, 0x80}), "holds 16 bytes"},
        {"a 4.x signature on a 2.x block", with(60, {'J', 'f', 'D', 'b', 'J', 'F', 'i', 'l'}), "needs 1702"},
    };
    // The cases use these header offsets: 52 holds the block's offset, 60 the type and creator, 76
    // the record count and 78 the first record entry. With the block at 112, as in the test above,
    // moving the first record to 0x80 = 128 leaves the block only 16 bytes. A 4.x signature asks
    // the 2.x block for 1702 bytes.
    for (const auto& c : cases) {
        ReadResult read = ReadJFile(c.bytes);
        EXPECT_FALSE(read.database) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(JFileSignature, TellsEveryVersionAndNothingElse) {
    // The signature is the type then the creator, 8 bytes in all. Only these three pairs are
    // taken; halves from different versions and short texts are refused, and bytes after the first
    // 8 do not stop a valid signature from being taken.
    EXPECT_EQ(JFileVersionOf("JbDbJBas"), JFileVersion::V2);
    EXPECT_EQ(JFileVersionOf("JfDbJFil"), JFileVersion::V4);
    EXPECT_EQ(JFileVersionOf("JfD5JFi5"), JFileVersion::V5);
    for (std::string_view other : {"PmDBPmDB", "TEXtREAd", "JbDbJFil", "JfD5JBas", "JbDb", ""})
        EXPECT_FALSE(IsJFileDatabase(other)) << other;
    EXPECT_TRUE(IsJFileDatabase(std::string_view("JfDbJFil+more", 13)));
}
