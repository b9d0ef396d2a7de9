#pragma once
// Between a JFile database and CSV text, in the dialect of the Velmora export
// (engine/CsvExport.h): a first line of field names, then one line a record, values
// quoted only where needed, a line break inside a value written as CR LF, every line
// ended by CR LF. Windows-1252 unless UTF-8 is chosen (written without a byte-order
// mark, as the export writes it; a CSV that starts with one is read as UTF-8 whatever
// was chosen).
//
// A line that would be blank (one field, its value empty or only spaces) is written
// quoted, so that tools which drop blank lines after a run (the front-end does) do not
// drop the record with it.
//
// Reading: the first line that is not blank names the fields (each cut to 20
// characters; an empty name becomes "Field N"); blank lines are skipped; a line with
// fewer values than fields has empty ones; a line with more is refused unless the
// extra values are empty. Line breaks inside values are stored as LF.
#include <optional>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "tools/jconv/JFileDatabase.h"

namespace jconv {

struct CsvDialect {
    char separator = ',';
    bool utf8 = false;
};

std::string DatabaseToCsv(const JFileDatabase& database, const CsvDialect& dialect);

struct CsvBuild {
    std::optional<JFileDatabase> database;
    std::string error;  // when there is no database: what was refused, and where
    std::vector<std::string> warnings;
};

// The database of a CSV text. Field names and values come from the CSV; with a
// `layout` (read from an information file) field k takes layout field k's type,
// width, extra values, popup list and default, and the database takes the layout's
// other settings. The limits of `target` are checked with the line and column of the
// value that breaks them: its field count, 500 characters a value (2.x) or 4000 a
// record (4.x), 65535 records.
CsvBuild DatabaseFromCsv(vel::ByteView csv, const CsvDialect& dialect, const JFileDatabase* layout,
                         JFileVersion target);

}  // namespace jconv
