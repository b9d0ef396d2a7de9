#include "velconv/cli/QtCompanion.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "platform/ControlEscape.h"
#include "platform/DisplayConnection.h"
#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/Program.h"
#include "velconv/logic/main/SettingsFile.h"

namespace vel {

namespace {

// Set by velconv for the companion; nobody else needs to set it.
constexpr const char* kLauncherVariable = "VELCONV_LAUNCHER";

}  // namespace

bool NeedsQtCompanion(const std::vector<std::string>& args, bool console) {
    if (!console) return true;
    return IsNamedCommandLine(args) && ParseCommandOptions(args).options.command == "print";
}

// Only a start without arguments is nothing but the windows; every other command line
// names something the console does (a database given alone is shown as a table).
bool RunsOnConsoleWithoutDisplay(const std::vector<std::string>& args, std::ostream& err) {
    if (!args.empty()) return true;
    err << "velconv: cannot open the display \"" << EscapeControls(NamedDisplay())
        << "\" to show the windows; give a command to run on the console (velconv --help)\n";
    return false;
}

std::filesystem::path QtCompanionPath(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "lib" / "velmora" / "velconv-qt";
}

int RunQtCompanion(char** argv, std::ostream& err) {
    const std::filesystem::path launcher = ExecutablePath();
    const std::string companion = QtCompanionPath(launcher).string();
    ::setenv(kLauncherVariable, launcher.c_str(), 1);
    ::execv(companion.c_str(), argv);
    err << "velconv: cannot start " << EscapeControls(companion)
        << ", which shows the windows and prints: " << std::strerror(errno) << '\n';
    return kExitFailure;
}

std::filesystem::path SettingsProgramPath() {
    const char* launcher = std::getenv(kLauncherVariable);
    if (launcher && *launcher) return launcher;
    return ExecutablePath();
}

}  // namespace vel
