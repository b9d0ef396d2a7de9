#pragma once
// The chunk after the fixed part of the application-information block: NUL-terminated
// strings, ended by an empty string (so the first double NUL ends it; bytes after it,
// such as an old writer's "EndJFileData", are ignored). An empty chunk is four zero
// bytes. Groups open with a 5-letter tag and a field letter (a-z for fields 1-26,
// A-Z for 27-52), and the strings up to the next tag are the group's items:
//
//   "popupb" "Red" "Blue" "defltd" "Hi" ""   field 2 lists Red and Blue, field 4's default is Hi
//
// Tags: popup (a popup field's items), deflt (a default value), calv1/calv2 (the
// constants of calculated fields), flllt (a saved filter), soort (a saved sort). An
// item cannot be empty, as that would end the chunk: a blank popup item is the byte
// 0x07, and reading keeps it as that byte.
//
// A string that holds a NUL, or that reads as a group opening ("popupa" as an item),
// cannot be written: it would end the chunk or move the items after it to another
// group.
//
// Reading prefers a parse over no parse: a chunk without its final NUL ends at the
// end of the block, and strings before the first tag are dropped with a warning.
#include <optional>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "tools/jconv/JFileDatabase.h"

namespace jconv {

inline constexpr char kBlankItem = '\x07';

// Fills the fields' popup lists and defaults, and the other groups, from the chunk.
void ReadExtraDataChunk(vel::ByteView chunk, JFileDatabase& database, std::vector<std::string>& warnings);

// The chunk of a database written in `version`. JFile 2.x and 3.x know only popup
// lists, so for them the rest is left out with a warning.
vel::Bytes BuildExtraDataChunk(const JFileDatabase& database, JFileVersion version,
                               std::vector<std::string>& warnings);

// What the chunk of a database written in `version` cannot hold: the first item that
// holds a NUL or reads as a group opening, and where it is; nothing when all can be
// written.
std::optional<std::string> ChunkProblem(const JFileDatabase& database, JFileVersion version);

// The bytes the popup lists take in the chunk (tags and terminators included).
std::size_t PopupBytes(const JFileDatabase& database);

}  // namespace jconv
