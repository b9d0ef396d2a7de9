#pragma once
// The database builder: a new Velmora database from a CSV file, with every column a
// text field, or on the field definitions, lists and header of an existing database.
#include <string>

#include "engine/Engine.h"

namespace vel {

// 1 on success, else 0 after reporting the error. An empty existing-database name
// selects all-text fields. The database is written to a temporary file beside its
// final name and renamed into place only when complete.
int ImportFromCsv(Engine& engine, const std::string& csv, const std::string& database,
                  const std::string& existing);

}  // namespace vel
