#include "tools/makedoc/MakedocProgram.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "platform/PathNames.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

extern char** environ;

#ifndef MAKEDOC_VERSION
#define MAKEDOC_VERSION "1.0.0"
#endif

namespace makedoc {

namespace {

constexpr std::size_t kTitleLimit = 31;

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
std::string NotAnOption(const std::string& name) { return !name.empty() && name[0] == '-' ? "./" + name : name; }

// Runs txt2pdbdoc with the arguments to its end; true when it ended with status 0.
bool RunTxt2PdbDoc(const std::string& program, std::vector<std::string> args, std::ostream& err) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int started = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (started != 0) {
        err << "makedoc: cannot run " << program << ": " << std::strerror(started)
            << (started == ENOENT ? " (install the package txt2pdbdoc)" : "") << "\n";
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFSIGNALED(status))
        err << "makedoc: " << program << " ended by signal " << WTERMSIG(status) << "\n";
    else
        err << "makedoc: " << program << " failed (exit status " << WEXITSTATUS(status) << ")\n";
    return false;
}

bool Read(const std::string& path, std::string& bytes, std::ostream& err) {
    if (int error = vel::ReadWholeFile(path, bytes)) {
        err << "makedoc: cannot read " << path << ": " << std::strerror(error) << "\n";
        return false;
    }
    return true;
}

bool Write(const std::string& path, const std::string& bytes, std::ostream& err) {
    if (!vel::ReplaceFileContents(path, bytes)) {
        err << "makedoc: cannot write " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

int DocToText(const std::string& doc, const std::string& text, const std::string& program, std::ostream& err) {
    PrivateFolder work;
    if (!work.Made()) {
        err << "makedoc: cannot make a private folder in " << vel::GetTempDir() << "\n";
        return kFailed;
    }
    std::string decoded;
    if (!RunTxt2PdbDoc(program, {"-d", NotAnOption(doc), work.File("text")}, err)) return kFailed;
    if (!Read(work.File("text"), decoded, err)) return kFailed;
    return Write(text, WithCrLf(decoded), err) ? kConverted : kFailed;
}

int TextToDoc(const std::string& text, const std::string& doc, std::string title, const std::string& program,
              std::ostream& err) {
    std::string source;
    if (!Read(text, source, err)) return kFailed;
    PrivateFolder work;
    if (!work.Made()) {
        err << "makedoc: cannot make a private folder in " << vel::GetTempDir() << "\n";
        return kFailed;
    }
    if (!Write(work.File("text"), WithLf(source), err)) return kFailed;
    if (title.size() > kTitleLimit) title.resize(kTitleLimit);
    if (!RunTxt2PdbDoc(program, {"--", title, work.File("text"), work.File("doc")}, err)) return kFailed;
    std::string made;
    if (!Read(work.File("doc"), made, err)) return kFailed;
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
