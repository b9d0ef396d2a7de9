#include "velconv/cli/Program.h"

#include <ostream>

#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/ConsoleViewer.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/cli/NamedCommands.h"
#include "velconv/logic/view/ViewPage.h"

#ifndef VELCONV_VERSION
#define VELCONV_VERSION "1.0.0"
#endif

namespace vel {

namespace {

// The keyword command line, as the main window's start-up examines it.
int RunKeywords(const std::vector<std::string>& args, ProgramContext& context) {
    TMainForm window(context.dialogs, context.users, context.settingsFile, context.out);
    ViewPage viewPage(window, context.dialogs);
    bool viewed = false;
    window.viewPDBButtonClick = [&] {
        viewed = true;
        Outcome outcome = viewPage.ViewPDBButtonClick();
        if (outcome == Outcome::Succeeded) WriteGridAsText(viewPage.Grid(), window.GetEngine().master, context.out);
        return outcome;
    };
    int command = window.FormCreate(args);
    ReportInstallProblem(window, context);
    if (command != kNoCommand || viewed) return ExitStatusOf(window.CommandOutcome());
    // An interactive start: there is no window to show on a console, and the settings
    // stay as they were.
    context.err << "velconv: nothing to convert.\n\n" << UsageText();
    return kExitUsage;
}

}  // namespace

bool IsNamedCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& first = args[0];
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
