// Ferrovo: the file manager's context-menu front-end for handheld files.
#include <iostream>
#include <string>
#include <vector>

#include "ferrovo/logic/AdminCommands.h"
#include "ferrovo/logic/HelpCommands.h"
#include "ferrovo/qt/FerrovoProgram.h"
#include "platform/Display.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = vel::RunAdminCommand(args, std::cout, std::cerr)) return *status;
    if (auto status = vel::RunHelpCommand(args, std::cout, std::cerr)) return *status;
    if (!vel::HasDisplay()) {
        std::cerr << "ferrovo: no display to open its windows on (DISPLAY and WAYLAND_DISPLAY are unset)\n";
        return 2;
    }
    return vel::RunFerrovo(argc, argv);
}
