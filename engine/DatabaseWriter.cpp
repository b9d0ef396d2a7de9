/*
 * Lays out a database in memory up to its first record, then passes that block and each record in
 * turn to a sink. The vector and stream overloads both route through the RecordAt form, so the
 * layout is computed in one place.
 */
#include "engine/DatabaseWriter.h"

#include <ostream>

namespace vel {

// Matches WriteDatabase: header, record list, 2-byte gap and 40-byte block come before the
// records.
std::uint64_t DatabaseSize(std::size_t recordCount, std::uint64_t recordBytes) {
    return std::uint64_t{AppInfoOffsetFor(static_cast<std::uint32_t>(recordCount))} + kAppInfoSize +
           recordBytes;
}

void WriteDatabase(DatabaseHeader& header, const std::vector<ByteView>& records, const ByteSink& write) {
    WriteDatabase(
        header, records.size(), [&records](std::size_t i) { return records[i]; }, write);
}

void WriteDatabase(DatabaseHeader& header, std::size_t count, const RecordAt& record, const ByteSink& write) {
    header.recordCount = static_cast<std::uint16_t>(count);
    header.appInfoOffset = AppInfoOffsetFor(header.recordCount);
    Bytes front = SerializeHeader(header);
    front.reserve(header.appInfoOffset + kAppInfoSize);
    ByteWriter w(front);
    // The first record starts right after the application-information block; for example, with 31
    // records that is 78 + 8 * 31 + 2 + 40 = 368.
    std::uint32_t offset = header.appInfoOffset + kAppInfoSize;
    for (std::size_t i = 0; i < count; ++i) {
        w.BE32(offset);
        w.Zeros(4);
        offset += static_cast<std::uint32_t>(record(i).size());
    }
    w.Zeros(2 + kAppInfoSize);
    write(front);
    for (std::size_t i = 0; i < count; ++i) write(record(i));
}

void WriteDatabase(std::ostream& out, DatabaseHeader& header, const std::vector<ByteView>& records) {
    WriteDatabase(header, records, [&out](ByteView bytes) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    });
}

}  // namespace vel
