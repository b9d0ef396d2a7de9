#include "tools/makedoc/MakedocProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>

#include "platform/ControlEscape.h"
#include "platform/PathNames.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"
#include "platform/WriteError.h"

#ifndef MAKEDOC_VERSION
#define MAKEDOC_VERSION "1.0.0"
#endif

namespace makedoc {

namespace {

constexpr std::size_t kTitleLimit = 31;

// Names as the terminal shows them: their control bytes escaped.
std::string Shown(const std::string& name) { return vel::EscapeControls(name); }

// A run stopped by SIGINT, SIGTERM or SIGHUP does not end at once: it ends the
// converter it started (which would otherwise run on and write into a folder no one
// removes), lets the private folder go with what is in it, and only then ends by the
// signal, from the destructor. Only one conversion runs at a time.
volatile std::sig_atomic_t stopSignal = 0;
volatile pid_t runningChild = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NoteStop(int signal) {
    stopSignal = signal;
    if (runningChild > 0) ::kill(runningChild, SIGTERM);
}

class StopOnSignal {
public:
    StopOnSignal() {
        struct sigaction action {};
        action.sa_handler = NoteStop;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
            ::sigaction(kStopSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &action, nullptr);
        }
    }
    ~StopOnSignal() {
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
            ::sigaction(kStopSignals[i], &previous_[i], nullptr);
        if (int signal = stopSignal) {
            stopSignal = 0;
            ::raise(signal);
        }
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;
    static bool Stopped() { return stopSignal != 0; }

private:
    struct sigaction previous_[std::size(kStopSignals)]{};
};

// A folder of the run's own, removed with what is in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = vel::GetTempDir() + "makedoc-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    bool Made() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A relative name that begins with "-" would be read as an option.
std::string NotAnOption(const std::string& name) {
    return !name.empty() && name[0] == '-' ? "./" + name : name;
}

// In the child: ends with makedoc (the system sends it SIGTERM when makedoc goes,
// however it goes; a makedoc gone before the request was made is noticed by the
// parent's change), then becomes the program. Only async-signal-safe calls here.
[[noreturn]] void BecomeProgram(const char* program, char** argv, pid_t parent, int reportFd) {
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
    ::execvp(program, argv);
    int error = errno;
    ssize_t written = ::write(reportFd, &error, sizeof error);
    (void)written;
    ::_exit(127);
}

// Starts the program; its pid, or -1 with the errno of the failed start.
pid_t StartProgram(const std::string& program, std::vector<std::string>& args, int& error) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int report[2];  // the child's exec failure, if any; closed by a successful exec
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) BecomeProgram(program.c_str(), argv.data(), parent, report[1]);
    error = pid < 0 ? errno : 0;
    ::close(report[1]);
    if (pid > 0) {
        runningChild = pid;
        ssize_t got;
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (got != sizeof error) error = 0;
    }
    ::close(report[0]);
    return pid;
}

// Runs txt2pdbdoc with the arguments to its end; true when it ended with status 0.
bool RunTxt2PdbDoc(const std::string& program, std::vector<std::string> args, std::ostream& err) {
    if (StopOnSignal::Stopped()) return false;
    args.insert(args.begin(), program);
    int started = 0;
    const pid_t pid = StartProgram(program, args, started);
    int status = 0;
    if (pid > 0) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        runningChild = 0;
    }
    if (started != 0) {
        err << "makedoc: cannot run " << Shown(program) << ": " << std::strerror(started)
            << (started == ENOENT ? " (install the package txt2pdbdoc)" : "") << "\n";
        return false;
    }
    if (StopOnSignal::Stopped()) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFSIGNALED(status))
        err << "makedoc: " << Shown(program) << " ended by signal " << WTERMSIG(status) << "\n";
    else
        err << "makedoc: " << Shown(program) << " failed (exit status " << WEXITSTATUS(status) << ")\n";
    return false;
}

