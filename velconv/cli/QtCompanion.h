#pragma once
// velconv itself does without Qt: loading Qt costs a console run more time and memory
// than a whole conversion. The windows and the printout live in a companion program,
// velconv-qt, installed in lib/velmora beside the programs' bin folder (in a build
// tree, lib/velmora beside bin). velconv hands a run to it by replacing itself with it.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vel {

// Whether the run needs the companion: it has windows, or it prints.
bool NeedsQtCompanion(const std::vector<std::string>& args, bool console);

// The display named cannot be reached: true when the command line is complete
// enough to run on the console instead; false after saying in one line, on `err`,
// that the windows it asks for cannot be shown.
bool RunsOnConsoleWithoutDisplay(const std::vector<std::string>& args, std::ostream& err);

// The companion beside the program at `executable`.
std::filesystem::path QtCompanionPath(const std::filesystem::path& executable);

// Replaces this process with the companion, with the arguments exactly as given; the
// companion learns the launcher's own path (see SettingsProgramPath). Returns only when
// the companion cannot start, with the exit status after the message on `err`.
int RunQtCompanion(char** argv, std::ostream& err);

// In the companion: the program whose folder decides where the settings file lives,
// velconv's own path as velconv passed it on (the companion's own when started alone).
std::filesystem::path SettingsProgramPath();

}  // namespace vel
