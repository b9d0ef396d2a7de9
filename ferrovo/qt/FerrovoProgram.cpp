#include "ferrovo/qt/FerrovoProgram.h"

#include <optional>
#include <string>
#include <vector>

#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/logic/RunningProgram.h"
#include "ferrovo/qt/QtFrontEndDialogs.h"
#include "ferrovo/qt/main/TMainfrmWindow.h"
#include "ui/Messages.h"
#include "ui/qt/DisplayOpening.h"
#include "ui/qt/GuiApplication.h"

namespace vel {

int RunFerrovo(int argc, char** argv) {
    std::optional<DisplayOpening> opening(std::in_place, "ferrovo");
    GuiApplication app(argc, argv, QStringLiteral("Ferrovo"), QStringLiteral("Ferrovo"));
    opening.reset();
    app.setQuitOnLastWindowClosed(false);
    Registry registry;
    SilentFailures failures;
    RegistryEditorSettings editorSettings;
    QtFrontEndDialogs dialogs(editorSettings);
    Messages messages(dialogs);
    dialogs.ShareMessages(messages);

    ferrovo::TMainfrmWindow window(registry, dialogs.Roles(), messages, failures, RunningProgramPath());
    dialogs.SetOwner(&window);
    if (!window.Logic().FormCreate()) return 1;
    // The start does what the command line asks before the message loop runs: the
    // dialogs it shows are modal, and the dialog's end asks the loop to quit.
    if (!window.Logic().Start(std::vector<std::string>(argv + 1, argv + argc))) return 1;
    return app.exec();
}

}  // namespace vel
