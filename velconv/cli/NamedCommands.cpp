/*
 * Runs velconv's named commands (export, import, info, print, open, users) and writes their help.
 * kCommands ties each name to its operand text, help, accepted options, operand count and run
 * function. RunNamedCommand finds the command, refuses options outside its list and a wrong
 * operand count (unless --output-dir is given), then calls its run function. Export and import
 * build a ConversionRequest from the settings file's preferences with the options over them. They
 * then run either one conversion or a batch with one item per operand. Info and print open the
 * database through WithEngine, and UsageText and CommandUsageText build the help from kCommands
 * and kOptionHelp.
 */
#include "velconv/cli/NamedCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/DatabaseInfo.h"
#include "engine/DateText.h"
#include "engine/TextRules.h"
#include "exports/SqliteImport.h"
#include "platform/ControlEscape.h"
#include "platform/PathNames.h"
#include "platform/SameFile.h"
#include "platform/WholeFile.h"
#include "velconv/cli/BatchConversion.h"
#include "velconv/cli/CommandConversion.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/TerminalText.h"
#include "velconv/cli/TypedCommands.h"
#include "velconv/logic/main/DatabaseName.h"
#include "velconv/logic/main/Preferences.h"

namespace vel {

namespace {

// Names the command and the reason the batch cannot run, then returns the usage status 2.
int RefuseBatch(const CommandOptions& o, const std::string& refused, ProgramContext& c) {
    c.err << "velconv " << o.command << ": " << EscapeControls(refused) << '\n';
    return kExitUsage;
}

// The settings file's preferences, with the options over them for this run only.
ConversionRequest RequestOf(const CommandOptions& o, ProgramContext& c, Direction direction) {
    ConversionRequest r;
    r.direction = direction;
    // Preferences are applied first so that each option given below replaces them.
    ApplyPreferences(ReadPreferences(c.settingsFile), r);
    if (o.separator) r.separator = *o.separator;
    if (o.dateFormat) r.dateFormat = *o.dateFormat;
    if (o.timeFormat) r.timeFormat = *o.timeFormat;
    if (o.utf8) r.encoding = *o.utf8 ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
    // Overwrite comes from --overwrite only; without it, the flag is always false.
    r.overwrite = o.overwrite;
    if (o.passwordFile) r.passwordFile = FileName(*o.passwordFile);
    return r;
}

// Adds the export-only choices to RequestOf's. fieldNames is the reverse of --no-names.
ConversionRequest ExportRequest(const CommandOptions& o, ProgramContext& c, ExportFormat format) {
    ConversionRequest r = RequestOf(o, c, Direction::ToCsv);
    r.quotes = o.quotes;
    r.spreadsheetSafe = o.spreadsheetSafe;
    r.fieldNames = !o.noNames;
    r.format = format;
    r.schema = o.schema;
    return r;
}

int RunExport(const CommandOptions& o, ProgramContext& c) {
    const std::optional<ExportFormat> format = ChooseExportFormat(o, c);
    // With no usable format, the command ends with usage status 2.
    if (!format) return kExitUsage;
    const ConversionRequest common = ExportRequest(o, c, *format);
    // In the batch form each operand is an input, written into the output folder under
    // BatchOutputName with the format's extension. Each item's refusal is empty, so every item is
    // converted.
    if (o.outputDir) {
        if (std::string refused = BatchRefusal(o); !refused.empty()) return RefuseBatch(o, refused, c);
        std::vector<BatchItem> items;
        for (const auto& input : o.operands) {
            BatchItem item{common, ""};
            item.request.source = FileName(input);
            item.request.target = FileName(BatchOutputName(input, *o.outputDir, ExtensionOf(*format)));
            items.push_back(std::move(item));
        }
        return RunBatchConversion(std::move(items), c);
    }
    ConversionRequest r = common;
    // RunNamedCommand has already checked for two operands when there is no output folder. A
    // target of "-" streams to standard output and leaves `target` unset.
    r.source = FileName(o.operands[0]);
    r.toStream = o.operands[1] == "-";
    if (!r.toStream) r.target = FileName(o.operands[1]);
    return RunConversion(r, c);
}

// A user index, or the name or folder of a user in the list; nothing when none of
// these. A name is looked for first, as it is shown in the windows.
std::optional<int> InstallUser(const std::string& text, const UserDirectory& directory) {
    // Tries a matching name first, then a matching folder (empty text never matches a folder),
    // then a number. For "-3", the digit check starts after the '-', so it is a number. A lone "-"
    // is not.
    for (int i = 0; i < directory.UserCount(); ++i) {
        if (directory.UserName(i) == text) return i;
    }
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
    // A nonzero code from ReadCsvInputOnce means the input could not be read to its end; it is
    // reported with its text.
    if (int error = ReadCsvInputOnce(STDIN_FILENO, text)) {
        c.err << "velconv: cannot read standard input: " << CsvInputErrorText(error) << '\n';
        return std::nullopt;
    }
    return text;
}

// Only a regular file is looked at: a pipe's bytes are read once, by the build.
bool IsSqliteInput(const std::string& input) {
    // "-" is never SQLite. The regular-file check comes before IsSqliteFile so that a pipe is not
    // read here.
    return input != "-" && IsRegularFile(input) && IsSqliteFile(input);
}

// One input's build: the database name from --name, else from the file's name (the
// output's for standard input). Empty text, or why the input cannot be built.
std::string ImportInput(const CommandOptions& o, const std::string& input, const std::string& output,
                        ConversionRequest& r) {
    r.source = FileName(input);
    r.target = FileName(output);
    r.fromSqlite = IsSqliteInput(input);
    // A SQLite input without --name keeps the name stored in it, and it never has its separator
    // guessed.
    r.keepStoredName = r.fromSqlite && !o.name;
    if (r.fromSqlite) r.guessSeparator = false;
    // With --name, RunImport has already checked the name and put it in the request.
    if (o.name) return "";
    std::vector<char32_t> lacking;
    // For "import - contacts.pdb" the name comes from contacts.pdb, as standard input has no file
    // name.
    r.databaseName = DatabaseNameOf(FileName(input == "-" ? output : input), lacking);
    // Characters a name cannot hold do not refuse a SQLite input that keeps its stored name.
    if (lacking.empty() || r.keepStoredName) return "";
    return "the name " + NameWithoutExt(input == "-" ? output : input) +
           " holds characters a database name cannot hold (" + LackingCharacters(lacking) +
           "); give one with --name";
}

int RunImport(const CommandOptions& o, ProgramContext& c) {
    ConversionRequest common = RequestOf(o, c, Direction::ToPdb);
    common.fieldNames = !o.noNames;
    // A saved preference other than the comma holds, as --separator does.
    common.guessSeparator = !o.separator && common.separator == ',';
    if (o.name) {
        std::vector<char32_t> lacking;
        // The name is converted with Utf8 and checked once for all inputs; a character it cannot
        // hold gives usage status 2.
        common.databaseName = DatabaseNameOf(Utf8(*o.name), lacking);
        if (!lacking.empty()) {
            c.err << "velconv import: --name holds characters a database name cannot hold ("
                  << EscapeControls(LackingCharacters(lacking)) << ")\n";
            return kExitUsage;
        }
    }
    if (o.existing) {
        common.useExisting = true;
        common.existing = FileName(*o.existing);
    }
    if (o.outputDir) {
        if (std::string refused = BatchRefusal(o); !refused.empty()) return RefuseBatch(o, refused, c);
        std::vector<BatchItem> items;
        for (const auto& input : o.operands) {
            BatchItem item{common, ""};
            // Each input's problem goes into its item's refusal, so the batch can report it while
            // converting the others.
            item.refusal = ImportInput(o, input, BatchOutputName(input, *o.outputDir, ".PDB"), item.request);
            if (item.request.fromSqlite && o.existing)
                item.refusal = "a SQLite file holds its own fields; --existing does not apply";
            items.push_back(std::move(item));
        }
        return RunBatchConversion(std::move(items), c);
    }
    ConversionRequest r = common;
    const bool fromInput = o.operands[0] == "-";
    if (fromInput) {
        // Standard input is read before ImportInput, and its bytes are carried in sourceBytes; a
        // read failure ends the run with status 1.
        auto input = ReadStandardInput(c);
        if (!input) return kExitFailure;
        r.sourceBytes = std::move(*input);
    }
    if (std::string refused = ImportInput(o, o.operands[0], o.operands[1], r); !refused.empty()) {
        c.err << "velconv: " << EscapeControls(refused) << '\n';
        return kExitFailure;
    }
    // This must follow ImportInput, which needs the source "-" to take the name from the output
    // and to skip the SQLite check.
    if (fromInput) r.source = FileName("standard input");
    // Checked only after ImportInput, since fromSqlite is known only from then on.
    if (r.fromSqlite && o.existing) {
        c.err << "velconv import: a SQLite file holds its own fields; --existing does not apply\n";
        return kExitUsage;
    }
    if (o.install) {
        auto user = InstallUser(*o.install, c.users);
        if (!user) {
            c.users.TellUnreadUsers();
            c.err << "velconv: no HotSync user " << EscapeControls(*o.install) << '\n';
            return kExitUsage;
        }
        r.install = true;
        // The index InstallUser found, whether from a name, a folder or a number.
        r.installUser = *user;
    }
    return RunConversion(r, c);
}

// The engine of a command that reads one database, with its preferences.
int WithEngine(const CommandOptions& o, ProgramContext& c, const std::function<int(Engine&)>& run) {
    // Direction ToCsv because these commands only read the database; preferences and options give
    // its separator, formats and encoding.
    ConversionRequest r = RequestOf(o, c, Direction::ToCsv);
    return WithPasswordFile(r.passwordFile, o.operands[0], c, [&](ConverterDialogs& dialogs) {
        NoUsers noUsers;
        CommandEngine command(dialogs, noUsers);
        EngineOptions& options = command.GetEngine().options;
        options.separator = r.separator;
        // A format out of range falls back to 0; a saved date format of 9 gives 0.
        options.dateFormat = r.dateFormat >= 0 && r.dateFormat < kDateFormatCount ? r.dateFormat : 0;
        options.timeFormat = r.timeFormat >= 0 && r.timeFormat < kTimeFormatCount ? r.timeFormat : 0;
        options.csvEncoding = r.encoding;
        int status = run(command.GetEngine());
        // EndRun is called after the command's work, and the status from `run` is returned.
        command.EndRun();
        return status;
    });
}

int RunInfo(const CommandOptions& o, ProgramContext& c) {
    return WithEngine(o, c, [&](Engine& engine) {
        std::string description = DescribeDatabase(engine, o.operands[0]);
        c.out << EscapeControls(ForTerminal(description), LineBreaks::Keep) << std::flush;
        // An empty description counts as failure, status 1; any text that came back is still
        // written.
        return description.empty() ? kExitFailure : kExitSuccess;
    });
}

// A PDF is an output like the CSV and the database: never the database it prints, and
// an existing file is replaced only when the user says so.
std::optional<int> RefusedPdf(const CommandOptions& o, ProgramContext& c) {
    const std::string& pdf = *o.pdf;
    // Sameness is checked first, so the database itself is refused even with --overwrite.
    if (SameFile(pdf, o.operands[0])) {
        c.err << "velconv: " << EscapeControls(pdf) << " is the database to print; choose another PDF file\n";
        return kExitFailure;
    }
    std::error_code ec;
    // With the error_code form, a failed check counts as no existing file and throws nothing.
    if (o.overwrite || !std::filesystem::exists(pdf, ec)) return std::nullopt;
    // Any answer other than Yes leaves the file as it was and gives the cancelled status 2.
    if (c.dialogs.Message("File:" + pdf + " Exists.  Overwrite?", "Question", MessageIcon::Question,
                          MessageButtons::YesNo) == MessageAnswer::Yes) {
        return std::nullopt;
    }
    c.err << "velconv: " << EscapeControls(pdf) << " was left as it was; use --overwrite to replace it\n";
    return kExitCancelled;
}

int RunPrint(const CommandOptions& o, ProgramContext& c) {
    // Without a print function this fails before the PDF check and before any database is opened.
    if (!c.print) {
        c.err << "velconv: this program cannot print; the printing program velconv-qt is not installed\n";
        return kExitFailure;
    }
    if (o.pdf) {
        // The PDF checks come before the engine, so a refused PDF never opens the database.
        if (auto refused = RefusedPdf(o, c)) return *refused;
    }
    return WithEngine(o, c,
                      [&](Engine& engine) { return ExitStatusOf(c.print(engine, o.operands[0], o.pdf)); });
}

int RunOpenCommand(const CommandOptions& o, ProgramContext& c) {
    // Open always exports to XLSX and replaces its copy without asking.
    ConversionRequest r = ExportRequest(o, c, ExportFormat::Xlsx);
    r.source = FileName(o.operands[0]);
    r.overwrite = true;
    return RunOpen(r, c);
}

// One line per HotSync user: index, name and folder, separated by tabs; the index or
// the folder is what --install takes.
int RunUsers(const CommandOptions&, ProgramContext& c) {
    // With no users this fails with status 1, naming the desktop folder when its path is known.
    if (c.users.UserCount() == 0) {
        c.users.TellUnreadUsers();
        c.err << "velconv: no HotSync users found"
              << (c.users.DesktopPath().empty() ? "" : " in " + EscapeControls(c.users.DesktopPath()))
              << '\n';
        return kExitFailure;
    }
    for (int i = 0; i < c.users.UserCount(); ++i) {
        // The index printed first is a number InstallUser accepts.
        c.out << i << '\t' << EscapeControls(ForTerminal(c.users.UserName(i))) << '\t'
              << EscapeControls(ForTerminal(c.users.UserFolder(i))) << '\n';
    }
    c.out.flush();
    return kExitSuccess;
}

// Each option list is space-separated text read by CommandTakes. A help line after a line break is
// indented six spaces for UsageText, and CommandUsageText removes that indent.
const NamedCommand kCommands[] = {
    {"export", "IN.pdb OUT.csv",
     "Converts a database to CSV, or to XLSX, SQLite, JSON or JSON Lines by OUT's extension or --format; "
     "OUT.csv\n"
     "      \"-\" writes to standard output.",
     "--quotes --spreadsheet-safe --no-names --separator --date-format --time-format --encoding --overwrite "
     "--password-file "
     "--output-dir --format --schema",
     2, RunExport},
    {"import", "IN.csv OUT.pdb",
     "Builds a database from CSV (IN.csv \"-\": standard input), with every column a text field or on the "
     "fields\n"
     "      of an existing database; or from a SQLite file that export wrote.",
     "--name --existing --no-names --separator --date-format --time-format --encoding --overwrite --install "
     "--output-dir",
     2, RunImport},
    {"info", "DB.pdb", "Describes a database: header values, record counts and fields.", "", 1, RunInfo},
    {"print", "DB.pdb", "Prints the database listing on the default printer, or into a PDF file with --pdf.",
     "--pdf --overwrite --date-format --time-format --password-file", 1, RunPrint},
    {"open", "DB.pdb",
     "Opens a read-only copy of the database as a spreadsheet in the desktop's program for it.",
     "--date-format --time-format --password-file", 1, RunOpenCommand},
    {"users", "", "Lists the HotSync users: index, name and folder (what --install takes).", "", 0, RunUsers},
};

// Each option's lines of the help: the general help lists them all, a command's own
// help those it takes.
struct OptionHelp {
    const char* name;
    const char* lines;
};

// The order here is the order of the help's option lines. "--console" is in no command's list, yet
// CommandUsageText prints it for every command.
const OptionHelp kOptionHelp[] = {
    {"--quotes", "  --quotes              put quotes around every value\n"},
    {"--spreadsheet-safe",
     "  --spreadsheet-safe    export: a CSV value a spreadsheet would run as a formula (=, +, -, @, a tab\n"
     "                        or CR first) starts with ', so it stays text\n"},
    {"--no-names",
     "  --no-names            no line of field names (export: write none; import: the first line is data)\n"},
    {"--separator",
     "  --separator C         the CSV separator character (default: the saved preference, else \",\";\n"
     "                        import guesses \";\" or tab from a first line without a comma)\n"},
    {"--encoding",
     "  --encoding ENC        the CSV file's encoding: windows-1252 or utf-8; a file that starts with\n"
     "                        the UTF-8 byte-order mark is read as UTF-8. Default: the saved preference,\n"
     "                        else import reads a file that is UTF-8 throughout as UTF-8 and says so,\n"
     "                        any other as windows-1252; export writes windows-1252\n"},
    {"--date-format",
     "  --date-format N       date format 0-6: MM/DD/YY DD/MM/YY DD.MM.YY DD-MM-YY YY/MM/DD YY.MM.DD "
     "YY-MM-DD\n"},
    {"--time-format", "  --time-format N       time format 0-4: HH:MMam/pm HH:MM HH.MMam/pm HH.MM HH,MM\n"},
    {"--overwrite", "  --overwrite           replace an existing output file without asking\n"},
    {"--password-file",
     "  --password-file FILE  the password of a protected database, from the file's first line\n"},
    {"--name", "  --name NAME           the database name on the handheld (default: the CSV file's name)\n"},
    {"--existing", "  --existing DB.pdb     build on the field definitions of an existing database\n"},
    {"--install",
     "  --install USER        queue the new database for USER's next HotSync (index, name or folder;\n"
     "                        see velconv users)\n"},
    {"--pdf",
     "  --pdf OUT.pdf         print into a PDF file instead of the default printer, on the\n"
     "                        default printer's paper, else the locale's (LC_PAPER: A4,\n"
     "                        Letter...), with half-inch margins\n"},
    {"--output-dir",
     "  --output-dir DIR      export or import every FILE given into DIR, several at once, under the\n"
     "                        names the single-file form proposes; one line per file tells how it went\n"},
    {"--format",
     "  --format FORMAT       export: csv, xlsx, sqlite, json (one array) or jsonl (JSON Lines); default:\n"
     "                        the output's extension (.xlsx, .sqlite/.sqlite3/.db, .json, .jsonl/.ndjson),\n"
     "                        else csv\n"},
    {"--schema",
     "  --schema              export: the field definitions as one JSON document instead of the records\n"},
    {"--console", "  --console             run without windows\n"},
};

constexpr const char* kHelpOptionLine = "  -h, --help, --version\n";

// Splits the option list on whitespace and matches whole names only, so "--name" does not match
// "--names"; "--help" and "-h" are in no list.
bool CommandTakes(const NamedCommand& command, const std::string& option) {
    std::istringstream names(command.options);
    std::string name;
    while (names >> name) {
        if (name == option) return true;
    }
    return false;
}

}  // namespace

// Exact, linear search of kCommands; nullptr when no command has the name.
const NamedCommand* FindNamedCommand(const std::string& name) {
    for (const auto& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

int UnknownCommand(const std::string& name, ProgramContext& context) {
    context.err << "velconv: unknown command '" << EscapeControls(name) << "'\n"
                << kUsageLine << "\n"
                << kTryHelp << '\n';
    return kExitUsage;
}

std::string UsageText() {
    std::ostringstream text;
    text << kUsageLine << "\n\nCommands:\n";
    for (const auto& command : kCommands) {
        // The first character tests for empty operand text, so "users" gets no trailing space.
        std::string operands = *command.operands ? std::string(" ") + command.operands : "";
        text << "  velconv " << command.name << operands << "\n      " << command.help << '\n';
    }
    text
        << "  velconv DB.pdb\n      Shows a database as a table of tab-separated lines.\n"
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
    // Removes the six spaces after each line break, so "fields\n      of" becomes "fields\nof";
    // the search resumes just past the break.
    for (std::size_t at = help.find("\n      "); at != std::string::npos; at = help.find("\n      ", at + 1))
        help.erase(at + 1, 6);
    text << "Usage: velconv " << command.name << operands << " [OPTIONS]\n\n" << help << "\n\nOptions:\n";
    for (const auto& option : kOptionHelp) {
        if (CommandTakes(command, option.name) || std::string(option.name) == "--console")
            text << option.lines;
    }
    text << "  -h, --help\n"
         << "\nExit status: 0 conversion successful, 1 error in conversion, 2 cancelled or wrong usage.\n";
    return text.str();
}

int RunNamedCommand(const CommandOptions& options, ProgramContext& context) {
    const NamedCommand* command = FindNamedCommand(options.command);
    if (!command) return UnknownCommand(options.command, context);
    // Options are checked in the order given, before the operand count, and the first one the
    // command does not take is reported with status 2.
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
