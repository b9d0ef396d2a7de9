/*
 * Checks how a database header is written and read, how record entries are laid out, and how a
 * record's bytes are found from the offsets. A header is 78 bytes, and each record entry after it
 * is 8 bytes. ReadHeader gives 1 for a header of our own, -1 for one that was read but is not
 * ours, and 0 when the file cannot be opened. Records are read two ways, from a path with
 * ReadRecord and from an in-memory DatabaseFile, and both must give the same bytes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/DatabaseFile.h"
#include "engine/DatabaseHeader.h"
#include "support/DatabaseImage.h"
#include "support/TestEnvironment.h"

using namespace vel;

TEST(DatabaseHeader, NewDatabaseHeaderBytes) {
    DatabaseHeader h;
    SetDefaultHeader(h, "Addresses");
    h.recordCount = 31;
    // 31 entries of 8 bytes follow the 78-byte header, and 2 zero gap bytes follow them, so 78 +
    // 248 + 2 = 328.
    h.appInfoOffset = AppInfoOffsetFor(31);
    std::ostringstream out;
    WriteHeader(out, h);
    std::string bytes = out.str();
    // Exactly the header: record entries start at 78, where EntryOffset in the writer tests reads
    // them.
    ASSERT_EQ(bytes.size(), 78u);
    // The name is followed by NUL bytes, so the name field holds only text and zeros.
    EXPECT_EQ(bytes.substr(0, 10), std::string("Addresses\0", 10));
    EXPECT_EQ(bytes.substr(32, 4), std::string("\x00\x08\x00\x00", 4));  // attributes, version
    EXPECT_EQ(bytes.substr(36, 8), std::string("\x35\x48\xE7\xFE\x35\x48\xE8\x03", 8));
    EXPECT_EQ(bytes.substr(48, 4), std::string("\x00\x00\x00\x56", 4));  // modification number
    EXPECT_EQ(bytes.substr(52, 4), std::string("\x00\x00\x01\x48", 4));  // 328
    EXPECT_EQ(bytes.substr(60, 8), "PmDBPmDB");
    // The record count is stored big-endian at 76: 0x001F is 31.
    EXPECT_EQ(bytes.substr(76, 2), std::string("\x00\x1F", 2));
}

// The name field holds 31 characters and a terminating NUL at index 31.
TEST(DatabaseHeader, LongNameIsCutTo31Characters) {
    DatabaseHeader h;
    SetDefaultHeader(h, std::string(40, 'n'));
    EXPECT_EQ(TextOf(h.name), std::string(31, 'n'));
    EXPECT_EQ(h.name[31], '\0');
}

// A header that is not ours, or a file too short for a header, still fills `read`, so its fields
// can be reported.
TEST(DatabaseHeader, ReadHeaderResults) {
    TempDir dir;
    DatabaseHeader original;
    SetDefaultHeader(original, "Mine");
    original.recordCount = 77;
    Bytes bytes = SerializeHeader(original);
    WriteFile(dir.File("mine.pdb"), AsString(bytes));

    DatabaseHeader foreign = original;
    foreign.creator = 0x4A426173;  // "JBas"
    foreign.recordCount = 5;
    WriteFile(dir.File("foreign.pdb"), AsString(SerializeHeader(foreign)));
    WriteFile(dir.File("short.pdb"), "PmDB");

    DatabaseHeader read;
    EXPECT_EQ(ReadHeader(read, dir.File("mine.pdb")), 1);
    EXPECT_EQ(read.recordCount, 77);
    EXPECT_EQ(TextOf(read.name), "Mine");

    // -1 here comes from the creator alone, since every other field matches the header that gave
    // 1.
    EXPECT_EQ(ReadHeader(read, dir.File("foreign.pdb")), -1);
    EXPECT_EQ(read.creator, 0x4A426173u);  // the foreign header is kept
    EXPECT_EQ(read.recordCount, 5);

    EXPECT_EQ(ReadHeader(read, dir.File("short.pdb")), -1);  // missing bytes read as 0
    EXPECT_EQ(read.recordCount, 0);
    // 0 only when the file is absent, unlike the -1 for a file too short to hold a header.
    EXPECT_EQ(ReadHeader(read, dir.File("absent.pdb")), 0);
}

// The offset is written big-endian, most significant byte first.
TEST(DatabaseHeader, RecordEntryIsOffsetThenFourZeros) {
    std::ostringstream out;
    WriteRecordEntry(out, 0x01020304);
    EXPECT_EQ(out.str(), std::string("\x01\x02\x03\x04\0\0\0\0", 8));
}

class RecordAccess : public ::testing::Test {
protected:
    void SetUp() override {
        // Three records at 100, 103 and 110 in a 115-byte file.
        DatabaseHeader h;
        SetDefaultHeader(h, "R");
        h.recordCount = 3;
        Bytes bytes = SerializeHeader(h);
        ByteWriter w(bytes);
        // Each entry is a big-endian offset and four zero bytes, as WriteRecordEntry writes them.
        for (std::uint32_t off : {100u, 103u, 110u}) w.BE32(off), w.Zeros(4);
        // Sets the length to 100 so the first record's bytes start at offset 100.
        bytes.resize(100, 0);
        // Byte i sits at offset 100 + i, so a record's expected bytes are its offsets minus 100.
        for (int i = 0; i < 15; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
        path = dir.File("r.pdb");
        WriteFile(path, AsString(bytes));
        // The same bytes as an in-memory image, so both access paths can be compared case by case.
        image = DatabaseFile::FromBytes(bytes);
    }
    TempDir dir;
    std::string path;
    DatabaseFile image;
};

// A record runs from its own offset to the next entry's offset, and the record that is last by the
// given count runs to the end of the file. With count 2, record 1 runs from 103 to 115, which is
// 12 bytes. An index below 0 or not below the count gives no record.
TEST_F(RecordAccess, RecordsRunToTheNextOffsetAndTheLastToTheEnd) {
    struct Case {
        int index, count;
        std::optional<Bytes> expected;
    };
    const Case cases[] = {
        {0, 3, Bytes{0, 1, 2}},
        {1, 3, Bytes{3, 4, 5, 6, 7, 8, 9}},
        {2, 3, Bytes{10, 11, 12, 13, 14}},                       // the last record takes every byte left
        {1, 2, Bytes{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},  // last by the count given
        {3, 3, std::nullopt},                                    // index equal to the count
        {-1, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.count);
        // ReadRecord opens the file at `path`, while Record below works on the bytes already held.
        EXPECT_EQ(ReadRecord(path, c.index, c.count), c.expected);
        auto view = image.Record(c.index, c.count);
        ASSERT_EQ(view.has_value(), c.expected.has_value());
        if (view) {
            EXPECT_EQ(Bytes(view->begin(), view->end()), *c.expected);
        }
    }
    EXPECT_EQ(ReadRecord(dir.File("absent.pdb"), 0, 3), std::nullopt);
}

// LocateRecord takes a start offset, the next offset (none for the last record) and the file size.
TEST(RecordBounds, BadOffsetsGiveNoRecord) {
    EXPECT_FALSE(LocateRecord(200, std::nullopt, 150));  // offset past the end
    EXPECT_FALSE(LocateRecord(100, 100u, 150));          // end not after start
    EXPECT_FALSE(LocateRecord(100, 90u, 150));           // offsets out of order
    // A next offset past the end is clipped to the file size rather than refused: 150 - 100 = 50.
    auto clipped = LocateRecord(100, 400u, 150);         // next offset past the end
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->length, 50u);
}

TEST(FileSize, ExistingAndMissing) {
    TempDir dir;
    WriteFile(dir.File("x"), "12345");
    EXPECT_EQ(FileSizeByName(dir.File("x")), 5u);
    // A file that does not exist reports size 0.
    EXPECT_EQ(FileSizeByName(dir.File("y")), 0u);
}
