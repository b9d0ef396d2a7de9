/*
 * Chooses between two command-line styles. A named command, or any option that starts with a dash,
 * goes through option parsing and RunNamedCommand; anything else goes to the main window's keyword
 * start-up. Help, version and parse errors are answered before any command runs.
 */
#include "velconv/Program.h"

#include <ostream>

#include "velconv/CommandOptions.h"
#include "velconv/ConsoleViewer.h"
#include "velconv/ExitStatus.h"
#include "velconv/MainWindowLogic.h"
#include "velconv/NamedCommands.h"
#include "velconv/ViewPageLogic.h"

#ifndef VELCONV_VERSION
#define VELCONV_VERSION "1.0.0"
#endif

namespace vel {

namespace {

// The keyword command line, as the main window's start-up examines it.
int RunKeywords(const std::vector<std::string>& args, ProgramContext& context) {
    MainWindowLogic window(context.dialogs, context.users, context.settingsFile, context.out);
    ViewPageLogic viewPage(window, context.dialogs);
    bool viewed = false;
    // Viewing on a console writes the loaded grid to the output instead of showing it, and does so
    // only after the View page reported success.
    window.viewPDBButtonClick = [&] {
        viewed = true;
        viewPage.ViewPDBButtonClick();
        if (window.State().status == "File Read OK!") {
            WriteGridAsText(viewPage.Grid(), window.GetEngine().master, context.out);
        }
    };
    int command = window.FormCreate(args);
    // The exit code follows the status line that the command left, as ExitStatusFor maps it.
    if (command != kNoCommand || viewed) return ExitStatusFor(window.State().status);
    // An interactive start: there is no window to show on a console, and the settings
    // stay as they were.
    context.err << "velconv: nothing to convert.\n\n" << UsageText();
    return kExitUsage;
}

}  // namespace

bool IsNamedCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& first = args[0];
    // A lone "-" is not an option, so "velconv -" takes the keyword path while "-h" is parsed as
    // options.
    return FindNamedCommand(first) || (first.size() > 1 && first[0] == '-');
}

int RunProgram(const std::vector<std::string>& args, ProgramContext& context) {
    if (!IsNamedCommandLine(args)) return RunKeywords(args, context);
    ParsedOptions parsed = ParseCommandOptions(args);
    if (!parsed.error.empty()) {
        context.err << "velconv: " << parsed.error << "\nTry velconv --help.\n";
        return kExitUsage;
    }
    if (parsed.options.help) {
        context.out << UsageText();
        return kExitSuccess;
    }
    if (parsed.options.version) {
        context.out << "velconv " << VELCONV_VERSION << '\n';
        return kExitSuccess;
    }
    return RunNamedCommand(parsed.options, context);
}

}  // namespace vel
