/*
 * Checks the layout that MakeDatabase builds from the default master record and some data records.
 * The master record puts 31 records ahead of the data records, and each data record adds one
 * 8-byte entry. That moves the app info offset and the first record's offset 8 bytes further per
 * data record. DatabaseSize is checked against a built file and against kLargestDatabase.
 */
#include <gtest/gtest.h>

#include "engine/DatabaseFile.h"
#include "support/DatabaseImage.h"

using namespace vel;

namespace {
// Entry i starts at 78 + 8 * i. Its first four bytes are the big-endian offset.
std::uint32_t EntryOffset(const Bytes& file, int i) {
    return ByteReader(ByteView(file).subspan(78 + 8 * static_cast<std::size_t>(i))).BE32();
}
}  // namespace

TEST(DatabaseLayout, OffsetsOfNewDatabases) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    struct Case {
        const char* name;
        int dataRecords;
        std::uint32_t appInfo, definition;
    };
    // 328 + 8 per data record. The first record always starts 40 bytes after the app info offset.
    const Case cases[] = {
        {"no data records", 0, 328, 368},
        {"two data records", 2, 344, 384},
        {"one data record", 1, 336, 376},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each data record is 61 zero bytes.
        std::vector<Bytes> data(static_cast<std::size_t>(c.dataRecords), Bytes(61, 0));
        Bytes file = MakeDatabase(m, data);
        DatabaseHeader h = ParseHeader(file);
        EXPECT_EQ(h.recordCount, 31 + c.dataRecords);
        EXPECT_EQ(h.appInfoOffset, c.appInfo);
        EXPECT_EQ(EntryOffset(file, 0), c.definition);
        // The first of the two gap bytes between the last entry and the app info.
        EXPECT_EQ(file[h.appInfoOffset - 2], 0);  // the gap
    }
}

TEST(DatabaseLayout, AllTextDatabaseWithOneRecord) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    Bytes record(61, 0);
    Bytes file = MakeDatabase(m, {record});
    // Records 1 to 30 are 3 bytes each from 2414, so they end at 2414 + 90 = 2504, where the data
    // record begins.
    for (int f = 1; f <= 30; ++f) EXPECT_EQ(EntryOffset(file, f), 2414u + 3u * static_cast<unsigned>(f - 1));
    EXPECT_EQ(EntryOffset(file, 31), 2504u);
    EXPECT_EQ(file.size(), 2504u + 61u);
    // With count 32, record 31 is the last one, so it runs to the end of the file.
    auto last = DatabaseFile::FromBytes(file).Record(31, 32);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size(), 61u);
}

TEST(DatabaseLayout, SizeGrowsWithRecordsAndBytesUpToTheOffsetsLimit) {
    // 2565 - 376 is the byte count from the first record's offset 376 to the end of the 2565-byte
    // file built above.
    EXPECT_EQ(DatabaseSize(32, 2565 - 376), 2565u) << "as the database above: records from 376 on";
    // 65535 records is the most that the 2-byte count at header offset 76 holds.
    const std::uint64_t records = 65535;
    const std::uint64_t front = DatabaseSize(records, 0);
    EXPECT_LE(DatabaseSize(records, kLargestDatabase - front), kLargestDatabase);
    // kLargestDatabase is met exactly, so a single byte more goes over it.
    EXPECT_GT(DatabaseSize(records, kLargestDatabase - front + 1), kLargestDatabase) << "one byte too many";
}
