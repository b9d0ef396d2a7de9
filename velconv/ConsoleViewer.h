#pragma once
// The View page on a console: the database named in the View page's file name as a
// table on a stream, one header line of field names in display order and one line
// per data record, fields separated by tabs. Hidden fields are included; slots not in
// use are left out.
#include <iosfwd>

#include "velconv/Dialogs.h"
#include "velconv/MainWindowLogic.h"

namespace vel {

// Sets the window's status line as the View page does: "File Read OK!",
// "Cancelled Opening file", "Password Not Entered!", or nothing after an error box.
void ViewDatabaseAsText(MainWindowLogic& window, Dialogs& dialogs, std::ostream& out);

}  // namespace vel
