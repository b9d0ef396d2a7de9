/*
 * Starts the windowed run. A named command line runs as a console program over the Qt dialogs; any
 * other builds the main window, lets it act on the arguments, and enters the Qt event loop only
 * when they asked for no command. The dialogs' owner, picker and status line point at objects
 * local to RunMainWindow.
 */
#include "velconv/WindowedProgram.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "velconv/ExitStatus.h"
#include "velconv/HotSyncUsers.h"
#include "velconv/MainWindowLogic.h"
#include "velconv/PDBSelectLogic.h"
#include "velconv/Program.h"
#include "velconv/QtDialogs.h"
#include "velconv/TMainForm.h"
#include "velconv/TPDBSelectForm.h"
#include "velconv/ViewPageLogic.h"

namespace vel {

namespace {

// An unset variable and one set to empty text both count as not named.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The main window, then the picker once the command line has asked for an
// interactive run; the password prompt is made when first needed.
int RunMainWindow(const std::vector<std::string>& args, QtDialogs& dialogs, UserDirectory& users,
                  const std::filesystem::path& settingsFile) {
    MainWindowLogic logic(dialogs, users, settingsFile, std::cout);
    ViewPageLogic viewPage(logic, dialogs);
    TMainForm mainForm(logic, viewPage);
    dialogs.SetOwner(&mainForm);
    dialogs.statusLine = [&mainForm](const QString& text) { mainForm.ShowStatus(text); };
    int command = mainForm.FormCreate(args);
    std::cout.flush();
    // A command on the command line ends the run here with its status, before the window is shown
    // or the picker is made.
    if (command != kNoCommand) return ExitStatusFor(logic.State().status);

    PDBSelectLogic pickerLogic(users, dialogs, logic.GetEngine().options);
    TPDBSelectForm picker(pickerLogic, &mainForm);
    dialogs.SetPicker(&picker);
    mainForm.show();
    int status = QApplication::exec();
    // The picker and the window die when this function returns, so the dialogs stop pointing at
    // them first.
    dialogs.SetPicker(nullptr);
    dialogs.SetOwner(nullptr);
    dialogs.statusLine = nullptr;
    return status;
}

}  // namespace

bool HasDisplay() { return Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

int RunWindowed(const std::vector<std::string>& args, const std::filesystem::path& settingsFile) {
    QtDialogs dialogs;
    auto users = OpenHotSyncUsers(dialogs);
    if (IsNamedCommandLine(args)) {
        ProgramContext context{dialogs, *users, settingsFile, std::cout, std::cerr};
        return RunProgram(args, context);
    }
    return RunMainWindow(args, dialogs, *users, settingsFile);
}

}  // namespace vel
