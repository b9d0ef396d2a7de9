#pragma once
// Which handheld file a .pdb or .prc file is, told by the type and creator of its
// Palm database header: the eight bytes at offset 60.
//
//   "TEXtREAd"                      a doc file (makedoc converts it)
//   "JbDbJBas", "JfDbJFil", "JfD5JFi5"   a JFile database of version 2/3, 4 or 5 (jconv95)
//   "PmDBPmDB"                      a Velmora database (velconv)
#include <string>
#include <string_view>

#include "ui/Messages.h"

namespace vel {

enum FileKind { fkUnknown = 0, fkDoc = 1, fkJFile = 2, fkVelmora = 3 };

// The kind named by the eight bytes of type and creator (compared exactly).
FileKind KindOfTypeAndCreator(std::string_view typeAndCreator);

// Reads the type and creator of the file. A file that cannot be opened or read gives
// fkUnknown after "Unable to read ..."; a file shorter than 68 bytes or of another
// kind gives fkUnknown after "... is not a pilot doc or DB file. ...", whose ending
// guesses an application for a .prc file.
FileKind ClassifyPalmFile(const std::string& fileName, Messages& messages);

}  // namespace vel
