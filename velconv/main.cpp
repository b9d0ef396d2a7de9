// velconv: converts Velmora handheld databases to CSV and back. Without a display, or
// with --console, it runs on the console; the windows build on the same classes.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "velconv/ConsoleDialogs.h"
#include "velconv/HotSyncUsers.h"
#include "velconv/Program.h"
#include "velconv/SettingsFile.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Taken off before the keyword command line sees the arguments. Until the windows
    // exist, a start with a display runs on the console as well.
    std::erase(args, std::string("--console"));
    try {
        auto dialogs = vel::ConsoleDialogs::ForStandardStreams();
        auto users = vel::OpenHotSyncUsers(dialogs);
        vel::ProgramContext context{dialogs, *users, vel::SettingsFilePath(vel::ExecutablePath()), std::cout,
                                    std::cerr};
        int status = vel::RunProgram(args, context);
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "velconv: " << e.what() << '\n';
        return 1;
    }
}
