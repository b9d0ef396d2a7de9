#pragma once
// Data records: an optional prefix, then the 30 fields in field-number order.
//
//   0      prefix flag (1 byte): nonzero when a 20-byte prefix text follows
//   1..20  prefix text, only when the flag is set ("FromCSV" from the builder)
//   then   for each field 0..29: length L (u16 little-endian), then L bytes
//
// Values inside a record are little-endian. How each of the 16 field types stores
// its value and shows it as text is in FieldType.h. Decoding never reads past the
// record: a field that claims more bytes than the record holds is read as far as the
// record goes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bytes.h"
#include "engine/Engine.h"
#include "engine/PopupLists.h"

namespace vel {

// Start of field f's data in the record, or -1 without a record.
long FieldOffset(std::optional<ByteView> record, int f);
// Field f's stored length L.
int FieldLength(std::optional<ByteView> record, int f);
// Field f's bytes, cut to what the record holds.
ByteView FieldData(ByteView record, int f);

// One field of a record: its stored length and the bytes of it that the record holds.
struct FieldSlice {
    int length = 0;
    ByteView data;
};
using RecordFields = std::array<FieldSlice, kFieldCount>;
// All 30 fields of a record, found in one walk.
RecordFields SplitRecord(ByteView record);

// The text form of one field already found in its record.
void DecodeField(const FieldSlice& field, int f, const MasterRecord& master, const PopupLists& lists,
                 const EngineOptions& options, std::string& text);
// The same text appended to `out`, for writers that gather many values in one buffer.
void AppendFieldText(const FieldSlice& field, int f, const MasterRecord& master, const PopupLists& lists,
                     const EngineOptions& options, std::string& out);

// Every byte the text of a field of this type can hold, in any date and time format:
// numbers, dates, times and yes/no. Nothing for the types that show stored text.
std::optional<std::string_view> FieldTextBytes(int type);

// The text form of field f. False (and an empty text) only without a record.
bool FieldToText(std::optional<ByteView> record, int f, const MasterRecord& master, const PopupLists& lists,
                 const EngineOptions& options, std::string& text);
// The same, reading field f's list from the database file for a popup value.
bool FieldToText(const std::string& databaseFile, std::optional<ByteView> record, int f, const Engine& engine,
                 std::string& text);

// The CSV column that carries field f: the number of fields in use before f's
// display position. A field missing from the display order takes column 0.
int CsvColumnOfField(const MasterRecord& master, int f);

// Every CR or LF becomes one LF; a CR or LF right after it is dropped.
std::string NormalizeLineBreaks(std::string_view text);

// Index of the first item of the list that equals the text ignoring case, walking
// items 0..29 and stopping at the first index that has none; -1 when none matches.
// The empty item that ends a list matches the empty text.
int LookupListIndex(std::optional<ByteView> list, std::string_view text);
// The same over a list's items as PopupLists splits them.
int LookupListIndex(const std::vector<std::string>& items, std::string_view text);

}  // namespace vel
