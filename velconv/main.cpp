// velconv: converts Velmora handheld databases to CSV and back. On a display it has
// windows; without one, or with --console, it runs on the console on the same classes.
#include <string>
#include <vector>

#include "platform/Display.h"
#include "velconv/cli/ConsoleProgram.h"
#include "velconv/qt/WindowedProgram.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Taken off before the keyword command line sees the arguments.
    bool console = std::erase(args, std::string("--console")) > 0 || !vel::HasDisplay();
    if (console) return vel::RunConsoleProgram(args);
    return vel::RunWindowedProgram(argc, argv);
}
