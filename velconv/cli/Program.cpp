#include "velconv/cli/Program.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/TextCase.h"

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
    // Words that are neither keywords nor one database to show name no command velconv
    // knows; on a console there is no window to start instead.
    bool oneDatabase = args.size() == 1 && ContainsNoCase(args[0], ".pdb");
    if (!args.empty() && !oneDatabase && std::none_of(args.begin(), args.end(), HoldsKeyword)) {
        return UnknownCommand(args[0], context);
    }
    // Showing one database needs no HotSync users, so they are not read for it.
    NoUsers noUsers;
    UserDirectory& users = oneDatabase ? static_cast<UserDirectory&>(noUsers) : context.users;
    TMainForm window(context.dialogs, users, context.settingsFile, context.out);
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
    // The viewer's own message asks for a valid database; the console adds why the
    // one named is not there.
    if (viewed && window.CommandOutcome() != Outcome::Succeeded && ::access(args[0].c_str(), F_OK) != 0) {
        context.err << "velconv: " << args[0] << ": " << std::strerror(errno) << '\n';
    }
    if (command != kNoCommand || viewed) return ExitStatusOf(window.CommandOutcome());
    // An interactive start: there is no window to show on a console, and the settings
    // stay as they were.
    context.err << "velconv: nothing to convert\n" << kUsageLine << '\n' << kTryHelp << '\n';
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
        context.err << "velconv: " << parsed.error << '\n' << kTryHelp << '\n';
        return kExitUsage;
    }
    if (parsed.options.help) {
        const NamedCommand* command = FindNamedCommand(parsed.options.command);
        context.out << (command ? CommandUsageText(*command) : UsageText());
        return kExitSuccess;
    }
    if (parsed.options.version) {
        context.out << "velconv " << VELCONV_VERSION << '\n';
        return kExitSuccess;
    }
    return RunNamedCommand(parsed.options, context);
}

}  // namespace vel
