/*
 * Answers the informational switches before anything else starts. It looks at the first argument
 * only: --help and -h print the usage text to out, and --version prints the program's name and
 * version. Any other first argument beginning with "--" is reported on err and ends the run with
 * the usage-error status.
 */
#include "ferrovo/logic/HelpCommands.h"

#include <ostream>

#include "ferrovo/logic/about/TAboutfrm.h"

namespace vel {

namespace {

// The exit status for an unrecognised "--" switch.
constexpr int kUsageError = 2;

}  // namespace

const char* UsageText() {
    return "usage: ferrovo                 the options window\n"
           "       ferrovo [/E] FILE       a doc file from a text file, or a text file from a doc file\n"
           "       ferrovo /D FILE         a database from a CSV file, or a CSV file from a database\n"
           "       ferrovo /U FILE         updates a handheld file: to text, edited, back, installed\n"
           "       ferrovo /I FILE         installs a handheld file for the next HotSync\n"
           "       ferrovo --register GROUPS [--default] | --unregister GROUPS | --registered\n"
           "       ferrovo --help | -h | --version\n"
           "GROUPS: a comma-separated list of doc, db, update, install, spreadsheet or all\n"
           "(all: the conversions doc, db and update to register, every group to unregister).\n"
           "--default: the install group opens handheld files on a double-click.\n"
           "Run ferrovo --unregister all before removing the package: the entries are the user's.\n"
           "The switches /E, /D, /U and /I may be written in either letter case.\n"
           "See ferrovo(1) for the details.\n";
}

std::optional<int> RunHelpCommand(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
    // With no arguments there is nothing to answer, and the program starts normally.
    if (args.empty()) return std::nullopt;
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        out << UsageText();
        return 0;
    }
    if (first == "--version") {
        out << "ferrovo " << ProgramVersion() << '\n';
        return 0;
    }
    // rfind with position 0 is a starts-with test. "/E", "-x" and plain paths fall through to
    // nullopt; only a "--" prefix is taken as a mistaken switch.
    if (first.rfind("--", 0) == 0) {
        err << "ferrovo: unknown switch " << first << "; ferrovo --help lists them.\n";
        return kUsageError;
    }
    return std::nullopt;
}

}  // namespace vel
