#pragma once
// What a file that is not a Velmora database is, for messages that tell the user why
// it was refused. Handheld database files are recognised by the eight type and
// creator bytes at offset 60 of their 78-byte header (the kinds are listed in
// HandheldSignature.h, JFile databases of every version among them); any other
// header whose name, type, creator and record list make sense belongs to another
// application.
#include <string>

#include "engine/Bytes.h"

namespace vel {

enum class FileKind { Velmora, Doc, JFile, OtherDatabase, NoDatabase };

FileKind KindOfFile(ByteView contents);

// One line saying what the file is: "a.pdb is a doc file, not a Velmora database.";
// empty text for a Velmora database. File names are shown as they are.
std::string FileKindText(ByteView contents, const std::string& fileName);

}  // namespace vel