// The most a doc file and its text can be: at most 65535 records, the first the doc's
// header, the others at most 4096 characters each, so 65534 * 4096 characters of
// text, which CR LF line ends may double. The doc file holds the header, the record
// list and those records, compressed; compression at worst doubles a record. Larger
// inputs (an endless device such as /dev/zero) are refused, not read.
constexpr std::uint64_t kLargestDocText = std::uint64_t{65534} * 4096;
constexpr std::uint64_t kLargestText = 2 * kLargestDocText;
constexpr std::uint64_t kLargestDoc = 78 + 8 * 65535 + 2 + 16 + 2 * kLargestDocText;

bool Read(const std::string& path, std::string& bytes, std::uint64_t limit, std::ostream& err) {
    if (int error = vel::ReadWholeFile(path, bytes, limit)) {
        err << "makedoc: cannot read " << Shown(path) << ": " << vel::ReadErrorText(error) << "\n";
        return false;
    }
    return true;
}

bool Write(const std::string& path, const std::string& bytes, std::ostream& err) {
    if (!vel::ReplaceFileContents(path, bytes)) {
        err << "makedoc: cannot write " << Shown(path) << ": " << vel::WriteErrorText(errno) << "\n";
        return false;
    }
    return true;
}

int DocToText(const std::string& doc, const std::string& text, const std::string& program,
              std::ostream& err) {
    StopOnSignal stop;
    PrivateFolder work;
    if (!work.Made()) {
        err << "makedoc: cannot make a private folder in " << Shown(vel::GetTempDir()) << ": "
            << std::strerror(errno) << "\n";
        return kFailed;
    }
    std::string decoded;
    if (!RunTxt2PdbDoc(program, {"-d", NotAnOption(doc), work.File("text")}, err)) return kFailed;
    if (!Read(work.File("text"), decoded, kLargestText, err)) return kFailed;
    return Write(text, WithCrLf(decoded), err) ? kConverted : kFailed;
}

int TextToDoc(const std::string& text, const std::string& doc, std::string title, const std::string& program,
              std::ostream& err) {
    std::string source;
    if (!Read(text, source, kLargestText, err)) return kFailed;
    StopOnSignal stop;
    PrivateFolder work;
    if (!work.Made()) {
        err << "makedoc: cannot make a private folder in " << Shown(vel::GetTempDir()) << ": "
            << std::strerror(errno) << "\n";
        return kFailed;
    }
    if (!Write(work.File("text"), WithLf(source), err)) return kFailed;
    if (title.size() > kTitleLimit) title.resize(kTitleLimit);
    if (!RunTxt2PdbDoc(program, {"--", title, work.File("text"), work.File("doc")}, err)) return kFailed;
    std::string made;
    if (!Read(work.File("doc"), made, kLargestDoc, err)) return kFailed;
    return Write(doc, made, err) ? kConverted : kFailed;
}

constexpr const char* kUsage =
    "usage: makedoc -d [--] DOC.pdb OUT.txt\n"
    "       makedoc [--] IN.txt DOC.pdb TITLE\n";

int Usage(std::ostream& err) {
    err << kUsage;
    return kUsageError;
}

// Asked for, the help is the run's result: standard output and success.
int Help(std::ostream& out) {
    out << kUsage
        << "\nConverts a handheld doc file to text with CR LF line ends (-d), or a text to a doc file\n"
           "titled TITLE (its first 31 characters).\n"
           "\nExit status: 0 converted, 1 not converted (the reason on standard error), 2 wrong usage.\n";
    return kConverted;
}

}  // namespace

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string WithLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

int RunMakedoc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::string& txt2pdbdoc) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return Help(out);
    if (args.size() == 1 && args[0] == "--version") {
        out << "makedoc " << MAKEDOC_VERSION << '\n';
        return kConverted;
    }
    // Before the first file, "-d" chooses the direction and "--" ends the options, so
    // "makedoc -- -d -d.pdb T" makes a doc file of the text file "-d".
    bool toText = false;
    std::size_t first = 0;
    if (first < args.size() && args[first] == "-d") toText = true, ++first;
    if (first < args.size() && args[first] == "--") ++first;
    const std::vector<std::string> files(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
    if (toText && files.size() == 2) return DocToText(files[0], files[1], txt2pdbdoc, err);
    if (!toText && files.size() == 3) return TextToDoc(files[0], files[1], files[2], txt2pdbdoc, err);
    return Usage(err);
}

}  // namespace makedoc
