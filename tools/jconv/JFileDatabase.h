#pragma once
// A JFile database as jconv95 holds it between the file, the CSV text and the
// information file: the header values that matter, every value of the
// application-information block, and the rows of the records not marked deleted.
// Texts are bytes as stored (Windows-1252 on the handheld), never reinterpreted.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/jconv/JFileFieldType.h"
#include "tools/jconv/JFileSignature.h"

namespace jconv {

// The largest number of fields and the fixed size of the application-information
// block, before the extra-data chunk, of each layout.
inline constexpr int kMaxFieldsV2 = 20;
inline constexpr int kMaxFieldsV4 = 50;
inline constexpr std::size_t kAppInfoSizeV2 = 564;
inline constexpr std::size_t kAppInfoSizeV4 = 1702;
inline constexpr std::size_t kFieldNameSize = 21;  // 20 characters and a NUL
inline constexpr std::size_t kMaxFieldName = kFieldNameSize - 1;
inline constexpr std::size_t kSearchTextSize = 16;  // find and filter texts, NUL included
inline constexpr std::size_t kPasswordSize = 12;    // 2.x/3.x only
inline constexpr std::size_t kMaxPassword = 10;
inline constexpr std::size_t kMaxTitle = 30;
inline constexpr std::size_t kMaxValueV2 = 500;    // characters in one value
inline constexpr std::size_t kMaxRecordV4 = 4000;  // characters in one record's values
inline constexpr std::size_t kMaxPopupBytesV2 = 4000;
inline constexpr std::size_t kMaxRecords = 65535;

// The application-information markers: 452 in the 2.x/3.x developer header; 576 in
// every 4.x and 5.x block, and in 2.x blocks written by some other programs.
inline constexpr std::uint16_t kMarkerV2 = 452;
inline constexpr std::uint16_t kMarkerV4 = 576;

// PDB header version bits of a 5.x database.
inline constexpr std::uint16_t kEncryptedV5 = 0x0002;

inline constexpr std::int16_t kDefaultWidth = 80;

int MaxFields(JFileVersion version);

// A group of the extra-data chunk other than a field's popup list or default: a
// 5-letter tag ("calv1", "soort"), the letter that follows it, and its strings.
struct ChunkGroup {
    std::string tag;
    char letter = 'a';
    std::vector<std::string> items;

    bool operator==(const ChunkGroup&) const = default;
};

struct JFileField {
    std::string name;
    std::uint16_t type = type::kString;
    std::int16_t width = kDefaultWidth;  // list-view column width in pixels
    std::uint32_t extra = 0;             // 4.x/5.x per-type values
    std::uint32_t extra2 = 0;
    std::vector<std::string> popup;  // the items of a popup list, as stored
    std::string defaultValue;        // empty: none

    bool operator==(const JFileField&) const = default;
};

using Row = std::vector<std::string>;

struct JFileDatabase {
    JFileVersion version = JFileVersion::V2;
    std::string title;
    std::uint16_t databaseFlags = 0;  // the header's version word: 5.x keeps its flags there
    std::uint16_t marker = kMarkerV2;
    std::vector<JFileField> fields;
    std::int16_t dataWidth = kDefaultWidth;
    std::array<std::int16_t, 3> sortFields{};  // negative: reverse order
    std::int16_t findField = 0;
    std::int16_t filterField = 0;
    std::string findString;
    std::string filterString;
    std::uint16_t lockPassword = 0;  // 2.x/3.x: 1 locks the password again on exit
    std::uint16_t flags = 0;         // 4.x/5.x flag word of the block
    std::int16_t firstColumn = 0;
    std::string password;  // 2.x/3.x only, plain text
    std::vector<ChunkGroup> otherGroups;
    std::vector<Row> rows;
};

// The letter that names field `index` (from 0) in the extra-data chunk: a to z, then
// A to Z; nothing beyond the 52nd field.
char FieldLetter(int index);
// The field index of a letter, or -1.
int FieldOfLetter(char letter);

}  // namespace jconv
