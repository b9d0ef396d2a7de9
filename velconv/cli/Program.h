#pragma once
// velconv as a program: the named commands (export, import, info, ...) and the
// keyword command line of the front-end that drives it, on whatever dialogs the
// caller provides.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/Outcome.h"
#include "velconv/logic/UserDirectory.h"

namespace vel {

// Prints a database listing on the default printer, or into the PDF file named.
// Printing needs Qt, which the console program does without.
using PrintDatabase = Outcome (*)(Engine& engine, const std::string& database, const std::optional<std::string>& pdf);

struct ProgramContext {
    ConverterDialogs& dialogs;
    UserDirectory& users;
    std::filesystem::path settingsFile;
    std::ostream& out;  // results: CSV text, tables, descriptions, echo lines
    std::ostream& err;  // usage errors
    PrintDatabase print = nullptr;  // none: "print" is refused
};

// Runs velconv with its arguments (without the program name) and returns the exit
// status. "--console" has already been taken off.
int RunProgram(const std::vector<std::string>& args, ProgramContext& context);

// True when the arguments name a command or an option rather than the keywords.
bool IsNamedCommandLine(const std::vector<std::string>& args);

}  // namespace vel
