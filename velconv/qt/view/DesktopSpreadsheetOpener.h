#pragma once
// The window's "Open in spreadsheet": what "velconv open" does, with the window's
// engine, its password prompt and messages, leaving the desktop's program running on
// its own so that the window goes on.
#include "velconv/logic/view/SpreadsheetOpener.h"

namespace vel {

SpreadsheetOpener DesktopSpreadsheetOpener();

}  // namespace vel
