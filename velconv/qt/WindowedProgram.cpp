#include "velconv/qt/WindowedProgram.h"

#include <QApplication>
#include <iostream>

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
    GuiApplication app(argc, argv, "velconv", "Velmora Desktop");
    try {
        return RunWindowed(std::vector<std::string>(argv + 1, argv + argc),
                           SettingsFilePath(SettingsProgramPath()));
    } catch (const std::exception& e) {
        app.ShowException(e.what());
        return kExitFailure;
    }
}

}  // namespace vel
