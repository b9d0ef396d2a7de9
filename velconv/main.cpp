// velconv: converts Velmora handheld databases to CSV and back. Without a display, or
// with --console, it runs on the console; the windows and the printout are handed to
// the companion program velconv-qt, so a console conversion never loads Qt.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/DisplayConnection.h"
#include "platform/WriteError.h"
#include "velconv/cli/ConsoleProgram.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/QtCompanion.h"
#include "velconv/logic/main/SettingsFile.h"

// Running out of memory ends the run with a word and the failure status, not an abort.
int main(int argc, char** argv) try {
    // A write past the file size limit fails and is told, instead of ending the run.
    vel::IgnoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Taken off before the keyword command line sees the arguments.
    bool console = std::erase(args, std::string("--console")) > 0 || !vel::HasDisplay();
    if (!console && !vel::CanReachDisplay()) {
        if (!vel::RunsOnConsoleWithoutDisplay(args, std::cerr)) return vel::kExitUsage;
        console = true;
    }
    if (!vel::NeedsQtCompanion(args, console)) return vel::RunConsoleProgram(args, vel::ExecutablePath());
    return vel::RunQtCompanion(argv, std::cerr);
} catch (const std::bad_alloc&) {
    std::cerr << "velconv: not enough memory; the run is stopped\n";
    return vel::kExitFailure;
}
