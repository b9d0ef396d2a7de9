/*
 * Reads and writes the definition record field by field in the order of its layout, so that
 * parsing and serializing mirror each other. Both ReadMasterRecord overloads find record 0 through
 * the first entry of the record list that follows the header. They then hand its bytes to
 * ParseMasterRecord. The remaining functions answer questions about a parsed record: default names
 * and order, the display order, visibility and the items of a list record.
 */
#include "engine/MasterRecord.h"

#include <fstream>

namespace vel {

namespace {

// Reads in the same order WriteBlock writes; the two must change together, or every later field
// shifts.
void ReadBlock(ByteReader& in, InfoBlock& b) {
    b.word1 = in.BE16();
    b.word2 = in.BE16();
    in.Raw(b.text1);
    in.Raw(b.text2);
    b.long1 = in.BE32();
    b.long2 = in.BE32();
}

void WriteBlock(ByteWriter& out, const InfoBlock& b) {
    out.BE16(b.word1);
    out.BE16(b.word2);
    out.Raw(b.text1);
    out.Raw(b.text2);
    out.BE32(b.long1);
    out.BE32(b.long2);
}

void ReadField(ByteReader& in, FieldEntry& e) {
    e.type = in.BE16();
    e.maxLength = in.BE16();
    e.wordE1 = in.BE16();
    e.columnWidth = in.BE16();
    e.visible = in.BE16();
    e.wordE2 = in.BE16();
    // E3 and E4 are single bytes, read unsigned and kept as signed values.
    e.byteE3 = static_cast<std::int8_t>(in.U8());
    e.byteE4 = static_cast<std::int8_t>(in.U8());
    in.Raw(e.typeSettings);
    e.wordE5 = in.BE16();
    in.Raw(e.name);
}

void WriteField(ByteWriter& out, const FieldEntry& e) {
    // The six leading words go out in layout order, each as its low 16 bits.
    for (auto w : {e.type, e.maxLength, e.wordE1, e.columnWidth, e.visible, e.wordE2})
        out.BE16(static_cast<std::uint32_t>(w));
    out.U8(static_cast<std::uint8_t>(e.byteE3));
    out.U8(static_cast<std::uint8_t>(e.byteE4));
    out.Raw(e.typeSettings);
    out.BE16(static_cast<std::uint32_t>(e.wordE5));
    out.Raw(e.name);
}

}  // namespace

MasterRecord ParseMasterRecord(ByteView bytes) {
    // At most 2038 bytes are read, so whatever follows the record in a file is ignored.
    ByteReader in(bytes.subspan(0, std::min(bytes.size(), kMasterRecordSize)));
    MasterRecord r;
    r.uniqueCounter = in.BE32();
    ReadBlock(in, r.blockA);
    ReadBlock(in, r.blockB);
    for (auto& b : r.bytePairs) b = in.U8();
    r.wordW1 = in.BE16();
    r.wordW2 = in.BE16();
    r.wordW3 = in.BE16();
    in.Raw(r.password);
    for (auto& field : r.fields) ReadField(in, field);
    r.wordW4 = in.BE16();
    in.Raw(r.textT1);
    r.recordPrefixFlag = in.BE16();
    r.wordW5 = in.BE16();
    r.wordW6 = in.BE16();
    r.wordW7 = in.BE16();
    in.Raw(r.fieldOrder);
    for (auto& f : r.fieldOrder)
        if (f < 0 || f >= kFieldCount) f = 0;
    in.Raw(r.tableT2);
    in.Raw(r.tableT3);
    return r;
}

Bytes SerializeMasterRecord(const MasterRecord& r) {
    Bytes bytes;
    bytes.reserve(kMasterRecordSize);
    ByteWriter out(bytes);
    out.BE32(r.uniqueCounter);
    WriteBlock(out, r.blockA);
    WriteBlock(out, r.blockB);
    for (auto b : r.bytePairs) out.U8(b);
    out.BE16(r.wordW1);
    out.BE16(r.wordW2);
    out.BE16(r.wordW3);
    out.Raw(r.password);
    for (const auto& field : r.fields) WriteField(out, field);
    out.BE16(r.wordW4);
    out.Raw(r.textT1);
    // The four words after T1 go out in layout order, matching the four reads above.
    for (auto w : {r.recordPrefixFlag, r.wordW5, r.wordW6, r.wordW7}) out.BE16(static_cast<std::uint32_t>(w));
    out.Raw(r.fieldOrder);
    out.Raw(r.tableT2);
    out.Raw(r.tableT3);
    return bytes;
}

int ReadMasterRecord(MasterRecord& record, const DatabaseHeader& header, ByteView fileBytes) {
    // Record 0 exists only when the header counts at least one record.
    if (header.recordCount == 0) return 0;
    // The first entry of the record list begins with the file offset of record 0.
    std::uint32_t offset = ByteReader(fileBytes.subspan(std::min(fileBytes.size(), kHeaderSize))).BE32();
    // An offset exactly at the end of the file passes, and the record then parses as all zeros.
    if (offset > fileBytes.size()) return 0;
    record = ParseMasterRecord(fileBytes.subspan(offset));
    return 1;
}

int ReadMasterRecord(MasterRecord& record, const DatabaseHeader& header, const std::string& fileName) {
    if (header.recordCount == 0) return 0;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return 0;
    std::uint8_t entry[4] = {};
    in.seekg(kHeaderSize);
    // A failed seek or short read leaves zeros in entry, giving offset 0 or a partial value.
    if (in) in.read(reinterpret_cast<char*>(entry), 4);
    std::uint32_t offset = ByteReader(ByteView(entry, 4)).BE32();
    // The clear call resets a failed or end-of-file read so that the seek to the end can still
    // measure the size.
    in.clear();
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::uint64_t>(in.tellg());
    if (!in || offset > size) return 0;
    Bytes bytes(kMasterRecordSize, 0);
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.data()), kMasterRecordSize);
    // A record cut short by the end of the file keeps only the bytes read; ParseMasterRecord takes
    // the rest as 0.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    record = ParseMasterRecord(bytes);
    return 1;
}

