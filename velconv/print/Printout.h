#pragma once
// The database listing: a header line, then for every data record one line per field
// in use ("name: value", in display order, hidden fields too) and a dashed line.
#include <ctime>
#include <string>

#include "engine/DatabaseFile.h"
#include "engine/Engine.h"
#include "engine/PopupLists.h"
#include "velconv/print/PrintoutLayout.h"
#include "velconv/print/PrintoutTarget.h"

namespace vel {

inline constexpr const char* kPrintoutJobTitle = "Printout of All Velmora Records";
inline constexpr const char* kRecordSeparator =
    "--------------------------------------------------------------";

enum class PrintOutcome {
    Printed,
    HeaderUnreadable,
    DefinitionUnreadable,
    PasswordNotEntered,
    JobNotStarted,
    Stopped,  // the user stopped it; the job was abandoned
};

// What a printout printed: data records and pages.
struct PrintedCounts {
    int records = 0;
    int pages = 0;
    int unreadable = 0;  // records left out because they could not be read
};

// "Printed 3 records on 1 page", what the window and the console say when a
// printout is done.
std::string PrintedText(const PrintedCounts& counts);

// "Velmora Database: <name>   Printed: <mm/dd/yy> <HH:MM>". The name is a file
// name of this system (UTF-8) and is given in the listing's 8-bit text.
std::string PrintoutHeaderLine(const std::string& fileName, const std::tm& now);

// Prints nothing for a record that cannot be read, and returns false then.
bool PrintRecord(PrintoutLayout& layout, const Engine& engine, const DatabaseFile& file,
                 const PopupLists& lists, int k);

// Reads the database, asks for its password and prints every data record, in the
// date and time formats the engine holds, telling the target how far it has come
// after every record. A record that cannot be read is told as the exports tell it
// ("ERROR:Reading Record: 31") and left out. Nothing is shown when the file is not a readable Velmora
// database; the caller reports the outcome. `counts`, when given, receives what
// was printed.
PrintOutcome PrintDatabaseFile(Engine& engine, const std::string& fileName, PrintoutTarget& target,
                               const std::tm& now, PrintedCounts* counts = nullptr);

std::tm LocalTimeNow();

}  // namespace vel
