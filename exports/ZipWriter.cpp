/*
 * Writes a zip archive front to back. Each entry gets a local header carrying its CRC and sizes,
 * then its deflated bytes, and its name, sizes and start offset are kept so that Finish can write
 * the central directory and end record after the last entry. Add deflates the data in memory;
 * AddPrepared takes data deflated elsewhere, with a callback that writes it. offset_ follows the
 * file position: Put counts the bytes it writes, and AddPrepared counts the callback's bytes from
 * `entry.compressed`, so the two must agree.
 */
#include "exports/ZipWriter.h"

#include "exports/Deflater.h"

namespace vel {

namespace {

constexpr std::uint64_t kLargestPlain =
    0xFFFFFFFEu;  // zip's 32-bit sizes and offsets, 0xFFFFFFFF meaning zip64
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kDate1980 = (0 << 9) | (1 << 5) | 1;  // 1 January 1980, the format's first day

// Little-endian, low byte first: 0x1234 is written as 0x34 then 0x12.
void LE16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void LE32(std::string& s, std::uint64_t v) {
    LE16(s, static_cast<std::uint32_t>(v & 0xFFFF));
    LE16(s, static_cast<std::uint32_t>((v >> 16) & 0xFFFF));
}

// What a local header and a central directory entry share after the versions.
void Common(std::string& s, const std::string& name, const ZipWriter::Prepared& data) {
    LE16(s, 0);  // flags
    LE16(s, kDeflated);
    LE16(s, 0);  // time
    LE16(s, kDate1980);
    LE32(s, data.crc);
    LE32(s, data.compressed);
    LE32(s, data.size);
    LE16(s, static_cast<std::uint32_t>(name.size()));
    LE16(s, 0);  // extra field
}

}  // namespace

bool ZipWriter::Put(const std::string& bytes) {
    offset_ += bytes.size();
    return std::fwrite(bytes.data(), 1, bytes.size(), out_) == bytes.size();
}

bool ZipWriter::Add(const std::string& name, std::string_view data) {
    std::string compressed;
    Deflater deflater([&](const std::uint8_t* bytes, std::size_t size) {
        compressed.append(reinterpret_cast<const char*>(bytes), size);
        return true;
    });
    if (!deflater.Write(data) || !deflater.Finish(true)) return false;
    // The deflater's input size is the entry's size and its output size is the compressed size,
    // matching the field order of Prepared.
    const Prepared entry{deflater.Crc(), deflater.InSize(), deflater.OutSize()};
    return AddPrepared(name, entry, [&](std::FILE* out) {
        return std::fwrite(compressed.data(), 1, compressed.size(), out) == compressed.size();
    });
}

bool ZipWriter::AddPrepared(const std::string& name, const Prepared& entry,
                            const std::function<bool(std::FILE*)>& write) {
    if (entry.size > kLargestPlain || entry.compressed > kLargestPlain || offset_ > kLargestPlain)
        return false;
    // The offset is taken before the header is put, because the central directory points each
    // entry at its local header.
    entries_.push_back({name, entry, offset_});
    std::string header;
    LE32(header, 0x04034b50);
    LE16(header, kVersion);
    Common(header, name, entry);
    header += name;
    if (!Put(header) || !write(out_)) return false;
    // The callback writes around Put, so its bytes are counted here. Otherwise the next entry's
    // offset and the directory's start would be wrong.
    offset_ += entry.compressed;
    return true;
}

bool ZipWriter::Finish() {
    // The directory begins where the last entry ended. The end record needs this start, and also
    // the directory's size, which is only known once every entry has been appended.
    const std::uint64_t start = offset_;
    std::string directory;
    for (const Entry& e : entries_) {
        LE32(directory, 0x02014b50);
        LE16(directory, kVersion);  // made by
        LE16(directory, kVersion);  // needed
        Common(directory, e.name, e.data);
        LE16(directory, 0);  // comment
        LE16(directory, 0);  // disk
        LE16(directory, 0);  // internal attributes
        LE32(directory, 0);  // external attributes
        LE32(directory, e.offset);
        directory += e.name;
    }
    const std::uint64_t size = directory.size();
    // The end record holds 16-bit entry counts and 32-bit size and offset, so an archive beyond
    // either limit is refused rather than written with truncated values.
    if (start > kLargestPlain || size > kLargestPlain || entries_.size() > 0xFFFF) return false;
    LE32(directory, 0x06054b50);
    LE16(directory, 0);
    LE16(directory, 0);
    LE16(directory, static_cast<std::uint32_t>(entries_.size()));
    LE16(directory, static_cast<std::uint32_t>(entries_.size()));
    LE32(directory, size);
    LE32(directory, start);
    LE16(directory, 0);  // comment
    return Put(directory);
}

}  // namespace vel
