#include "velconv/cli/Program.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/ControlEscape.h"
#include "platform/TextCase.h"
#include "velconv/cli/CommandConversion.h"
#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/ConsoleViewer.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/NamedCommands.h"
#include "velconv/logic/main/KeywordLine.h"
#include "velconv/logic/main/Preferences.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/view/ViewPage.h"

#ifndef VELCONV_VERSION
#define VELCONV_VERSION "1.0.0"
#endif

namespace vel {

namespace {

// A lone database: the View page's table, as tab-separated lines.
int ViewOne(const std::vector<std::string>& args, ProgramContext& context) {
    // Showing one database needs no HotSync users, so they are not read for it.
    NoUsers noUsers;
    TMainForm window(context.dialogs, noUsers, context.settingsFile, context.out);
    ViewPage viewPage(window, context.dialogs);
    window.FormCreate(args);
    Outcome outcome = viewPage.ViewPDBButtonClick();
    if (outcome == Outcome::Succeeded)
        WriteGridAsText(viewPage.Grid(), window.GetEngine().master, context.out);
    // The viewer's own message asks for a valid database; the console adds why the
    // one named is not there.
    if (outcome != Outcome::Succeeded && ::access(args[0].c_str(), F_OK) != 0) {
        context.err << "velconv: " << EscapeControls(args[0]) << ": " << std::strerror(errno) << '\n';
    }
    return ExitStatusOf(outcome);
}

// The keyword command line: read first, then its request runs.
int RunKeywords(const std::vector<std::string>& args, ProgramContext& context) {
    // Words that are neither keywords nor one database to show name no command velconv
    // knows; on a console there is no window to start instead.
    bool oneDatabase = args.size() == 1 && ContainsNoCase(args[0], ".pdb");
    if (!args.empty() && !oneDatabase && std::none_of(args.begin(), args.end(), HoldsKeyword)) {
        return UnknownCommand(args[0], context);
    }
    if (oneDatabase) return ViewOne(args, context);
    KeywordLine line = ReadKeywordLine(args, context.out);
    if (line.command == kNoCommand) {
        // An interactive start: there is no window to show on a console, and the
        // settings stay as they were.
        context.err << "velconv: nothing to convert\n" << kUsageLine << '\n' << kTryHelp << '\n';
        return kExitUsage;
    }
    ConversionRequest& request = line.Request();
    ApplyPreferences(ReadPreferences(context.settingsFile), request);
    if (line.command == kBuildCommand && !line.nameLacking.empty()) {
        context.dialogs.Message(NameRefusal(line.nameLacking), "ERROR", MessageIcon::Warning,
                                MessageButtons::Ok);
        context.dialogs.ShowStatus("ERROR:In Conversion!");
        return kExitFailure;
    }
    CommandEngine command(context.dialogs, context.users, &context.out);
    Outcome outcome = Convert(request, command.Ui());
    command.EndRun();
    ReportInstallProblem(command.Ui().installProblem, context);
    return ExitStatusOf(outcome);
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
        context.err << "velconv: " << EscapeControls(parsed.error) << '\n' << kTryHelp << '\n';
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
