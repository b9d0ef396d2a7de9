// Placeholder until the conversions land.
#include "engine/CsvExport.h"
#include "engine/CsvImport.h"

namespace vel {
// Returns the text as given, whatever the options ask.
std::string QuoteField(std::string_view text, const EngineOptions&) { return std::string(text); }
// Each conversion returns 0 at once, reading and writing no file.
int ExportToCsv(Engine&, const std::string&, const std::string&) { return 0; }
int ExportToCsv(Engine&, const std::string&, std::ostream&) { return 0; }
int ImportFromCsv(Engine&, const std::string&, const std::string&, const std::string&) { return 0; }
}  // namespace vel
