#pragma once
// The spreadsheet export: one sheet named after the database, a bold frozen header row
// of the field names, an autofilter over the table, and typed cells:
//   text                 text              note (long text)   text, wrapped
//   integer, unique no.  number            check box          TRUE / FALSE
//   popup                text, with a drop-down list of the popup's items
//   date                 a date cell shown in the chosen date format
//   time                 a time cell shown in the chosen time format
// Empty values, and "no date", are empty cells. Column widths follow the longest
// value (capped). The rows are deflated as they come into a working file, in little
// memory; the sheet's start, which holds the widths, is put in front of them at the
// end. Lean XML: a cell names its place only after an empty one, and a popup's value
// is its item's shared string.
#include <string>

#include "engine/Engine.h"
#include "exports/TypedSource.h"

namespace vel {

// The working file the sheet's rows are deflated into, in the working folder.
inline constexpr const char* kSheetRowsFile = "sheet-rows";

// Writes a new XLSX file, with its working file in `workFolder`; 1 on
// success; 0 when a record could not be read (the others are written); -1, after the
// message, when the file could not be written.
int WriteXlsx(Engine& engine, const TypedSource& source, const std::string& file,
              const std::string& workFolder);

// The spreadsheet number formats of the engine's date and time formats.
std::string XlsxDateFormat(int dateFormat);
std::string XlsxTimeFormat(int timeFormat);

// A sheet name the spreadsheet programs take: at most 31 characters, none of []:*?/\.
std::string SheetNameOf(const std::string& databaseName);

}  // namespace vel
