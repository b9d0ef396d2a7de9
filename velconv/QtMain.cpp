// velconv-qt: velconv's windows and printout, started by velconv in its place. The
// arguments are velconv's own; with --console (or without a display) it runs the
// console program, which can print here.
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
#include "velconv/printer/PrintCommand.h"
#include "velconv/qt/WindowedProgram.h"

// Running out of memory ends the run with a word and the failure status, not an abort.
int main(int argc, char** argv) try {
    // A write past the file size limit fails and is told, instead of ending the run.
    vel::IgnoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    bool console = std::erase(args, std::string("--console")) > 0 || !vel::HasDisplay();
    if (!console && !vel::CanReachDisplay()) {
        if (!vel::RunsOnConsoleWithoutDisplay(args, std::cerr)) return vel::kExitUsage;
        console = true;
    }
    if (console) return vel::RunConsoleProgram(args, vel::SettingsProgramPath(), vel::PrintDatabaseCommand);
    return vel::RunWindowedProgram(argc, argv);
} catch (const std::bad_alloc&) {
    std::cerr << "velconv: not enough memory; the run is stopped\n";
    return vel::kExitFailure;
}
