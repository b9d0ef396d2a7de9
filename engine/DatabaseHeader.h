#pragma once
// The 78-byte header of a handheld database file, all integers big-endian:
//
//   0  name[32]           NUL-terminated, at most 31 characters
//  32  attributes  u16    34 version u16
//  36  creation    u32    40 modification u32    44 last backup u32
//  48  modification number u32
//  52  application-information offset u32        56 sort-information offset u32
//  60  type[4]            64 creator[4]  ("PmDB" marks a Velmora database)
//  68  unique-ID seed u32 72 next record list u32
//  76  record count u16
//
// The record list follows at 78: one 8-byte entry per record (offset u32, then
// attributes and a 3-byte unique ID, both ignored on reading and 0 on writing).
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/Bytes.h"

namespace vel {

constexpr std::uint32_t kVelmoraCreator = 0x506D4442;  // "PmDB"
constexpr std::size_t kHeaderSize = 78;
constexpr std::size_t kRecordEntrySize = 8;
constexpr std::size_t kAppInfoSize = 40;
constexpr int kFirstDataRecord = 31;  // definition record, then 30 list records
constexpr int kMaxDataRecords = 65535 - kFirstDataRecord;

struct DatabaseHeader {
    std::array<char, 32> name{};
    std::uint16_t attributes = 0;
    std::uint16_t version = 0;
    std::uint32_t creationDate = 0;
    std::uint32_t modificationDate = 0;
    std::uint32_t lastBackupDate = 0;
    std::uint32_t modificationNumber = 0;
    std::uint32_t appInfoOffset = 0;
    std::uint32_t sortInfoOffset = 0;
    std::uint32_t type = 0;
    std::uint32_t creator = 0;
    std::uint32_t uniqueIdSeed = 0;
    std::uint32_t nextRecordList = 0;
    std::uint16_t recordCount = 0;
};

// Parses the first 78 bytes; missing bytes read as 0.
DatabaseHeader ParseHeader(ByteView bytes);
Bytes SerializeHeader(const DatabaseHeader& header);

// 1: read, creator "PmDB"; -1: read, another creator; 0: cannot be opened.
// In the first two cases every field of the header has been replaced.
int ReadHeader(DatabaseHeader& header, const std::string& fileName);

// The header values of a new database with the given name (cut to 31 characters).
void SetDefaultHeader(DatabaseHeader& header, const std::string& name);

void WriteHeader(std::ostream& out, const DatabaseHeader& header);
void WriteRecordEntry(std::ostream& out, std::uint32_t offset);

// The application-information offset of a database of recordCount records.
constexpr std::uint32_t AppInfoOffsetFor(std::uint32_t recordCount) {
    return static_cast<std::uint32_t>(kHeaderSize + kRecordEntrySize * recordCount + 2);
}

}  // namespace vel
