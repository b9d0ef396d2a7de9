#pragma once
// The kinds of handheld file the programs know, told by the eight bytes of type and
// creator at offset 60 of a database header. This one table names them for velconv's
// messages, Ferrovo's recognition and its MIME package, and jconv95's versions, so
// every program calls a file alike.
//
//   "PmDBPmDB"   a Velmora database
//   "TEXtREAd"   a doc file
//   "JbDbJBas"   a JFile database of version 2.x or 3.x
//   "JfDbJFil"   a JFile database of version 4.x (formerly JFile Pro)
//   "JfD5JFi5"   a JFile database of version 5.x
#include <array>
#include <string_view>

#include "engine/FileKind.h"

namespace vel {

struct HandheldSignature {
    std::string_view typeAndCreator;  // the eight bytes at offset 60
    FileKind kind;
    std::string_view version;      // of a JFile database: "2", "4" or "5"; else empty
    std::string_view mimeType;     // the desktop's name for the kind
    std::string_view description;  // "Velmora database", "doc file", "JFile 4.x database"
};

inline constexpr std::array<HandheldSignature, 5> kHandheldSignatures{{
    {"PmDBPmDB", FileKind::Velmora, "", "application/x-velmora-database", "Velmora database"},
    {"TEXtREAd", FileKind::Doc, "", "application/x-pilot-doc", "doc file"},
    {"JbDbJBas", FileKind::JFile, "2", "application/x-jfile-database", "JFile 2.x/3.x database"},
    {"JfDbJFil", FileKind::JFile, "4", "application/x-jfile-database", "JFile 4.x database"},
    {"JfD5JFi5", FileKind::JFile, "5", "application/x-jfile-database", "JFile 5.x database"},
}};

// The row of the eight bytes (compared exactly); nothing for any other database.
const HandheldSignature* SignatureOf(std::string_view typeAndCreator);

}  // namespace vel
