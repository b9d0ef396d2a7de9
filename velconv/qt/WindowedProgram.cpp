#include "velconv/qt/WindowedProgram.h"

#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "ui/qt/DisplayOpening.h"
#include "ui/qt/GuiApplication.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/Program.h"
#include "velconv/cli/QtCompanion.h"
#include "velconv/logic/HotSyncUsers.h"
#include "velconv/logic/main/SettingsFile.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/picker/TPDBSelectForm.h"
#include "velconv/logic/view/ViewPage.h"
#include "velconv/printer/PrintCommand.h"
#include "velconv/qt/QtConverterDialogs.h"
#include "velconv/qt/main/TMainFormWindow.h"
#include "velconv/qt/picker/TPDBSelectFormWindow.h"
#include "velconv/qt/view/DesktopSpreadsheetOpener.h"

namespace vel {

namespace {

// The main window, then the picker once the command line has asked for an
// interactive run; the password prompt is made when first needed.
int RunMainWindow(const std::vector<std::string>& args, QtConverterDialogs& dialogs, UserDirectory& users,
                  const std::filesystem::path& settingsFile) {
    TMainForm logic(dialogs, users, settingsFile, std::cout);
    ViewPage viewPage(logic, dialogs);
    viewPage.spreadsheetOpener = DesktopSpreadsheetOpener();
    TMainFormWindow mainForm(logic, viewPage);
    dialogs.Shared().SetOwner(&mainForm);
    dialogs.Shared().statusLine = [&mainForm](const QString& text) { mainForm.ShowStatus(text); };
    int command = mainForm.FormCreate(args);
    std::cout.flush();
    if (command != kNoCommand) return ExitStatusOf(logic.CommandOutcome());

    TPDBSelectForm pickerLogic(users, dialogs, logic.GetEngine().options);
    TPDBSelectFormWindow picker(pickerLogic, &mainForm);
    dialogs.SetPicker(&picker);
    mainForm.show();
    int status = QApplication::exec();
    dialogs.SetPicker(nullptr);
    dialogs.Shared().SetOwner(nullptr);
    dialogs.Shared().statusLine = nullptr;
    return status;
}

// The arguments as the program got them, before Qt takes its own off.
std::string givenProgram;
std::vector<std::string> givenArguments;

// A display that Qt cannot use after all (a DISPLAY of a form it cannot read, a port
// where no X server answers): a complete command line runs again on the console,
// without the display, as when none is named; without one, velconv says in one line
// that it cannot show its windows and ends with the usage status.
void OnTheConsoleInstead() {
    if (!RunsOnConsoleWithoutDisplay(givenArguments, std::cerr)) {
        std::cerr.flush();
        std::_Exit(kExitUsage);
    }
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> args = givenArguments;
    args.emplace_back("--console");
    std::vector<char*> argv;
    argv.push_back(givenProgram.data());
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(ExecutablePath().c_str(), argv.data());
    // Not started: the line of a display that cannot be opened, and the end.
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args, const std::filesystem::path& settingsFile) {
    QtConverterDialogs dialogs;
    auto users = OpenHotSyncUsers(dialogs);
    if (IsNamedCommandLine(args)) {
        ProgramContext context{dialogs, *users, settingsFile, std::cout, std::cerr, PrintDatabaseCommand};
        context.windowed = true;
        return RunProgram(args, context);
    }
    return RunMainWindow(args, dialogs, *users, settingsFile);
}

int RunWindowedProgram(int& argc, char** argv) {
    givenProgram = argv[0];
    givenArguments.assign(argv + 1, argv + argc);
    std::optional<DisplayOpening> opening(std::in_place, "velconv", OnTheConsoleInstead);
    GuiApplication app(argc, argv, "velconv", "Velmora Desktop");
    opening.reset();
    try {
        return RunWindowed(std::vector<std::string>(argv + 1, argv + argc),
                           SettingsFilePath(SettingsProgramPath()));
    } catch (const std::exception& e) {
        app.ShowException(e.what());
        return kExitFailure;
    }
}

}  // namespace vel
