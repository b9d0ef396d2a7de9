#include "engine/DatabaseFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/DatabaseHeader.h"

namespace vel {

std::uint64_t FileSizeByName(const std::string& fileName) {
    std::error_code ec;
    auto size = std::filesystem::file_size(fileName, ec);
    return ec ? 0 : size;
}

std::optional<RecordSpan> LocateRecord(std::uint32_t offset, std::optional<std::uint32_t> nextOffset,
                                       std::uint64_t fileSize) {
    std::uint64_t end = nextOffset ? std::min<std::uint64_t>(*nextOffset, fileSize) : fileSize;
    if (offset >= fileSize || end <= offset) return std::nullopt;
    return RecordSpan{offset, end - offset};
}

namespace {

std::uint64_t EntryPosition(int index) {
    return kHeaderSize + kRecordEntrySize * static_cast<std::uint64_t>(index);
}

// Reads the offset of an entry; bytes beyond the end of the file count as 0.
std::uint32_t ReadEntryOffset(std::istream& in, int index) {
    std::uint8_t raw[4] = {};
    in.clear();
    in.seekg(static_cast<std::streamoff>(EntryPosition(index)));
    if (in) in.read(reinterpret_cast<char*>(raw), 4);
    return ByteReader(ByteView(raw, 4)).BE32();
}

}  // namespace

std::optional<Bytes> ReadRecord(const std::string& fileName, int index, int recordCount) {
    if (index < 0 || index >= recordCount) return std::nullopt;
    std::uint64_t fileSize = FileSizeByName(fileName);
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint32_t offset = ReadEntryOffset(in, index);
    std::optional<std::uint32_t> next;
    if (index < recordCount - 1) next = ReadEntryOffset(in, index + 1);
    auto span = LocateRecord(offset, next, fileSize);
    if (!span) return std::nullopt;
    Bytes record(span->length);
    in.clear();
    in.seekg(static_cast<std::streamoff>(span->start));
    in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
    if (static_cast<std::uint64_t>(in.gcount()) != span->length) return std::nullopt;
    return record;
}

// The most of a file any reader of databases uses. A record is read from its offset
// on and is never longer than a data record can be: the 21 bytes of a prefix and 30
// fields of a 2-byte length and at most 65535 bytes, 21 + 30 * (2 + 65535) = 1,966,131
// bytes (the definition record's 2038 bytes and the list records the builder writes
// are far shorter). So nothing past the largest offset of the record list and that
// many bytes can matter; an input that goes on beyond is no database and is refused.
// Its offsets being 32 bits, no database is larger than 4 GiB and 2 MB. A file that is
// not a Velmora database is read only as far as its record list, which is what
// telling its kind takes (FileKind.h).
std::optional<ReadExtent> DatabaseExtent(ByteView head) {
    if (head.size() < kHeaderSize) return std::nullopt;
    const DatabaseHeader header = ParseHeader(head);
    const std::uint64_t listEnd = kHeaderSize + kRecordEntrySize * std::uint64_t{header.recordCount};
    // No records: nothing past the header can matter, and the readers say what is missing.
    if (header.creator != kVelmoraCreator || header.recordCount == 0) return ReadExtent{listEnd, false};
    if (head.size() < listEnd) return std::nullopt;
    std::uint64_t most = listEnd;
    for (std::uint64_t at = kHeaderSize; at < listEnd; at += kRecordEntrySize)
        most = std::max<std::uint64_t>(most, ByteReader(head.subspan(at)).BE32() + kLargestRecord);
    return ReadExtent{most, true};
}

bool DatabaseFile::Load(const std::string& fileName) {
    bytes_.clear();
    auto image = std::make_shared<FileImage>();
    error_ = image->Read(fileName, DatabaseExtent);
    image_ = std::move(image);
    return error_ == 0;
}

std::string DatabaseFile::ErrorText() const {
    if (error_ == EFBIG) return "larger than any database can be";
    return std::strerror(error_);
}

DatabaseFile DatabaseFile::FromBytes(Bytes bytes) {
    DatabaseFile file;
    file.bytes_ = std::move(bytes);
    return file;
}

std::optional<ByteView> DatabaseFile::Record(int index, int recordCount) const {
    if (index < 0 || index >= recordCount) return std::nullopt;
    const ByteView bytes = Contents();
    auto entryOffset = [bytes](int i) {
        std::uint64_t at = EntryPosition(i);
        return at >= bytes.size() ? 0u : ByteReader(bytes.subspan(at)).BE32();
    };
    std::optional<std::uint32_t> next;
    if (index < recordCount - 1) next = entryOffset(index + 1);
    auto span = LocateRecord(entryOffset(index), next, bytes.size());
    if (!span) return std::nullopt;
    return bytes.subspan(span->start, span->length);
}

}  // namespace vel
