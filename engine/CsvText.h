#pragma once
// The bytes of a CSV file as the reader takes them: Windows-1252 text. A file that
// starts with the UTF-8 byte-order mark, any file when UTF-8 is chosen, and a file
// that is UTF-8 throughout and holds characters beyond ASCII when the encoding is
// Automatic, is converted; the mark is no part of the data. A file holding NUL bytes (a
// database, a UTF-16 text, any binary file) is refused rather than read as lines
// cut at every NUL.
//
// This is the form for text already in memory as a whole (standard input); a file is
// read block by block through CsvFileText, with the same checks and messages.
#include <string>

#include "engine/Bytes.h"
#include "engine/DatabaseHeader.h"
#include "engine/Engine.h"
#include "platform/Utf8Text.h"

namespace vel {

// True when `bytes` now holds the text to read; false after the reason was reported
// through the engine, naming the line and column of a character that Windows-1252
// lacks. `name` is the file's name as messages show it.
bool PrepareCsvText(Engine& engine, const std::string& name, std::string& bytes);

// What kind of file a refused one is shows in its first bytes: the header and the
// longest record list.
inline constexpr std::size_t kHeadOfKind = kHeaderSize + kRecordEntrySize * 65535;

// Reports a file holding NUL bytes, saying what it is; `head` is its first
// kHeadOfKind bytes (all of it when shorter).
void RefuseBinary(Engine& engine, const std::string& name, ByteView head);

// Reports a character of a UTF-8 file that could not be converted.
void RefuseUtf8(Engine& engine, const std::string& name, const Utf8Problem& problem);

}  // namespace vel
