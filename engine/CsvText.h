#pragma once
// The bytes of a CSV file as the reader takes them: Windows-1252 text. A file that
// starts with the UTF-8 byte-order mark, or any file when UTF-8 is chosen, is
// converted, and the mark is no part of the data. A file holding NUL bytes (a
// database, a UTF-16 text, any binary file) is refused rather than read as lines
// cut at every NUL.
#include <string>

#include "engine/Engine.h"

namespace vel {

// True when `bytes` now holds the text to read; false after the reason was reported
// through the engine, naming the line and column of a character that Windows-1252
// lacks. `name` is the file's name as messages show it.
bool PrepareCsvText(Engine& engine, const std::string& name, std::string& bytes);

}  // namespace vel
