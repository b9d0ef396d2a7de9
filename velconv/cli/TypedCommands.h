#pragma once
// The export's other formats (XLSX, SQLite, JSON Lines), the build from a SQLite file,
// and "velconv open": the named commands' part of them, on the main window's checks.
#include <optional>
#include <string>

#include "exports/ExportFormat.h"
#include "exports/SpreadsheetOpening.h"
#include "velconv/cli/BatchConversion.h"
#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/Program.h"

namespace vel {

class TMainForm;

// The format an export writes: --format, else the output's extension (CSV for many
// files), JSON for --schema where the extension names no other typed format. Nothing, after the reason, for a usage error.
std::optional<ExportFormat> ChooseExportFormat(const CommandOptions& options, ProgramContext& context);

// Makes the window's export write the format (CSV stays the window's own), to the
// file it checked or, for "-", to `out`.
void UseExportFormat(TMainForm& window, ExportFormat format, bool schema, std::ostream& out);

// When the input is a SQLite file, makes the window's build read it; false when it is
// not one. `keepName`: the database keeps the name stored in the file.
bool UseSqliteInput(TMainForm& window, const std::string& input, bool keepName);

// "velconv open DB.pdb": the database as a read-only spreadsheet in a private
// temporary folder, opened with the desktop's program for it (xdg-open). The folders
// of earlier runs go at the next start. `exportOne` is the export command.
int RunOpen(const CommandOptions& options, ProgramContext& context, SingleConversion exportOne);

}  // namespace vel
