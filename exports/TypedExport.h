#pragma once
// Export of a database to XLSX, SQLite or JSON Lines, with the CSV export's checks,
// password prompt, messages and outcome. Libraries that write a file by name (SQLite,
// the spreadsheet writer) write into a private working folder; the finished file is
// then written to its place through the one replacing writer, so the target is replaced
// only when complete (links followed, permissions kept, devices written straight into).
#include <iosfwd>
#include <string>

#include "engine/Engine.h"
#include "exports/ExportFormat.h"

namespace vel {

struct TypedExportOptions {
    ExportFormat format = ExportFormat::Xlsx;
    bool schema = false;  // JSON: the field definitions instead of the records
};

// 1 when every step and record succeeded, else 0 (records that could be read are
// written even when another fails).
int ExportTyped(Engine& engine, const std::string& database, const std::string& output,
                const TypedExportOptions& options);
// The same, writing to a stream (standard output).
int ExportTyped(Engine& engine, const std::string& database, std::ostream& output,
                const TypedExportOptions& options);

}  // namespace vel
