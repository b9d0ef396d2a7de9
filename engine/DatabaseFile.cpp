#include "engine/DatabaseFile.h"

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

std::uint64_t EntryPosition(int index) { return kHeaderSize + kRecordEntrySize * static_cast<std::uint64_t>(index); }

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

bool DatabaseFile::Load(const std::string& fileName) {
    bytes_.clear();
    auto image = std::make_shared<FileImage>();
    error_ = image->Read(fileName);
    image_ = std::move(image);
    return error_ == 0;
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
