/*
 * Parses a JFile database image into a JFileDatabase, gathering a fatal error, per-record errors
 * and warnings. ReadJFile checks the type and creator, refuses an encrypted 5.x file and validates
 * the container with CheckContainer. It then slices the application-information block up to the
 * first record. From that block it reads the marker, the field count and fields, the version's
 * settings and the trailing extra-data chunk. Last, ReadRows decodes each record not marked
 * deleted, in the row format of its version. Layout holds the offsets that differ between the two
 * layouts, and At clamps every offset to its buffer.
 */
#include "tools/jconv/JFileReader.h"

#include <algorithm>

#include "engine/DatabaseFile.h"
#include "engine/DatabaseHeader.h"
#include "engine/HandheldSignature.h"
#include "tools/jconv/ExtraDataChunk.h"

namespace jconv {
namespace {

constexpr std::uint8_t kDeletedRecord = 0x80;

// Offsets of the fixed part that differ between the two layouts.
struct Layout {
    int maxFields;
    std::size_t fixedSize;
    std::size_t types, count, widths;  // names are at 0
};

// The three offsets are those of the types, the field count and the widths. The settings offsets
// are fixed in ReadBlockV2 and ReadBlockV4 instead.
constexpr Layout kLayoutV2{kMaxFieldsV2, kAppInfoSizeV2, 420, 460, 464};
constexpr Layout kLayoutV4{kMaxFieldsV4, kAppInfoSizeV4, 1050, 1150, 1154};

// Stops at the first NUL, after size bytes, or at the buffer's end, whichever comes first. A fixed
// slot with no NUL therefore yields all size bytes, and a truncated block yields a shorter text.
std::string Text(vel::ByteView bytes, std::size_t at, std::size_t size) {
    std::string text;
    for (std::size_t i = at; i < at + size && i < bytes.size() && bytes[i] != 0; ++i)
        text += static_cast<char>(bytes[i]);
    return text;
}

// Spells the word's four bytes, most significant first, through Printable, so unprintable bytes
// show as '?'.
std::string Quoted(std::uint32_t word) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>(word >> shift & 0xFF);
    return "\"" + Printable(text) + "\"";
}

vel::ByteReader At(vel::ByteView bytes, std::size_t at) {
    // Clamping turns an offset past the buffer into an empty reader rather than an out-of-range
    // subspan.
    return vel::ByteReader(bytes.subspan(std::min(at, bytes.size())));
}

int FieldCount(vel::ByteView block, const Layout& layout, std::vector<std::string>& warnings) {
    // Read as signed, so a stored 0xFFFF is -1 and clamps to 0 below.
    int stored = static_cast<std::int16_t>(At(block, layout.count).BE16());
    int named = 0;
    for (int f = 0; f < layout.maxFields; ++f)
        if (!Text(block, static_cast<std::size_t>(f) * kFieldNameSize, kFieldNameSize).empty()) ++named;
    int count = std::clamp(stored, 0, layout.maxFields);
    if (count != stored)
        warnings.push_back("the database gives " + std::to_string(stored) + " fields; read as " +
                           std::to_string(count));
    // A zero or clamped-negative count with names present falls back to the number of names:
    // stored 0 with 5 names gives 5.
    if (count == 0 && named > 0) count = named;
    // Names can leave gaps, so a mismatch only warns and the count stands.
    if (count != named)
        warnings.push_back("the database gives " + std::to_string(count) + " fields but names " +
                           std::to_string(named));
    return count;
}

void ReadFields(vel::ByteView block, const Layout& layout, int count, JFileDatabase& db) {
    db.fields.resize(static_cast<std::size_t>(count));
    // Types and widths are parallel arrays, read one entry per field in step with the names.
    vel::ByteReader types = At(block, layout.types), widths = At(block, layout.widths);
    for (std::size_t f = 0; f < db.fields.size(); ++f) {
        db.fields[f].name = Text(block, f * kFieldNameSize, kFieldNameSize);
        db.fields[f].type = types.BE16();
        db.fields[f].width = static_cast<std::int16_t>(widths.BE16());
    }
}

// Data width, sort, find and filter settings: the same sequence in both layouts.
void ReadSettings(vel::ByteReader in, JFileDatabase& db) {
    db.dataWidth = static_cast<std::int16_t>(in.BE16());
    for (auto& s : db.sortFields) s = static_cast<std::int16_t>(in.BE16());
    db.findField = static_cast<std::int16_t>(in.BE16());
    db.filterField = static_cast<std::int16_t>(in.BE16());
}

void ReadBlockV2(vel::ByteView block, JFileDatabase& db) {
    // ReadSettings takes six 16-bit words (12 bytes), ending where the find text begins at 516.
    ReadSettings(At(block, 504), db);
    db.findString = Text(block, 516, kSearchTextSize);
    db.filterString = Text(block, 532, kSearchTextSize);
    vel::ByteReader in = At(block, 548);
    // The word that holds lockPassword here holds flags in the 4.x layout.
    db.lockPassword = in.BE16();
    db.firstColumn = static_cast<std::int16_t>(in.BE16());
    db.password = Text(block, 552, kPasswordSize);
}

void ReadBlockV4(vel::ByteView block, JFileDatabase& db) {
    ReadSettings(At(block, 1254), db);
    db.findString = Text(block, 1266, kSearchTextSize);
    db.filterString = Text(block, 1282, kSearchTextSize);
    vel::ByteReader in = At(block, 1298);
    db.flags = in.BE16();
    db.firstColumn = static_cast<std::int16_t>(in.BE16());
    // Two parallel u32 arrays, each of 50 entries. All slots are read to keep both readers in
    // step, but only slots of existing fields are stored.
    vel::ByteReader extra = At(block, 1302), extra2 = At(block, 1502);
    for (std::size_t f = 0; f < static_cast<std::size_t>(kMaxFieldsV4); ++f) {
        std::uint32_t a = extra.BE32(), b = extra2.BE32();
        if (f < db.fields.size()) db.fields[f].extra = a, db.fields[f].extra2 = b;
    }
}

void CheckMarker(const JFileDatabase& db, std::vector<std::string>& warnings) {
    // The 4.x marker is accepted in either layout and the 2.x marker only in 2.x. Any other marker
    // only warns, and the layout chosen by type and creator stands.
    bool expected = db.marker == kMarkerV4 || (db.version == JFileVersion::V2 && db.marker == kMarkerV2);
    if (!expected)
        warnings.push_back("unexpected marker " + std::to_string(db.marker) +
                           " in the application information block; read as JFile " +
                           std::string(VersionName(db.version)));
}

// Values are NUL-separated in order, and at skips past each NUL. If the record ends early, the
// remaining values stay empty; a last text without a NUL runs to the record's end.
Row RecordV2(vel::ByteView record, std::size_t count) {
    Row row(count);
    std::size_t at = 0;
    for (auto& value : row) {
        if (at >= record.size()) break;
        value = Text(record, at, record.size() - at);
        at += value.size() + 1;
    }
    return row;
}

// The 2*count length bytes come first. With count 2 and lengths 4 and 1, the texts start at 4 and
// 8. Each text stops at its NUL, so the stored NUL is dropped. A value starting at or past the
// record's end stays empty.
Row RecordV4(vel::ByteView record, std::size_t count) {
    Row row(count);
    vel::ByteReader lengths(record);
    std::size_t at = 2 * count;
    for (auto& value : row) {
        std::size_t length = lengths.BE16();
        if (at < record.size()) value = Text(record, at, length);
        at += length;
    }
    return row;
}

// The block runs from its offset to the first record, or to the end of the file.
std::size_t BlockEnd(const vel::DatabaseHeader& header, vel::ByteView file) {
    // With no records there is no first entry to bound the block.
    if (header.recordCount == 0) return file.size();
    std::uint32_t first = At(file, vel::kHeaderSize).BE32();
    // The first offset bounds the block only if it lies after the block's start and within the
    // file. Otherwise the file's end is used, so a bad first offset cannot make the block's size
    // negative.
    return first > header.appInfoOffset && first <= file.size() ? first : file.size();
}

std::optional<std::string> CheckContainer(const vel::DatabaseHeader& header, vel::ByteView file,
                                          const Layout& layout) {
    // Computed in 64 bits so the product cannot wrap.
    std::uint64_t listEnd = vel::kHeaderSize + std::uint64_t{vel::kRecordEntrySize} * header.recordCount;
    if (listEnd > file.size())
        return "the record list of " + std::to_string(header.recordCount) +
               " records runs past the end of the file";
    if (header.appInfoOffset == 0) return std::string("the database has no application information block");
    if (header.appInfoOffset >= file.size())
        return "the application information block at offset " + std::to_string(header.appInfoOffset) +
               " lies past the end of the file";
    // No underflow: the offset was just checked to lie inside the file, and BlockEnd returns
    // either the file's size or an offset above appInfoOffset.
    std::size_t held = BlockEnd(header, file) - header.appInfoOffset;
    if (held < layout.fixedSize)
        return "the application information block holds " + std::to_string(held) +
               " bytes; this layout needs " + std::to_string(layout.fixedSize);
    return std::nullopt;
}

void ReadRows(const vel::DatabaseHeader& header, vel::ByteView file, JFileDatabase& db, ReadResult& result) {
    const int n = header.recordCount;
    for (int i = 0; i < n; ++i) {
        // CheckContainer has already made sure that every entry lies within the file.
        vel::ByteReader entry =
            At(file, vel::kHeaderSize + vel::kRecordEntrySize * static_cast<std::size_t>(i));
        std::uint32_t offset = entry.BE32();
        std::uint8_t attributes = entry.U8();
        if (attributes & kDeletedRecord) continue;
        std::optional<std::uint32_t> next;
        // The next entry's offset is taken even when that record is deleted, since deleted records
        // keep their place in the list.
        if (i + 1 < n) next = At(file, vel::kHeaderSize + vel::kRecordEntrySize * (i + 1u)).BE32();
        const std::string where = "record " + std::to_string(i + 1) + ": ";
        // An offset equal to the file's size passes and reads as an empty record.
        if (offset > file.size()) {
            result.recordErrors.push_back(where + "its offset " + std::to_string(offset) +
                                          " lies past the end of the file");
            continue;
        }
        // Reported and skipped; the remaining records still read.
        if (next && *next < offset) {
            result.recordErrors.push_back(where + "its offset " + std::to_string(offset) +
                                          " lies after the next record's (" + std::to_string(*next) + ")");
            continue;
        }
        // An empty record is a short one: all its fields are empty.
        auto span = vel::LocateRecord(offset, next, file.size());
        // When LocateRecord gives no span, the record is read from an empty view, so every value
        // is empty.
        vel::ByteView record = span ? file.subspan(span->start, span->length) : vel::ByteView{};
        db.rows.push_back(db.version == JFileVersion::V2 ? RecordV2(record, db.fields.size())
                                                         : RecordV4(record, db.fields.size()));
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    // Bytes outside 0x20 to 0x7E become '?'. This holds whether char is signed or not, since
    // negative values fail the first test.
    for (char c : text) out += c >= 0x20 && c < 0x7F ? c : '?';
    return out;
}

ReadResult ReadJFile(vel::ByteView file) {
    ReadResult result;
    // ParseHeader needs the full header to be present.
    if (file.size() < vel::kHeaderSize) {
        result.error = "the file is too short for a database (" + std::to_string(file.size()) + " bytes)";
        return result;
    }
    const vel::DatabaseHeader header = vel::ParseHeader(file);
    auto version = JFileVersionOf(header.type, header.creator);
    if (!version) {
        // The kinds the programs know are named alike in all of them.
        std::string typeAndCreator;
        // Rebuilds the eight bytes high byte first, so the signature table can name the other
        // program's kind in the message.
        for (std::uint32_t word : {header.type, header.creator})
            for (int shift = 24; shift >= 0; shift -= 8)
                typeAndCreator += static_cast<char>((word >> shift) & 0xFF);
        const vel::HandheldSignature* known = vel::SignatureOf(typeAndCreator);
        std::string kind = known ? " but a " + std::string(known->description) : "";
        result.error = "not a JFile database" + kind + ": its type and creator are " + Quoted(header.type) +
                       " " + Quoted(header.creator);
        return result;
    }
    // Only 5.x databases are checked for the encryption bit in the header's version word.
    if (*version == JFileVersion::V5 && (header.version & kEncryptedV5)) {
        result.error = "the database is encrypted; jconv95 cannot read encrypted JFile 5 databases";
        return result;
    }
    const Layout& layout = *version == JFileVersion::V2 ? kLayoutV2 : kLayoutV4;
    if (auto problem = CheckContainer(header, file, layout)) {
        result.error = *problem;
        return result;
    }
    // CheckContainer guarantees a valid start offset and at least fixedSize bytes in the block.
    vel::ByteView block = file.subspan(header.appInfoOffset, BlockEnd(header, file) - header.appInfoOffset);

    JFileDatabase db;
    db.version = *version;
    db.title = vel::TextOf(header.name);
    db.databaseFlags = header.version;
    // In both layouts the marker is the word right after the field count.
    db.marker = At(block, layout.count + 2).BE16();
    CheckMarker(db, result.warnings);
    // Fields must exist before ReadBlockV4, which stores extra values only for existing fields.
    ReadFields(block, layout, FieldCount(block, layout, result.warnings), db);
    if (*version == JFileVersion::V2)
        ReadBlockV2(block, db);
    else
        ReadBlockV4(block, db);
    // The chunk begins right after the fixed part; the fixedSize check makes this subspan valid.
    ReadExtraDataChunk(block.subspan(layout.fixedSize), db, result.warnings);
    // Rows need db.version and the final field count, so they are read last.
    ReadRows(header, file, db, result);
    result.database = std::move(db);
    return result;
}

}  // namespace jconv
