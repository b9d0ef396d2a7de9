#pragma once
// The definition record (record 0 of every Velmora database), 2038 bytes, big-endian:
//
//     0 UniqueCounter u32          4 block A (92)        96 block B (92)
//   188 four byte pairs (8)      196 W1 u16  198 W2 u16  200 W3 u16
//   202 password[20]             222 30 field entries of 56 bytes
//  1902 W4 u16                  1904 T1[36]             1940 RecordPrefixFlag u16
//  1942 W5 u16  1944 W6 u16     1946 W7 u16             1948 FieldOrder[30]
//  1978 T2[30]                  2008 T3[30]
//
// A block: word1 u16, word2 u16, text1[40], text2[40], long1 u32, long2 u32.
// A field entry: type u16, maximum length u16, E1 u16, column width u16, visible u16,
// E2 u16, E3 u8, E4 u8, type settings[20], E5 u16, name[20].
//
// Records 1 to 30 are the list records of fields 0 to 29: NUL-terminated items,
// ended by an empty item.
//
// Every 16-bit word is held in a 32-bit signed integer (0xFFFF reads as 65535) and
// written back as its low 16 bits. Only a few values are interpreted; the rest are
// carried along so that a record read and written again is byte for byte the same.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "engine/DatabaseHeader.h"

namespace vel {

constexpr int kFieldCount = 30;
constexpr std::size_t kMasterRecordSize = 2038;
constexpr std::size_t kFieldNameLength = 19;
constexpr std::size_t kPasswordLength = 19;
constexpr std::size_t kListItemLength = 79;
constexpr int kMaxListItems = 30;

struct InfoBlock {
    std::int32_t word1 = 0;
    std::int32_t word2 = 0;
    std::array<char, 40> text1{};
    std::array<char, 40> text2{};
    std::uint32_t long1 = 0;
    std::uint32_t long2 = 65000;
};

struct FieldEntry {
    std::int32_t type = 0;  // 0: slot not in use
    std::int32_t maxLength = 40;
    std::int32_t wordE1 = 0;
    std::int32_t columnWidth = 58;
    std::int32_t visible = 1;
    std::int32_t wordE2 = 0;
    std::int8_t byteE3 = 0;
    std::int8_t byteE4 = 0;
    std::array<char, 20> typeSettings{};  // last byte: display kind of a computed field
    std::int32_t wordE5 = 0xFFFF;
    std::array<char, 20> name{};
};

struct MasterRecord {
    std::uint32_t uniqueCounter = 1;
    InfoBlock blockA;
    InfoBlock blockB;
    std::array<std::uint8_t, 8> bytePairs{0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x01};
    std::int32_t wordW1 = 31;
    std::int32_t wordW2 = 0;
    std::int32_t wordW3 = 0;
    std::array<char, 20> password{};
    std::array<FieldEntry, kFieldCount> fields{};
    std::int32_t wordW4 = 0xFFFF;
    std::array<char, 36> textT1{};
    std::int32_t recordPrefixFlag = 0;
    std::int32_t wordW5 = 0;
    std::int32_t wordW6 = 0;
    std::int32_t wordW7 = 0;
    std::array<std::int8_t, kFieldCount> fieldOrder{};
    std::array<std::int8_t, kFieldCount> tableT2{};
    std::array<std::int8_t, kFieldCount> tableT3{};

    bool FieldInUse(int f) const { return f >= 0 && f < kFieldCount && fields[f].type != 0; }
    std::string FieldName(int f) const { return TextOf(fields[f].name); }
    void SetFieldName(int f, const std::string& name) { SetText(fields[f].name, name); }
    std::string Password() const { return TextOf(password); }
    bool IsProtected() const { return password[0] != '\0'; }
};

// Parses 2038 bytes; missing bytes read as 0. FieldOrder bytes outside 0..29 become 0.
MasterRecord ParseMasterRecord(ByteView bytes);
Bytes SerializeMasterRecord(const MasterRecord& record);

// Reads record 0 of a file whose header was read into `header`. 1 on success; 0 when
// the header counts no records or the file cannot be read. A record that the file
// cuts short reads as far as the file goes, the rest as 0.
int ReadMasterRecord(MasterRecord& record, const DatabaseHeader& header, const std::string& fileName);
// The same over a file already in memory.
int ReadMasterRecord(MasterRecord& record, const DatabaseHeader& header, ByteView fileBytes);

void SetDefaultMasterRecord(MasterRecord& record);

// The fields in use, in display order: the columns of the CSV file, the viewer and
// the printout.
std::vector<int> FieldsInDisplayOrder(const MasterRecord& record);

// The field's visible flag when its type is 1..15, otherwise 0.
int FieldIsVisible(const MasterRecord& record, int f);

// Item k of a list record. The empty item that ends the list is item (item count);
// beyond it there is none. A list without its ending empty item ends at its last
// complete item.
std::optional<std::string> ListItem(ByteView list, int k);

}  // namespace vel
