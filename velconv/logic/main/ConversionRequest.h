#pragma once
// One conversion as a value: which way, from which file into which, and how. The
// keyword command line, the named commands' options and the main window's pages each
// produce one; Convert runs it. Nothing else carries a conversion from where it is
// asked for to where it runs.
#include <optional>
#include <string>

#include "engine/Engine.h"  // CsvEncoding
#include "exports/ExportFormat.h"
#include "platform/TextKinds.h"

namespace vel {

enum class Direction { ToCsv, ToPdb };

struct ConversionRequest {
    Direction direction = Direction::ToCsv;
    // Export: the database and the CSV (or typed) file; build: the CSV (or SQLite)
    // file and the database.
    FileName source;
    FileName target;
    // The export writes to the output stream of the conversion's interface (standard
    // output); the target then names nothing.
    bool toStream = false;
    // The build's input, already read (standard input, a pipe): read once, never
    // opened again; `source` then only names it in messages.
    std::optional<std::string> sourceBytes;
    // A source chosen in a dialog during the checks proposes the target's name (and the
    // database's), as typing it into the window does.
    bool deriveNames = false;

    // The build's database name on the handheld.
    DatabaseText databaseName;
    // Build on the field definitions of this database; empty: every column a text field.
    FileName existing;
    bool useExisting = false;
    // The build reads a SQLite file that the export wrote; `keepStoredName`: the database
    // keeps the name stored in it.
    bool fromSqlite = false;
    bool keepStoredName = false;
    // Queue the built database for this HotSync user's next HotSync (-1: none chosen).
    bool install = false;
    int installUser = -1;

    // Export: a line of field names first; build: the first line holds them.
    bool fieldNames = true;
    bool quotes = false;
    // Export to CSV: a value a spreadsheet would run as a formula starts with ' (off,
    // the CSV is byte for byte as ever).
    bool spreadsheetSafe = false;
    bool overwrite = false;  // replace an existing output without asking
    char separator = ',';
    // The build may take ";" or tab for the separator when the input's first line
    // holds no comma but those (no separator was given, and the comma is the preference).
    bool guessSeparator = false;
    int dateFormat = 0;  // an index of the engine's formats; one out of range converts with the first
    int timeFormat = 0;
    CsvEncoding encoding = CsvEncoding::Automatic;
    // The export's format; CSV, or a typed one. `schema`: the field definitions as JSON.
    ExportFormat format = ExportFormat::Csv;
    bool schema = false;
    // The password of a protected database, from this file's first line; empty: asked.
    FileName passwordFile;
};

}  // namespace vel
