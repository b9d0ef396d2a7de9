#pragma once
// A spreadsheet written for opening that no spreadsheet program could take (the
// desktop has none set up for XLSX files, or only a web browser): the user is told so
// and where it is, and may save it where they choose.
#include <string>

#include "ui/Dialogs.h"

namespace vel {

enum class KeptSpreadsheetSaved { Saved, NotSaved, Failed };

// `why`: the opening's own words (no program, where the file is); `file`: the
// spreadsheet; `proposedName`: the name the save dialog starts with.
KeptSpreadsheetSaved OfferToSaveSpreadsheet(Dialogs& dialogs, const std::string& why, const std::string& file,
                                            const std::string& proposedName);

}  // namespace vel
