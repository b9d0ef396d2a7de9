#pragma once
// "velconv print DB.pdb [--pdf OUT.pdf]": the database listing on the default printer
// or in a PDF file, without any dialog. Makes a Qt GUI application when there is none.
#include <optional>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "velconv/logic/Outcome.h"

namespace vel {

// Why it failed is left in the engine's notices (a message with the caption "ERROR"),
// for the caller to show; a password not entered (Cancelled) is the engine's status.
// On a terminal, standard error shows how far the printout has come and what it
// printed.
Outcome PrintDatabaseCommand(Engine& engine, const std::string& database,
                             const std::optional<std::string>& pdf);
// The same with the progress going to `err`, shown only when `terminal` is true.
Outcome PrintDatabaseCommand(Engine& engine, const std::string& database,
                             const std::optional<std::string>& pdf, std::ostream& err, bool terminal);

}  // namespace vel
