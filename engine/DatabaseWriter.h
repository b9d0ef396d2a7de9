#pragma once
// Writes a database file in the one layout the builder uses: the header, the record
// list, a 2-byte gap, a 40-byte application-information block of zeros, then the
// records one after the other without gaps. Each entry's offset is the running sum
// of the lengths before it.
#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/Bytes.h"
#include "engine/DatabaseHeader.h"

namespace vel {

using ByteSink = std::function<void(ByteView)>;

// The size of the file that WriteDatabase makes of `recordCount` records holding
// `recordBytes` bytes together.
std::uint64_t DatabaseSize(std::size_t recordCount, std::uint64_t recordBytes);

// Record offsets are 32 bits wide, so every record must end within 4 GiB.
constexpr std::uint64_t kLargestDatabase = 0xFFFFFFFFu;

// Sets the header's record count and application-information offset from the
// records, then writes everything to the sink. records[0] is the definition record.
void WriteDatabase(DatabaseHeader& header, const std::vector<ByteView>& records, const ByteSink& write);
// The same with record i (0 .. count - 1) handed over by `record`, for a builder that
// holds its records in one buffer and need not list them.
using RecordAt = std::function<ByteView(std::size_t)>;
void WriteDatabase(DatabaseHeader& header, std::size_t count, const RecordAt& record, const ByteSink& write);
void WriteDatabase(std::ostream& out, DatabaseHeader& header, const std::vector<ByteView>& records);

}  // namespace vel
