#pragma once
// The formats velconv exports a database to, and how a name or a file's extension
// picks one.
#include <optional>
#include <string>
#include <string_view>

namespace vel {

// Json is one JSON array of the records' objects, JsonLines one object a line.
enum class ExportFormat { Csv, Xlsx, Sqlite, Json, JsonLines };

// "csv", "xlsx", "sqlite", "json", "jsonl" (letter case ignored); nothing for another name.
std::optional<ExportFormat> FormatNamed(std::string_view name);

// By the file's extension: .xlsx; .sqlite, .sqlite3, .db; .json; .jsonl, .ndjson;
// everything else (.csv, none, "-") is CSV.
ExportFormat FormatOfFileName(const std::string& file);
// Whether the file's extension is one of those, or .csv: a name that says its format.
bool NamesAFormat(const std::string& file);

// The extension a new file of the format gets (".CSV" for CSV, as the windows propose).
const char* ExtensionOf(ExportFormat format);

// The words the options and messages use for it.
const char* FormatName(ExportFormat format);

}  // namespace vel
