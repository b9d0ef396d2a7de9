#pragma once
// The export's other formats (XLSX, SQLite, JSON Lines), the build from a SQLite file,
// and "velconv open": the named commands' part of them, on the main window's checks.
#include <optional>
#include <string>

#include "exports/ExportFormat.h"
#include "exports/SpreadsheetOpening.h"
#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/ProgramContext.h"
#include "velconv/logic/main/ConversionRequest.h"

namespace vel {

// The format an export writes: --format, else the output's extension (CSV for many
// files), JSON for --schema where the extension names no other typed format. Nothing, after the reason, for a
// usage error.
std::optional<ExportFormat> ChooseExportFormat(const CommandOptions& options, ProgramContext& context);

// "velconv open DB.pdb": the database as a read-only spreadsheet in a private
// temporary folder, opened with the desktop's program for it (xdg-open). The folders
// of earlier runs go at the next start. `spreadsheet`: the export of the database, its
// target still to be named.
int RunOpen(ConversionRequest spreadsheet, ProgramContext& context);

}  // namespace vel
