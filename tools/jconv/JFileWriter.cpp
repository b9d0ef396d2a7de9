/*
 * Serialises a JFileDatabase as a JFile 2 or 4 database image; a 5.x request is written as 4.x.
 * WriteJFile first rejects a database that breaks the target's limits, reporting only the first
 * problem found, and collects warnings. It then builds the header, the application-information
 * block and each record. It lays them out as header, record list, two zero bytes, block, then
 * records. Record offsets in the list are summed from the block's end, so the block and records
 * must be written in exactly that order.
 */
#include "tools/jconv/JFileWriter.h"

#include <ctime>
#include <optional>

#include "engine/DatabaseHeader.h"
#include "tools/jconv/ExtraDataChunk.h"
#include "tools/jconv/JFileReader.h"

namespace jconv {
namespace {

constexpr std::uint16_t kBackupAttribute = 0x0008;
constexpr std::uint32_t kSecondsFrom1904To1970 = 2082844800u;

std::string FieldWhere(const JFileDatabase& db, std::size_t f) {
    return "field " + std::to_string(f + 1) + " (\"" + Printable(db.fields[f].name) + "\")";
}

// 2.x limits each value's length, while 4.x limits the sum of a record's value lengths, NULs not
// counted.
std::optional<std::string> ValueProblem(const JFileDatabase& db, JFileVersion version) {
    for (std::size_t r = 0; r < db.rows.size(); ++r) {
        const Row& row = db.rows[r];
        std::size_t total = 0;
        for (std::size_t f = 0; f < row.size(); ++f) {
            total += row[f].size();
            if (version == JFileVersion::V2 && row[f].size() > kMaxValueV2)
                return "record " + std::to_string(r + 1) + ", " + FieldWhere(db, f) + ": the value has " +
                       std::to_string(row[f].size()) + " characters; a JFile 2 value holds at most " +
                       std::to_string(kMaxValueV2);
        }
        if (version != JFileVersion::V2 && total > kMaxRecordV4)
            return "record " + std::to_string(r + 1) + ": its values have " + std::to_string(total) +
                   " characters together; a JFile 4 record holds at most " + std::to_string(kMaxRecordV4);
    }
    return std::nullopt;
}

// Called only for 2.x targets.
std::optional<std::string> OldVersionProblem(const JFileDatabase& db) {
    for (std::size_t f = 0; f < db.fields.size(); ++f)
        if (auto later = LaterVersionTypeName(db.fields[f].type))
            return FieldWhere(db, f) + " is of type " + *later +
                   ", which JFile 2 and 3 do not know; write a JFile 4 database instead (--format 4)";
    if (PopupBytes(db) > kMaxPopupBytesV2)
        return "the popup lists take " + std::to_string(PopupBytes(db)) +
               " bytes; JFile 2 and 3 hold at most " + std::to_string(kMaxPopupBytesV2);
    if (db.password.size() > kMaxPassword)
        return "the password has " + std::to_string(db.password.size()) +
               " characters; JFile 2 and 3 hold at most " + std::to_string(kMaxPassword);
    return std::nullopt;
}

std::optional<std::string> LimitProblem(const JFileDatabase& db, JFileVersion version) {
    const int max = MaxFields(version);
    // Must run before Warn, which reads db.fields.back() and so needs at least one field.
    if (db.fields.empty()) return std::string("the database has no fields");
    if (static_cast<int>(db.fields.size()) > max)
        return "the database has " + std::to_string(db.fields.size()) + " fields; a JFile " +
               std::string(VersionName(version)) + " database holds at most " + std::to_string(max);
    if (db.rows.size() > kMaxRecords)
        return "the database has " + std::to_string(db.rows.size()) + " records; a database holds at most " +
               std::to_string(kMaxRecords);
    if (version == JFileVersion::V2)
        if (auto problem = OldVersionProblem(db)) return problem;
    // Checks run in order: fields, records, 2.x-only features, extra-data chunk, values.
    if (auto problem = ChunkProblem(db, version)) return problem;
    return ValueProblem(db, version);
}

void Warn(const JFileDatabase& db, JFileVersion version, std::vector<std::string>& warnings) {
    if (version != JFileVersion::V2 && !db.password.empty())
        warnings.push_back("JFile 4 and later keep no password in the database; it is written without one");
    // Only the low byte is compared, so a protected or hidden checkbox field also warns.
    if (version == JFileVersion::V2 && (db.fields.back().type & 0xFF) == type::kBoolean)
        warnings.push_back(
            "the last field is a checkbox field, which JFile 2.2 does not accept in that place");
}

// Writes a text into a fixed field, cut to leave room for its NUL.
void FixedText(vel::ByteWriter& out, std::string_view text, std::size_t size) {
    // Needs size of at least 1. A 25-character name in a 21-byte slot keeps 20 characters, and the
    // rest is zero-filled to exactly size bytes.
    text = text.substr(0, std::min(text.size(), size - 1));
    out.Raw(vel::ViewOf(text));
    out.Zeros(size - text.size());
}

// Always writes exactly slots values: each existing field's value, then unused for the remaining
// slots. put chooses a 16- or 32-bit write.
void PerField(vel::ByteWriter& out, const JFileDatabase& db, int slots, auto value, std::uint32_t unused,
              void (vel::ByteWriter::*put)(std::uint32_t)) {
    for (int f = 0; f < slots; ++f) {
        auto i = static_cast<std::size_t>(f);
        (out.*put)(i < db.fields.size() ? value(db.fields[i]) : unused);
    }
}

// The same word order ReadSettings reads, followed by the two search texts.
void Settings(vel::ByteWriter& out, const JFileDatabase& db) {
    out.BE16(static_cast<std::uint16_t>(db.dataWidth));
    for (auto s : db.sortFields) out.BE16(static_cast<std::uint16_t>(s));
    out.BE16(static_cast<std::uint16_t>(db.findField));
    out.BE16(static_cast<std::uint16_t>(db.filterField));
    FixedText(out, db.findString, kSearchTextSize);
    FixedText(out, db.filterString, kSearchTextSize);
}

vel::Bytes AppInfo(const JFileDatabase& db, JFileVersion version, std::vector<std::string>& warnings) {
    const bool v2 = version == JFileVersion::V2;
    const int slots = MaxFields(version);
    vel::Bytes block;
    vel::ByteWriter out(block);
    for (int f = 0; f < slots; ++f)
        FixedText(out,
                  f < static_cast<int>(db.fields.size()) ? db.fields[static_cast<std::size_t>(f)].name : "",
                  kFieldNameSize);
    PerField(
        out, db, slots, [](const JFileField& f) { return f.type; }, type::kString, &vel::ByteWriter::BE16);
    // The real field count, not the slot count.
    out.BE16(static_cast<std::uint32_t>(db.fields.size()));
    // A 2.x block read with the other marker gets it back; every other one the 2.x header's own.
    const bool keepsOther = db.version == JFileVersion::V2 && db.marker == kMarkerV4;
    out.BE16(v2 && !keepsOther ? kMarkerV2 : kMarkerV4);
    PerField(
        out, db, slots, [](const JFileField& f) { return static_cast<std::uint16_t>(f.width); },
        static_cast<std::uint16_t>(kDefaultWidth), &vel::ByteWriter::BE16);
    Settings(out, db);
    // The same word holds lockPassword in 2.x and flags in 4.x, matching the reader.
    out.BE16(v2 ? db.lockPassword : db.flags);
    out.BE16(static_cast<std::uint16_t>(db.firstColumn));
    if (v2) {
        FixedText(out, db.password, kPasswordSize);
    } else {
        PerField(
            out, db, slots, [](const JFileField& f) { return f.extra; }, 0, &vel::ByteWriter::BE32);
        PerField(
            out, db, slots, [](const JFileField& f) { return f.extra2; }, 0, &vel::ByteWriter::BE32);
    }
    // Appended right after the fixed part, where the reader expects the chunk; it may add
    // warnings.
    out.Raw(BuildExtraDataChunk(db, version, warnings));
    return block;
}

// Writes exactly count values: missing ones as empty, extras dropped. In 4.x each length includes
// the NUL, so "abc" is stored as 4.
vel::Bytes Record(const Row& row, std::size_t count, JFileVersion version) {
    vel::Bytes record;
    vel::ByteWriter out(record);
    auto value = [&](std::size_t f) -> std::string_view {
        return f < row.size() ? row[f] : std::string_view();
    };
    if (version != JFileVersion::V2)
        for (std::size_t f = 0; f < count; ++f) out.BE16(static_cast<std::uint32_t>(value(f).size() + 1));
    for (std::size_t f = 0; f < count; ++f) {
        out.Raw(vel::ViewOf(value(f)));
        out.U8(0);
    }
    return record;
}

vel::DatabaseHeader Header(const JFileDatabase& db, JFileVersion version, std::uint32_t palmTime) {
    vel::DatabaseHeader header;
    vel::SetText(header.name, std::string_view(db.title).substr(0, std::min(db.title.size(), kMaxTitle)));
    header.attributes = kBackupAttribute;
    header.creationDate = header.modificationDate = palmTime;
    header.recordCount = static_cast<std::uint16_t>(db.rows.size());
    header.appInfoOffset = vel::AppInfoOffsetFor(header.recordCount);
    header.type = TypeOf(version);
    header.creator = CreatorOf(version);
    // One past the highest unique ID given below, since IDs run from 1 to the record count.
    header.uniqueIdSeed = header.recordCount + 1u;
    return header;
}

}  // namespace

WriteResult WriteJFile(const JFileDatabase& db, JFileVersion version, std::uint32_t palmTime) {
    // From here on, the 4.x type, creator and limits apply.
    if (version == JFileVersion::V5) version = JFileVersion::V4;
    WriteResult result;
    if (auto problem = LimitProblem(db, version)) {
        result.error = *problem;
        return result;
    }
    Warn(db, version, result.warnings);
    const vel::DatabaseHeader header = Header(db, version, palmTime);
    const vel::Bytes block = AppInfo(db, version, result.warnings);
    std::vector<vel::Bytes> records;
    records.reserve(db.rows.size());
    for (const Row& row : db.rows) records.push_back(Record(row, db.fields.size(), version));

    vel::Bytes& file = result.bytes;
    file = vel::SerializeHeader(header);
    vel::ByteWriter out(file);
    // With the block at appInfoOffset, record 1 starts at appInfoOffset plus the block's size.
    // Each later record starts after the sizes of those before it.
    std::uint32_t offset = header.appInfoOffset + static_cast<std::uint32_t>(block.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.BE32(offset);
        // Zero attributes, so no record is marked deleted.
        out.U8(0);
        const auto id = static_cast<std::uint32_t>(i + 1);
        // A 1-based 24-bit unique ID, high byte first.
        out.U8(id >> 16), out.U8(id >> 8), out.U8(id);
        offset += static_cast<std::uint32_t>(records[i].size());
    }
    out.Zeros(2);
    out.Raw(block);
    for (const auto& record : records) out.Raw(record);
    return result;
}

// Adds the 1904-to-1970 offset to the Unix time and keeps the low 32 bits.
std::uint32_t PalmTimeNow() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)) +
                                      kSecondsFrom1904To1970);
}

}  // namespace jconv
