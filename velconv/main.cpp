// velconv: converts Velmora handheld databases to CSV and back. On a display it has
// windows; without one, or with --console, it runs on the console on the same classes.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "velconv/ConsoleDialogs.h"
#include "velconv/GuiApplication.h"
#include "velconv/HotSyncUsers.h"
#include "velconv/Program.h"
#include "velconv/SettingsFile.h"
#include "velconv/WindowedProgram.h"

namespace {

int RunOnConsole(const std::vector<std::string>& args, const std::filesystem::path& settingsFile) {
    auto dialogs = vel::ConsoleDialogs::ForStandardStreams();
    auto users = vel::OpenHotSyncUsers(dialogs);
    vel::ProgramContext context{dialogs, *users, settingsFile, std::cout, std::cerr};
    int status = vel::RunProgram(args, context);
    std::cout.flush();
    return status;
}

// Qt takes its own options (-style, -platform, ...) off the arguments first.
int RunWithWindows(int& argc, char** argv, const std::filesystem::path& settingsFile) {
    vel::GuiApplication app(argc, argv);
    try {
        return vel::RunWindowed(std::vector<std::string>(argv + 1, argv + argc), settingsFile);
    } catch (const std::exception& e) {
        vel::ShowException(e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Taken off before the keyword command line sees the arguments.
    bool console = std::erase(args, std::string("--console")) > 0 || !vel::HasDisplay();
    try {
        auto settingsFile = vel::SettingsFilePath(vel::ExecutablePath());
        if (console) return RunOnConsole(args, settingsFile);
        return RunWithWindows(argc, argv, settingsFile);
    } catch (const std::exception& e) {
        std::cerr << "velconv: " << e.what() << '\n';
        return 1;
    }
}
