#pragma once
// The database built back from a SQLite file that the SQLite export wrote
// (SqliteLayout.h): the definition record, lists and header from velmora_database
// and velmora_fields, one data record a row of the records table in row-number
// order. A row whose values are still those of its record's stored bytes
// (velmora_records) gets those bytes back; any other row is encoded from its values,
// as the CSV builder would encode them. A file from anywhere is read with care: it is
// opened read-only, its schema is not trusted, the work a query may do is bounded, and
// every value is checked before it is used; a value that does not fit its column
// fails the build with the row and column named.
#include <string>

#include "engine/Engine.h"

namespace vel {

// True when the file begins as a SQLite database does.
bool IsSqliteFile(const std::string& file);

// 1 on success, else 0 after the message; the output is replaced only when complete.
// `keepName`: the new database takes the name stored in the SQLite file, not the
// engine's database-name option.
int ImportFromSqlite(Engine& engine, const std::string& sqliteFile, const std::string& database,
                     bool keepName);

}  // namespace vel
