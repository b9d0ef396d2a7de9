#pragma once
// The database builder: a new Velmora database from a CSV file, with every column a
// text field, or on the field definitions, lists and header of an existing database.
//
// A data line with more values than the database has fields loses the extra values;
// the build goes on (the records are as they would have been) and one warning tells
// the first such line and how many there were. Extra values that are all empty (a
// spreadsheet's trailing separators) lose nothing and are not counted.
//
// The CSV file is read once, block by block, and each line is encoded as it is read;
// what only the whole file tells (the number of records, the largest unique number,
// the popup lists, the longest values of all-text fields) is complete at its end. The
// records are held in memory (the record list, which precedes them, needs every
// record's length) and the database is written beside the output's name, then renamed
// into place, so a failed build never leaves a broken file behind.
#include <optional>
#include <string>
#include <vector>

#include "engine/CsvReader.h"
#include "engine/DatabaseFile.h"
#include "engine/DatabaseWriter.h"
#include "engine/Engine.h"

namespace vel {

// 1 on success, else 0 after reporting the error. An empty existing-database name
// selects all-text fields. `blockSize` is how much of the CSV file is read at a time.
int ImportFromCsv(Engine& engine, const std::string& csv, const std::string& database,
                  const std::string& existing, std::size_t blockSize = kCsvBlockSize);

// The same from CSV bytes already read (standard input, say); `csvName` names them in
// messages.
int ImportFromCsvText(Engine& engine, std::string bytes, const std::string& csvName,
                      const std::string& database, const std::string& existing);

// The same in memory, for callers without files (a web page): the existing database,
// when not null, already read; the new database's bytes handed to `sink` in order.
// `database` names the new database in messages.
int ImportFromCsvText(Engine& engine, std::string bytes, const std::string& csvName,
                      const std::string& database, const DatabaseFile* existing, const ByteSink& sink);

// A popup field's new list: the existing items (at most 30, each cut to 79
// characters), then the column's values that are not yet items, ignoring case, in
// order of first appearance, while the list holds fewer than 29 items.
Bytes BuildPopupList(CsvReader& reader, int column, std::optional<ByteView> existing, bool fieldNamesOption);

}  // namespace vel
