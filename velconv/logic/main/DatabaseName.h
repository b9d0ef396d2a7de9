#pragma once
// The database's name on the handheld comes from people (typed, or given on a command
// line as UTF-8) or from a file's name; the database holds it in Windows-1252, at most
// 31 characters. These are the only ways in.
#include <string>
#include <vector>

#include "platform/TextKinds.h"

namespace vel {

// The name a file proposes: its bare name (no folder, no extension), converted; each
// character the code page lacks is "?" and is added to `lacking`.
DatabaseText DatabaseNameOf(const FileName& file, std::vector<char32_t>& lacking);
DatabaseText DatabaseNameOf(const FileName& file);

// A name given as text; bytes that are no UTF-8 are taken as Windows-1252 as they stand.
DatabaseText DatabaseNameOf(const Utf8& text, std::vector<char32_t>& lacking);

// The characters a database name cannot hold, for a message: "U+65E5 U+672C".
std::string LackingCharacters(const std::vector<char32_t>& lacking);

}  // namespace vel
