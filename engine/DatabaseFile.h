#pragma once
// Reading records of a database file. Record i runs from its entry's offset up to
// the next entry's offset; the last record runs to the end of the file. A record
// whose offset lies past the end of the file, or whose end is not after its start,
// has no bytes to give.
//
// ReadRecord opens the file for every call. DatabaseFile takes a file once and then
// answers the same questions from memory, for operations that walk every record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Bytes.h"
#include "platform/FileImage.h"

namespace vel {

// The largest record any reader uses: a data record with its prefix and 30 fields
// at their longest.
constexpr std::uint64_t kLargestRecord = 21 + 30 * (2 + 65535);

// How much of a file DatabaseFile::Load reads, told from its first bytes.
std::optional<ReadExtent> DatabaseExtent(ByteView head);

// Size of a file in bytes, or 0 when there is no such file.
std::uint64_t FileSizeByName(const std::string& fileName);

// Record index of a file whose record list holds recordCount entries.
std::optional<Bytes> ReadRecord(const std::string& fileName, int index, int recordCount);

class DatabaseFile {
public:
    // False when the file cannot be read; Error() then holds the errno (EFBIG for an
    // input that goes on past the largest database its record list allows, so that an
    // endless one is refused). The bytes are read into a FileImage, as walking every
    // record of a large database meets every page of it; of a file that is no Velmora
    // database only as much as telling its kind takes.
    bool Load(const std::string& fileName);
    int Error() const { return error_; }
    std::string ErrorText() const;
    static DatabaseFile FromBytes(Bytes bytes);

    ByteView Contents() const { return image_ ? image_->Bytes() : ByteView(bytes_); }
    std::optional<ByteView> Record(int index, int recordCount) const;

private:
    Bytes bytes_;
    std::shared_ptr<const FileImage> image_;  // shared, so that copies stay cheap and valid
    int error_ = 0;
};

// Where record index lies in a file of fileSize bytes, given its entry's offset and
// the next one's (or nothing for the last record).
struct RecordSpan {
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};
std::optional<RecordSpan> LocateRecord(std::uint32_t offset, std::optional<std::uint32_t> nextOffset,
                                       std::uint64_t fileSize);

}  // namespace vel
