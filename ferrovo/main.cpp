// Ferrovo: the file manager's context-menu front-end for handheld files.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "ferrovo/logic/AdminCommands.h"
#include "ferrovo/logic/HelpCommands.h"
#include "ferrovo/qt/FerrovoProgram.h"
#include "platform/Display.h"
#include "platform/WriteError.h"

// Running out of memory ends the run with a word and the failure status, not an abort.
int main(int argc, char** argv) try {
    // A write past the file size limit fails and is told, instead of ending the run.
    vel::IgnoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = vel::RunAdminCommand(args, std::cout, std::cerr)) return *status;
    if (auto status = vel::RunHelpCommand(args, std::cout, std::cerr)) return *status;
    if (!vel::HasDisplay()) {
        std::cerr << "ferrovo: no display to open its windows on (DISPLAY and WAYLAND_DISPLAY are unset)\n";
        return 2;
    }
    return vel::RunFerrovo(argc, argv);
} catch (const std::bad_alloc&) {
    std::cerr << "ferrovo: not enough memory; the run is stopped\n";
    return 1;
}
