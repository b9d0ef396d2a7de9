/*
 * Tells what a file is from its first bytes. A plausibility check of the 78-byte header comes
 * first; only a header that passes has its eight type and creator bytes looked up in the signature
 * table. KindOfFile gives the kind, and FileKindText turns it into the one line shown to the user.
 * For databases of another application, that line names the type and creator as they stand in the
 * file.
 */
#include "engine/FileKind.h"

#include <algorithm>

#include "engine/DatabaseHeader.h"
#include "engine/HandheldSignature.h"

namespace vel {

namespace {

// Offset of the four type bytes; the four creator bytes follow at 64.
constexpr std::size_t kTypeAt = 60;

bool Printable(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

std::string FourChars(ByteView contents, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(contents.data()) + at, 4);
}

// A header that a handheld could have written: a terminated name, printable type and
// creator, and a record list that fits in the file.
bool LooksLikeDatabase(ByteView contents) {
    if (contents.size() < kHeaderSize) return false;
    auto name = contents.subspan(0, 32);
    auto end = std::find(name.begin(), name.end(), 0);
    // A name with no NUL in its 32 bytes, or a name that is empty, rules the file out.
    if (end == name.end() || end == name.begin()) return false;
    auto typeAndCreator = contents.subspan(kTypeAt, 8);
    if (!std::all_of(typeAndCreator.begin(), typeAndCreator.end(), Printable)) return false;
    // Bytes 76 and 77 hold the record count, big-endian; for example 0x01 0x02 counts 258 records.
    std::size_t records = static_cast<std::size_t>(contents[76]) << 8 | contents[77];
    // The record list follows the header, one entry per record, so a count that needs more bytes
    // than the file has means no database.
    return kHeaderSize + kRecordEntrySize * records <= contents.size();
}

}  // namespace

FileKind KindOfFile(ByteView contents) {
    if (!LooksLikeDatabase(contents)) return FileKind::NoDatabase;
    const HandheldSignature* known =
        SignatureOf(FourChars(contents, kTypeAt) + FourChars(contents, kTypeAt + 4));
    // A sound header whose type and creator are not in the table belongs to another application.
    return known ? known->kind : FileKind::OtherDatabase;
}

std::string FileKindText(ByteView contents, const std::string& fileName) {
    switch (KindOfFile(contents)) {
        case FileKind::Velmora:
            return "";
        case FileKind::Doc:
            return fileName + " is a doc file, not a Velmora database.";
        case FileKind::JFile:
            return fileName + " is a JFile database, not a Velmora database.";
        case FileKind::OtherDatabase:
            return fileName + " is a database of another application (type " + FourChars(contents, kTypeAt) +
                   ", creator " + FourChars(contents, kTypeAt + 4) + "), not a Velmora database.";
        case FileKind::NoDatabase:
            break;
    }
    // NoDatabase breaks out of the switch and gets this line.
    return fileName + " is no handheld database at all.";
}

}  // namespace vel
