#pragma once
// Which handheld file a .pdb or .prc file is, told by the type and creator of its
// Palm database header, the eight bytes at offset 60, as the handheld files' one
// table names them (engine/HandheldSignature.h): a doc file (makedoc converts it), a
// JFile database of any version (jconv95), or a Velmora database (velconv).
#include <string>
#include <string_view>

#include "engine/FileKind.h"
#include "ui/Messages.h"

namespace vel {

// The front-end's names of the kinds it converts; any other file is fkUnknown.
inline constexpr FileKind fkUnknown = FileKind::OtherDatabase;
inline constexpr FileKind fkDoc = FileKind::Doc;
inline constexpr FileKind fkJFile = FileKind::JFile;
inline constexpr FileKind fkVelmora = FileKind::Velmora;

// The kind named by the eight bytes of type and creator (compared exactly).
FileKind KindOfTypeAndCreator(std::string_view typeAndCreator);

// Reads the type and creator of the file. A file that cannot be opened or read gives
// fkUnknown after "Unable to read ..."; a file shorter than 68 bytes or of another
// kind gives fkUnknown after "... is not a pilot doc or DB file. ...", whose ending
// guesses an application for a .prc file.
FileKind ClassifyPalmFile(const std::string& fileName, Messages& messages);

// The same reading told to nobody: fkUnknown for a file that cannot be read or is of
// another kind (a target that may not exist yet, looked at before it is replaced).
FileKind KindOfFile(const std::string& fileName);

}  // namespace vel
