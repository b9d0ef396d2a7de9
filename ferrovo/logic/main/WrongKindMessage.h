#pragma once
// What the front-end says when a menu entry hands it a file that is not .pdb or .prc
// and of a kind the entry does not convert, since some file managers show an entry on
// files it does not expect (Nautilus shows every script on every file; Dolphin goes by
// types with subtypes). Handheld files are told by ClassifyPalmFile.
//
//   automatic update (/U)   any file but a handheld file
//   doc mode (no switch)    a CSV file (.csv), the database entries' file
//   database mode (/D)      a text file (.txt), the doc entries' file
//   doc or database mode    a file whose first 64 KB hold binary data (a NUL byte or
//                           control characters no text holds): an e-book, a picture
// Other files go on as before: a text file of any name may become a doc, a CSV file
// of any name a database; a file that cannot be read is left to the converter.
#include <string>
#include <string_view>

namespace vel {

// The message for a wrong file, e.g. "\"a.csv\" is a CSV file, not a text file
// (.txt) or a pilot doc file (.pdb or .prc): ..."; empty when the file suits.
std::string WrongKindMessage(const std::string& fileName, bool docMode, bool updateMode);

// Whether the bytes are binary data rather than text of any 8-bit encoding or UTF-8.
bool HoldsBinaryData(std::string_view bytes);

}  // namespace vel
