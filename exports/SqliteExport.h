#pragma once
// The SQLite export: the records as a typed table, with the definition beside it so
// that the import builds the same database again (SqliteLayout.h).
#include <string>

#include "engine/Engine.h"
#include "exports/TypedSource.h"

namespace vel {

// Writes a new SQLite file (which must not exist yet); 1 on success; 0 when a record
// could not be read (the others are written); -1, after the message, when the file
// could not be written and is of no use.
int WriteSqlite(Engine& engine, const TypedSource& source, const std::string& file);

}  // namespace vel