void SetDefaultMasterRecord(MasterRecord& record) {
    record = MasterRecord{};
    for (int f = 0; f < kFieldCount; ++f) {
        // Names count from 1, so field 0 is "Field 1". Every type stays 0, so no field is in use
        // yet.
        record.SetFieldName(f, "Field " + std::to_string(f + 1));
        record.fieldOrder[f] = static_cast<std::int8_t>(f);
    }
}

std::vector<int> FieldsInDisplayOrder(const MasterRecord& record) {
    std::vector<int> fields;
    // Walks fieldOrder rather than field numbers and skips slots not in use; a field listed twice
    // appears twice.
    for (auto f : record.fieldOrder)
        if (record.FieldInUse(f)) fields.push_back(f);
    return fields;
}

int FieldIsVisible(const MasterRecord& record, int f) {
    if (f < 0 || f >= kFieldCount) return 0;
    const FieldEntry& e = record.fields[f];
    // Type 0 and types outside 1..15 hide the field whatever its flag says.
    return e.type >= 1 && e.type <= 15 ? e.visible : 0;
}

std::optional<std::string> ListItem(ByteView list, int k) {
    std::size_t at = 0;
    for (int i = 0;; ++i) {
        std::size_t end = at;
        while (end < list.size() && list[end] != 0) ++end;
        // Running off the end in the middle of an item gives nothing. Ending exactly after a NUL
        // gives an empty item: in "a\0", item 1 is empty.
        if (end >= list.size() && end > at) return std::nullopt;  // item without its NUL
        std::string item(reinterpret_cast<const char*>(list.data()) + at, end - at);
        if (i == k) return item;
        // The empty item ends the list, so no later index can be reached.
        if (item.empty()) return std::nullopt;  // the list ended before item k
        at = end + 1;
    }
}

}  // namespace vel
