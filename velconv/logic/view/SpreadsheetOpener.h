#pragma once
// What the View page's "Open in spreadsheet" button asks of the program: the database
// written as a spreadsheet through the window's engine (its password prompt, its
// messages) and handed to the desktop's spreadsheet program. The program gives it;
// without one the button stays disabled.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "velconv/logic/Outcome.h"

namespace vel {

struct SpreadsheetOpened {
    Outcome outcome = Outcome::Failed;
    // Why it failed where the export did not already tell the user; else empty.
    std::string error;
    // The spreadsheet written but not opened, as no spreadsheet program is set up:
    // the user may save it.
    std::string keptFile;
};

using SpreadsheetOpener = std::function<SpreadsheetOpened(Engine& engine, const std::string& database)>;

}  // namespace vel
