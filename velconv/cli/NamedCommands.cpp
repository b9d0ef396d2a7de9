#include "velconv/cli/NamedCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <optional>
#include <functional>
#include <ostream>
#include <sstream>

#include "engine/CsvSeparatorGuess.h"
#include "engine/DatabaseInfo.h"
#include "velconv/cli/BatchConversion.h"
#include "velconv/cli/TerminalText.h"
#include "velconv/cli/TypedCommands.h"
#include "exports/SqliteImport.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/cli/PasswordFromFile.h"
#include "engine/TextRules.h"
#include "platform/SameFile.h"
#include "platform/WholeFile.h"
#include "platform/TextCase.h"

namespace vel {

namespace {

using WindowRun = std::function<int(TMainForm&)>;

// A main window started as for a batch run (preferences read, no window settings),
// with the run's own dialogs. Named commands print no echo lines, so that standard
// output carries nothing but their result.
// Only a command that installs asks for the HotSync users.
int WithWindow(const CommandOptions& o, ProgramContext& c, const WindowRun& run) {
    std::ostream noEcho(nullptr);
    NoUsers noUsers;
    UserDirectory& users = o.install ? c.users : noUsers;
    auto start = [&](ConverterDialogs& dialogs) {
        TMainForm window(dialogs, users, c.settingsFile, noEcho);
        window.StartUp();
        auto& prefs = window.State().preferences;
        if (o.separator) prefs.csvSeparator = std::string(1, *o.separator);
        if (o.dateFormat) prefs.dateFormat = *o.dateFormat;
        if (o.timeFormat) prefs.timeFormat = *o.timeFormat;
        if (o.utf8) prefs.csvEncoding = *o.utf8 ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
        window.GetEngine().options.overwrite = o.overwrite;
        return run(window);
    };
    std::optional<std::string> password;
    if (o.passwordFile) {
        password = ReadPasswordFile(*o.passwordFile);
        if (!password) {
            c.err << "velconv: cannot read the password file " << *o.passwordFile << ": " << std::strerror(errno)
                  << '\n';
            return kExitUsage;
        }
    }
    PasswordFromFile dialogs(c.dialogs, password);
    int status = start(dialogs);
    // A database that asked for its password and got none: said once, as a cancel.
    if (!dialogs.NotGiven()) return status;
    const std::string database = o.operands.empty() ? std::string() : o.operands[0];
    if (dialogs.Refused()) {
        c.err << "velconv: the password in " << *o.passwordFile << " is not the password of " << database << '\n';
    } else {
        c.err << "velconv: " << database << " has a password; give it with --password-file FILE\n";
    }
    return kExitCancelled;
}

// The overwrite question was answered No, or could not be asked: say how to replace.
void ReportKeptOutput(const std::string& kept, ProgramContext& c) {
    if (!kept.empty()) c.err << "velconv: " << kept << " was left as it was; use --overwrite to replace it\n";
}

int RunExport(const CommandOptions& o, ProgramContext& c) {
    const std::optional<ExportFormat> format = ChooseExportFormat(o, c);
    if (!format) return kExitUsage;
    if (o.outputDir) return RunBatchConversion(o, c, RunExport, ExtensionOf(*format));
    return WithWindow(o, c, [&](TMainForm& window) {
        UseExportFormat(window, *format, o.schema, c.out);
        auto& page = window.State().toCsv;
        window.State().page = Page::ToCSV;
        page.pdbFileName = o.operands[0];
        if (o.operands[1] == "-") {
            window.SendCsvTo(&c.out);
        } else {
            page.csvFileName = o.operands[1];
        }
        page.useQuotes = o.quotes;
        page.firstRecordFieldNames = !o.noNames;
        Outcome outcome = window.ToCSVButtonClick();
        ReportKeptOutput(window.OutputKept(), c);
        return ExitStatusOf(outcome);
    });
}

// A user index, or the name or folder of a user in the list; nothing when none of
// these. A name is looked for first, as it is shown in the windows.
std::optional<int> InstallUser(const std::string& text, const std::vector<std::string>& users,
                               const UserDirectory& directory) {
    auto byName = std::find(users.begin(), users.end(), text);
    if (byName != users.end()) return static_cast<int>(byName - users.begin());
    for (int i = 0; i < directory.UserCount(); ++i) {
        if (!text.empty() && directory.UserFolder(i) == text) return i;
    }
    bool number = !text.empty() && std::all_of(text.begin() + (text[0] == '-'), text.end(),
                                                [](char ch) { return ch >= '0' && ch <= '9'; });
    if (number && text != "-") return LeadingNumber(text);
    return std::nullopt;
}

// The CSV text of "import -": the whole of standard input, read in large pieces;
// nothing, after the reason, when it cannot be read to its end.
std::optional<std::string> ReadStandardInput(ProgramContext& c) {
    std::string text;
    if (int error = ReadWholeDescriptor(STDIN_FILENO, text)) {
        c.err << "velconv: cannot read standard input: " << std::strerror(error) << '\n';
        return std::nullopt;
    }
    return text;
}

// As much of a CSV file as the separator guess looks at: its first line. The import
// reads the file itself (and reports a file it cannot read).
std::string FirstLineOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // Each piece as large as all before it, so a long first line is looked through
    // only a few times.
    for (std::size_t piece = 65536; in && !HoldsFirstLineEnd(text); piece = text.size()) {
        std::size_t start = text.size();
        text.resize(start + piece);
        in.read(text.data() + start, static_cast<std::streamsize>(piece));
        text.resize(start + static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

// Without --separator, a first line that holds no comma but semicolons or tabs
// decides the separator (a spreadsheet's CSV where the comma is the decimal mark).
void GuessImportSeparator(const CommandOptions& o, const std::string& text, TMainForm& window,
                          ProgramContext& c) {
    if (o.separator) return;
    auto& prefs = window.State().preferences;
    if (prefs.csvSeparator != ",") return;  // a saved preference other than the comma holds
    auto guessed = GuessSeparator(text);
    if (!guessed) return;
    prefs.csvSeparator = std::string(1, *guessed);
    c.err << "velconv: the first line holds no \",\" but " << (*guessed == '\t' ? "tabs" : "\";\"")
          << ", so they separate the values (--separator sets another)\n";
}

int RunImport(const CommandOptions& o, ProgramContext& c) {
    if (o.outputDir) return RunBatchConversion(o, c, RunImport, ".PDB");
    const bool fromInput = o.operands[0] == "-";
    std::string text;
    if (fromInput) {
        auto input = ReadStandardInput(c);
        if (!input) return kExitFailure;
        text = std::move(*input);
    } else {
        text = FirstLineOf(o.operands[0]);
    }
    const bool fromSqlite = !fromInput && IsSqliteFile(o.operands[0]);
    if (fromSqlite && o.existing) {
        c.err << "velconv import: a SQLite file holds its own fields; --existing does not apply\n";
        return kExitUsage;
    }
    return WithWindow(o, c, [&](TMainForm& window) {
        auto& page = window.State().toPdb;
        window.State().page = Page::ToPDB;
        if (fromSqlite) UseSqliteInput(window, o.operands[0], !o.name);
        if (!fromSqlite) GuessImportSeparator(o, text, window, c);
        window.State().deriveNames = true;
        window.SetCSVFileName2(fromInput ? o.operands[1] : o.operands[0]);
        window.State().deriveNames = false;
        if (fromInput) {
            page.csvFileName2 = "standard input";
            window.TakeCsvText(std::move(text));
        }
        page.pdbFileName2 = o.operands[1];
        if (o.name) window.SetDatabaseName(*o.name);
        page.hasFieldNames = !o.noNames;
        if (o.existing) {
            window.UsePDBFileClick();
            page.pdbFileForInfo = *o.existing;
        }
        if (o.install) {
            auto user = InstallUser(*o.install, page.pdbUsers, c.users);
            if (!user) {
                c.err << "velconv: no HotSync user " << *o.install << '\n';
                return static_cast<int>(kExitUsage);
            }
            window.SelectInstallUser(*user);
        }
        Outcome outcome = window.ToPDBButtonClick();
        if (window.GetEngine().csvReadAsUtf8) {
            c.err << "velconv: " << (fromInput ? "standard input" : o.operands[0])
                  << " holds UTF-8 text, so it was read as UTF-8; use --encoding windows-1252 to read it as "
                     "Windows-1252\n";
        }
        ReportKeptOutput(window.OutputKept(), c);
        ReportInstallProblem(window, c);
        return ExitStatusOf(outcome);
    });
}

int RunInfo(const CommandOptions& o, ProgramContext& c) {
    return WithWindow(o, c, [&](TMainForm& window) {
        std::string description = DescribeDatabase(window.GetEngine(), o.operands[0]);
        c.out << ForTerminal(description) << std::flush;
        return description.empty() ? kExitFailure : kExitSuccess;
    });
}

// A PDF is an output like the CSV and the database: never the database it prints, and
// an existing file is replaced only when the user says so.
std::optional<int> RefusedPdf(const CommandOptions& o, ProgramContext& c) {
    const std::string& pdf = *o.pdf;
    if (SameFile(pdf, o.operands[0])) {
        c.err << "velconv: " << pdf << " is the database to print; choose another PDF file\n";
        return kExitFailure;
    }
    std::error_code ec;
    if (o.overwrite || !std::filesystem::exists(pdf, ec)) return std::nullopt;
    if (c.dialogs.Message("File:" + pdf + " Exists.  Overwrite?", "Question", MessageIcon::Question,
                          MessageButtons::YesNo) == MessageAnswer::Yes) {
        return std::nullopt;
    }
    c.err << "velconv: " << pdf << " was left as it was; use --overwrite to replace it\n";
    return kExitCancelled;
}

int RunPrint(const CommandOptions& o, ProgramContext& c) {
    if (!c.print) {
        c.err << "velconv: this program cannot print; the printing program velconv-qt is not installed\n";
        return kExitFailure;
    }
    if (o.pdf) {
        if (auto refused = RefusedPdf(o, c)) return *refused;
    }
    return WithWindow(o, c, [&](TMainForm& window) {
        window.CopyPreferencesToEngine();
        return ExitStatusOf(c.print(window.GetEngine(), o.operands[0], o.pdf));
    });
}

int RunOpenCommand(const CommandOptions& o, ProgramContext& c) { return RunOpen(o, c, RunExport); }

// One line per HotSync user: index, name and folder, separated by tabs; the index or
// the folder is what --install takes.
int RunUsers(const CommandOptions&, ProgramContext& c) {
    if (c.users.UserCount() == 0) {
        c.err << "velconv: no HotSync users found"
              << (c.users.DesktopPath().empty() ? "" : " in " + c.users.DesktopPath()) << '\n';
        return kExitFailure;
    }
    for (int i = 0; i < c.users.UserCount(); ++i) {
        c.out << i << '\t' << ForTerminal(c.users.UserName(i)) << '\t' << ForTerminal(c.users.UserFolder(i)) << '\n';
    }
    c.out.flush();
    return kExitSuccess;
}

const NamedCommand kCommands[] = {
    {"export", "IN.pdb OUT.csv",
     "Converts a database to CSV, or to XLSX, SQLite or JSON Lines by OUT's extension or --format; OUT.csv\n"
     "      \"-\" writes to standard output.",
     "--quotes --no-names --separator --date-format --time-format --encoding --overwrite --password-file "
     "--output-dir --format --schema",
     2, RunExport},
    {"import", "IN.csv OUT.pdb",
     "Builds a database from CSV (IN.csv \"-\": standard input), with every column a text field or on the fields\n"
     "      of an existing database; or from a SQLite file that export wrote.",
     "--name --existing --no-names --separator --date-format --time-format --encoding --overwrite --install "
     "--output-dir",
     2, RunImport},
    {"info", "DB.pdb", "Describes a database: header values, record counts and fields.", "", 1, RunInfo},
    {"print", "DB.pdb", "Prints the database listing on the default printer, or into a PDF file with --pdf.",
     "--pdf --overwrite --date-format --time-format --password-file", 1, RunPrint},
    {"open", "DB.pdb", "Opens a read-only copy of the database as a spreadsheet in the desktop's program for it.",
     "--date-format --time-format --password-file", 1, RunOpenCommand},
    {"users", "", "Lists the HotSync users: index, name and folder (what --install takes).", "", 0, RunUsers},
};

// Each option's lines of the help: the general help lists them all, a command's own
// help those it takes.
struct OptionHelp {
    const char* name;
    const char* lines;
};

const OptionHelp kOptionHelp[] = {
    {"--quotes", "  --quotes              put quotes around every value\n"},
    {"--no-names", "  --no-names            no line of field names (export: write none; import: the first line is data)\n"},
    {"--separator", "  --separator C         the CSV separator character (default: the saved preference, else \",\";\n"
                    "                        import guesses \";\" or tab from a first line without a comma)\n"},
    {"--encoding", "  --encoding ENC        the CSV file's encoding: windows-1252 or utf-8; a file that starts with\n"
                   "                        the UTF-8 byte-order mark is read as UTF-8. Default: the saved preference,\n"
                   "                        else import reads a file that is UTF-8 throughout as UTF-8 and says so,\n"
                   "                        any other as windows-1252; export writes windows-1252\n"},
    {"--date-format", "  --date-format N       date format 0-6: MM/DD/YY DD/MM/YY DD.MM.YY DD-MM-YY YY/MM/DD YY.MM.DD "
                      "YY-MM-DD\n"},
    {"--time-format", "  --time-format N       time format 0-4: HH:MMam/pm HH:MM HH.MMam/pm HH.MM HH,MM\n"},
    {"--overwrite", "  --overwrite           replace an existing output file without asking\n"},
    {"--password-file", "  --password-file FILE  the password of a protected database, from the file's first line\n"},
    {"--name", "  --name NAME           the database name on the handheld (default: the CSV file's name)\n"},
    {"--existing", "  --existing DB.pdb     build on the field definitions of an existing database\n"},
    {"--install", "  --install USER        queue the new database for USER's next HotSync (index, name or folder;\n"
                  "                        see velconv users)\n"},
    {"--pdf", "  --pdf OUT.pdf         print into a PDF file instead of the default printer\n"},
    {"--output-dir", "  --output-dir DIR      export or import every FILE given into DIR, several at once, under the\n"
                     "                        names the single-file form proposes; one line per file tells how it went\n"},
    {"--format", "  --format FORMAT       export: csv, xlsx, sqlite or json (JSON Lines); default: the output's\n"
                 "                        extension (.xlsx, .sqlite/.sqlite3/.db, .jsonl/.ndjson/.json), else csv\n"},
    {"--schema", "  --schema              export: the field definitions as one JSON document instead of the records\n"},
    {"--console", "  --console             run without windows\n"},
};

constexpr const char* kHelpOptionLine = "  -h, --help, --version\n";

bool CommandTakes(const NamedCommand& command, const std::string& option) {
    std::istringstream names(command.options);
    std::string name;
    while (names >> name) {
        if (name == option) return true;
    }
    return false;
}

}  // namespace

// The windows stay silent about an install that did not happen, as they always
// were; on the console it is an error.
void ReportInstallProblem(const TMainForm& window, ProgramContext& c) {
    if (!window.InstallProblem().empty()) {
        c.err << "velconv: the database was built but not queued for the next HotSync: " << window.InstallProblem()
              << '\n';
    }
}

const NamedCommand* FindNamedCommand(const std::string& name) {
    for (const auto& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

int UnknownCommand(const std::string& name, ProgramContext& context) {
    context.err << "velconv: unknown command '" << name << "'\n" << kUsageLine << "\n" << kTryHelp << '\n';
    return kExitUsage;
}

std::string UsageText() {
    std::ostringstream text;
    text << kUsageLine << "\n\nCommands:\n";
    for (const auto& command : kCommands) {
        std::string operands = *command.operands ? std::string(" ") + command.operands : "";
        text << "  velconv " << command.name << operands << "\n      " << command.help << '\n';
    }
    text << "  velconv DB.pdb\n      Shows a database as a table of tab-separated lines.\n"
         << "  velconv command:tocsv|command:topdb KEYWORDS...\n"
         << "      The batch keywords (csv:infile:{...}, pdb:outfile:{...}, ...) of the desktop front-end.\n\n"
         << "Options:\n";
    for (const auto& option : kOptionHelp) text << option.lines;
    text << kHelpOptionLine
         << "\nExit status: 0 conversion successful, 1 error in conversion, 2 cancelled or wrong usage.\n";
    return text.str();
}

std::string CommandUsageText(const NamedCommand& command) {
    std::ostringstream text;
    std::string operands = *command.operands ? std::string(" ") + command.operands : "";
    // The help's lines are indented for the list of all commands.
    std::string help = command.help;
    for (std::size_t at = help.find("\n      "); at != std::string::npos; at = help.find("\n      ", at + 1))
        help.erase(at + 1, 6);
    text << "Usage: velconv " << command.name << operands << " [OPTIONS]\n\n" << help << "\n\nOptions:\n";
    for (const auto& option : kOptionHelp) {
        if (CommandTakes(command, option.name) || std::string(option.name) == "--console") text << option.lines;
    }
    text << "  -h, --help\n"
         << "\nExit status: 0 conversion successful, 1 error in conversion, 2 cancelled or wrong usage.\n";
    return text.str();
}

int RunNamedCommand(const CommandOptions& options, ProgramContext& context) {
    const NamedCommand* command = FindNamedCommand(options.command);
    if (!command) return UnknownCommand(options.command, context);
    for (const auto& option : options.given) {
        if (!CommandTakes(*command, option)) {
            context.err << "velconv " << command->name << ": option " << option << " does not apply\n";
            return kExitUsage;
        }
    }
    // With an output folder every operand is an input; the batch checks them.
    if (!options.outputDir && options.operands.size() != command->operandCount) {
        context.err << "Usage: velconv " << command->name << ' ' << command->operands << " [OPTIONS]\n";
        return kExitUsage;
    }
    return command->run(options, context);
}

}  // namespace vel
