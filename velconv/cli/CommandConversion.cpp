#include "velconv/cli/CommandConversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>

#include "engine/CsvInputLimit.h"
#include "engine/CsvReader.h"
#include "engine/CsvSeparatorGuess.h"
#include "engine/DatabaseHeader.h"
#include "engine/Format.h"
#include "platform/ControlEscape.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/cli/PasswordFromFile.h"

namespace vel {

namespace {

// The overwrite question was answered No, or could not be asked: say how to replace.
void ReportKeptOutput(const FileName& kept, ProgramContext& c) {
    if (!kept.empty())
        c.err << "velconv: " << EscapeControls(kept.bytes())
              << " was left as it was; use --overwrite to replace it\n";
}

// As much of a CSV file as the separator guess looks at: its first line. Only for a
// regular file, which the import then reads again from its start.
std::string FirstLineOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // Each piece as large as all before it, so a long first line is looked through
    // only a few times.
    for (std::size_t piece = 65536; in && GuessNeedsMore(text); piece = text.size()) {
        std::size_t start = text.size();
        text.resize(start + piece);
        in.read(text.data() + start, static_cast<std::streamsize>(piece));
        text.resize(start + static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

// A file that can be read only once (a pipe, a terminal, a character device) is read
// whole here and never opened again; a regular file, a missing one or a folder is
// left to the import, which reads and reports it.
bool ReadsOnlyOnce(const std::string& file) {
    struct stat info;
    return ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// The descriptor a name stands for ("/dev/stdin", "/dev/fd/63" as "<(...)" gives it):
// opening such a name again would open the pipe anew, and wait for ever for a writer
// that has already gone. -1 for any other name.
int DescriptorNamed(const std::string& name) {
    if (name == "/dev/stdin") return STDIN_FILENO;
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9)
            continue;
        const std::string number = name.substr(prefix.size());
        if (number.find_first_not_of("0123456789") == std::string::npos) return std::stoi(number);
    }
    return -1;
}

// Reads the build's input into the request when it can be read only once; false,
// after the reason, when it cannot be read to its end.
bool ReadInputOnce(ConversionRequest& r, ProgramContext& c) {
    if (r.sourceBytes || r.fromSqlite || !ReadsOnlyOnce(r.source.bytes())) return true;
    const int named = DescriptorNamed(r.source.bytes());
    int fd = named >= 0 ? named : ::open(r.source.bytes().c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    int error = fd < 0 ? errno : ReadCsvInputOnce(fd, bytes);
    if (fd >= 0 && named < 0) ::close(fd);
    if (error) {
        c.err << "velconv: cannot read " << EscapeControls(r.source.bytes()) << ": "
              << CsvInputErrorText(error) << '\n';
        return false;
    }
    r.sourceBytes = std::move(bytes);
    return true;
}

// A first line that holds no comma but semicolons or tabs decides the separator (a
// spreadsheet's CSV where the comma is the decimal mark), from the bytes already read.
void GuessSeparator(ConversionRequest& r, ProgramContext& c) {
    if (!r.guessSeparator || r.fromSqlite || r.separator != ',') return;
    auto guessed = r.sourceBytes ? vel::GuessSeparator(*r.sourceBytes)
                                 : vel::GuessSeparator(FirstLineOf(r.source.bytes()));
    if (!guessed) return;
    r.separator = *guessed;
    c.err << "velconv: the first line holds no \",\" but " << (*guessed == '\t' ? "tabs" : "\";\"")
          << ", so they separate the values (--separator sets another)\n";
}

}  // namespace

int ReadCsvInputOnce(int fd, std::string& bytes) {
    bytes.clear();
    CsvInputLimit limit;
    char piece[65536];
    for (;;) {
        ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        const std::string_view text(piece, static_cast<std::size_t>(got));
        bytes.append(text);
        switch (limit.Take(text)) {
            case CsvInputLimit::Verdict::More:
                break;
            case CsvInputLimit::Verdict::NoCsv:
                return 0;
            case CsvInputLimit::Verdict::TooManyLines:
                bytes.clear();
                return EFBIG;
        }
    }
}

std::string CsvInputErrorText(int error) {
    if (error != EFBIG) return std::strerror(error);
    return Format(
        "it holds more lines than the CSV file of any database (%d: the field names and %d records, "
        "and a few empty lines); it was read no further, and nothing was built",
        kMaxDataRecords + 1, kMaxDataRecords);
}

CommandEngine::CommandEngine(ConverterDialogs& dialogs, UserDirectory& users, std::ostream* output)
    : engine_(dialogs, dialogs), ui_{dialogs,
                                     engine_.GetEngine(),
                                     users,
                                     [&dialogs](const std::string& text) { dialogs.ShowStatus(text); },
                                     output,
                                     {},
                                     {}} {}

int WithPasswordFile(const FileName& passwordFile, const std::string& database, ProgramContext& c,
                     const std::function<int(ConverterDialogs&)>& run) {
    std::optional<std::string> password;
    if (!passwordFile.empty()) {
        int error = 0;
        password = ReadPasswordFile(passwordFile.bytes(), error);
        if (!password) {
            c.err << "velconv: cannot read the password file " << EscapeControls(passwordFile.bytes()) << ": "
                  << PasswordFileErrorText(error) << '\n';
            return kExitUsage;
        }
    }
    PasswordFromFile dialogs(c.dialogs, password);
    int status = run(dialogs);
    if (!dialogs.NotGiven()) return status;
    if (dialogs.Refused()) {
        c.err << "velconv: the password in " << EscapeControls(passwordFile.bytes())
              << " is not the password of " << EscapeControls(database) << '\n';
    } else {
        c.err << "velconv: " << EscapeControls(database)
              << " has a password; give it with --password-file FILE\n";
    }
    return kExitCancelled;
}

int RunConversion(ConversionRequest& r, ProgramContext& c) {
    const bool build = r.direction == Direction::ToPdb;
    if (build && !ReadInputOnce(r, c)) return kExitFailure;
    if (build) GuessSeparator(r, c);
    return WithPasswordFile(r.passwordFile, r.source.bytes(), c, [&](ConverterDialogs& dialogs) {
        // Only a build that installs asks for the HotSync users.
        NoUsers noUsers;
        CommandEngine command(dialogs, r.install ? c.users : noUsers, &c.out);
        const std::string source = r.source.bytes();
        Outcome outcome = Convert(r, command.Ui());
        command.EndRun();
        if (build && command.GetEngine().csvReadAsUtf8) {
            c.err << "velconv: " << EscapeControls(source)
                  << " holds UTF-8 text, so it was read as UTF-8; use --encoding windows-1252 to read it as "
                     "Windows-1252\n";
        }
        ReportKeptOutput(command.Ui().outputKept, c);
        ReportInstallProblem(command.Ui().installProblem, c);
        return ExitStatusOf(outcome);
    });
}

void ReportInstallProblem(const std::string& problem, ProgramContext& c) {
    if (!problem.empty()) {
        c.err << "velconv: the database was built but not queued for the next HotSync: "
              << EscapeControls(problem) << '\n';
    }
}

}  // namespace vel
