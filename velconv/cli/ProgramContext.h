#pragma once
// What every part of the console program runs on: the dialogs, the HotSync users, the
// settings file and the streams, as the caller provides them.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/Outcome.h"
#include "velconv/logic/UserDirectory.h"

namespace vel {

// Prints a database listing on the default printer, or into the PDF file named.
// Printing needs Qt, which the console program does without.
using PrintDatabase = Outcome (*)(Engine& engine, const std::string& database,
                                  const std::optional<std::string>& pdf);

struct ProgramContext {
    ConverterDialogs& dialogs;
    UserDirectory& users;
    std::filesystem::path settingsFile;
    std::ostream& out;              // results: CSV text, tables, descriptions, echo lines
    std::ostream& err;              // usage errors
    PrintDatabase print = nullptr;  // none: "print" is refused
    // The dialogs are windows (a run on the desktop, e.g. from a file manager, where
    // nobody reads the error stream): a failure told only on `err` is shown in a box too.
    bool windowed = false;
};

}  // namespace vel
