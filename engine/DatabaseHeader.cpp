/*
 * Converts between the 78-byte big-endian header and DatabaseHeader, and writes headers and
 * record-list entries to a stream. ParseHeader and SerializeHeader take the fields in the same
 * order, the order of the layout, so each undoes the other. ReadHeader and WriteHeader wrap them
 * around a file or stream. SetDefaultHeader fills in the values of a new database.
 */
#include "engine/DatabaseHeader.h"

#include <fstream>
#include <ostream>

namespace vel {

DatabaseHeader ParseHeader(ByteView bytes) {
    ByteReader in(bytes);
    DatabaseHeader h;
    in.Raw(h.name);
    h.attributes = in.BE16();
    h.version = in.BE16();
    h.creationDate = in.BE32();
    h.modificationDate = in.BE32();
    h.lastBackupDate = in.BE32();
    h.modificationNumber = in.BE32();
    h.appInfoOffset = in.BE32();
    h.sortInfoOffset = in.BE32();
    h.type = in.BE32();
    h.creator = in.BE32();
    h.uniqueIdSeed = in.BE32();
    h.nextRecordList = in.BE32();
    h.recordCount = in.BE16();
    return h;
}

Bytes SerializeHeader(const DatabaseHeader& h) {
    Bytes bytes;
    bytes.reserve(kHeaderSize);
    ByteWriter out(bytes);
    out.Raw(h.name);
    out.BE16(h.attributes);
    out.BE16(h.version);
    // The ten 32-bit fields between version and record count, in header order.
    for (std::uint32_t v :
         {h.creationDate, h.modificationDate, h.lastBackupDate, h.modificationNumber, h.appInfoOffset,
          h.sortInfoOffset, h.type, h.creator, h.uniqueIdSeed, h.nextRecordList})
        out.BE32(v);
    out.BE16(h.recordCount);
    return bytes;
}

int ReadHeader(DatabaseHeader& header, const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return 0;
    // Zeroed first, so the bytes that a file shorter than 78 bytes lacks are parsed as 0.
    char buffer[kHeaderSize] = {};
    in.read(buffer, kHeaderSize);
    header = ParseHeader(ByteView(reinterpret_cast<const std::uint8_t*>(buffer), kHeaderSize));
    return header.creator == kVelmoraCreator ? 1 : -1;
}

void SetDefaultHeader(DatabaseHeader& header, const std::string& name) {
    header = DatabaseHeader{};
    SetText(header.name, name);
    header.attributes = 8;  // the backup bit
    header.creationDate = 0x3548E7FE;
    header.modificationDate = 0x3548E803;
    header.modificationNumber = 86;
    // WriteDatabase sets this offset and the record count again from the records it writes.
    header.appInfoOffset = 416;
    header.type = kVelmoraCreator;
    header.creator = kVelmoraCreator;
}

void WriteHeader(std::ostream& out, const DatabaseHeader& header) {
    Bytes bytes = SerializeHeader(header);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteRecordEntry(std::ostream& out, std::uint32_t offset) {
    Bytes bytes;
    ByteWriter w(bytes);
    w.BE32(offset);
    // The entry's attributes and 3-byte unique ID, always written as 0.
    w.Zeros(4);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vel
