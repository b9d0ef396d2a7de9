/*
 * Runs velconv on the console. It builds console dialogs and opens the HotSync users through them.
 * It then puts them into a ProgramContext with the settings file found from the program's path,
 * standard output and standard error, and passes the arguments to RunProgram.
 */
#include "velconv/cli/ConsoleProgram.h"

#include <exception>
#include <iostream>

#include "platform/ControlEscape.h"
#include "velconv/cli/ConsoleConverterDialogs.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/Program.h"
#include "velconv/logic/HotSyncUsers.h"
#include "velconv/logic/main/SettingsFile.h"

namespace vel {

int RunConsoleProgram(const std::vector<std::string>& args, const std::filesystem::path& program,
                      PrintDatabase print) {
    try {
        ConsoleConverterDialogs dialogs;
        auto users = OpenHotSyncUsers(dialogs);
        ProgramContext context{dialogs, *users, SettingsFilePath(program), std::cout, std::cerr, print};
        int status = RunProgram(args, context);
        // Standard output is flushed before the status is returned, so everything written reaches
        // it first.
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        // Any std::exception that escapes is reported with control characters escaped and line
        // breaks kept, and ends the run with status 1.
        std::cerr << "velconv: " << EscapeControls(e.what(), LineBreaks::Keep) << '\n';
        return kExitFailure;
    }
}

}  // namespace vel
