#include "exports/SpreadsheetOpening.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "exports/WorkFolder.h"

extern char** environ;

namespace vel {

namespace {

namespace fs = std::filesystem;

// A folder of an earlier opening is left this long, so that the program it was opened
// with has surely read the file.
constexpr auto kOpenFolderGrace = std::chrono::minutes(2);

// The folders earlier openings left, once their program has had time to read them.
void RemoveEarlierOpenFolders() {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(TemporaryRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kOpenFolderPrefix, 0) != 0 || name.size() != std::strlen(kOpenFolderPrefix) + 6)
            continue;
        struct stat info;
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        std::error_code timeError;
        if (now - fs::last_write_time(entry.path(), timeError) < kOpenFolderGrace || timeError) continue;
        fs::remove_all(entry.path(), timeError);
    }
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Starts the desktop's opener with the file (no shell); the reason when it failed.
std::string StartOpener(const std::string& file, OpenerWait wait) {
    const char* opener = "xdg-open";
    std::string path = file;
    char* argv[] = {const_cast<char*>(opener), path.data(), nullptr};
    pid_t pid = 0;
    if (int error = ::posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ))
        return std::string("cannot start ") + opener + ": " + std::strerror(error);
    if (wait == OpenerWait::No) {
        // Collected when it ends, so that it does not stay behind as a zombie.
        std::thread([pid] { WaitFor(pid); }).detach();
        return {};
    }
    const int status = WaitFor(pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    return std::string(opener) + " could not open " + file;
}

// What a program started without a shell writes on its standard output (at most a
// little); nothing when it could not be started or did not end with 0.
std::optional<std::string> OutputOf(std::vector<std::string> args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (error == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0 && out.size() < 65536) out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (error != 0) return std::nullopt;
    const int status = WaitFor(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// The folders desktop files are found in, the user's first.
std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && dataHome[0] == '/')
        folders.push_back(std::string(dataHome) + "/applications");
    else if (home)
        folders.push_back(std::string(home) + "/.local/share/applications");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string rest = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t colon = rest.find(':', start);
        if (colon == std::string::npos) colon = rest.size();
        if (colon > start && rest[start] == '/')
            folders.push_back(rest.substr(start, colon - start) + "/applications");
        start = colon + 1;
    }
    return folders;
}

// A web browser shows no spreadsheet: it saves the file into the downloads.
bool IsWebBrowser(const std::string& desktopId) {
    for (const auto& folder : ApplicationFolders()) {
        std::string file = folder;
        file.append("/").append(desktopId);
        std::ifstream in(file);
        if (!in) continue;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("Categories=", 0) == 0 && line.find("WebBrowser") != std::string::npos)
                return true;
            if (line.rfind("MimeType=", 0) == 0 && line.find("x-scheme-handler/http") != std::string::npos)
                return true;
        }
        return false;
    }
    return false;
}

}  // namespace

SpreadsheetProgram FindSpreadsheetProgram() {
    SpreadsheetProgram program;
    auto out = OutputOf({"xdg-mime", "query", "default", kXlsxType});
    if (!out) return program;
    program.known = true;
    std::string id = out->substr(0, out->find('\n'));
    while (!id.empty() && (id.back() == ' ' || id.back() == '\r')) id.pop_back();
    program.desktopId = id.substr(0, id.find(';'));
    program.browser = !program.desktopId.empty() && IsWebBrowser(program.desktopId);
    return program;
}

SpreadsheetOpening OpenInSpreadsheet(const std::string& fileName, const SpreadsheetWriter& write,
                                     OpenerWait wait) {
    using Result = SpreadsheetOpening::Result;
    RemoveEarlierOpenFolders();
    // Asked first, so that a file the desktop cannot show is never handed to it.
    const SpreadsheetProgram program = FindSpreadsheetProgram();
    std::string folder = TemporaryRoot() + "/" + kOpenFolderPrefix + "XXXXXX";
    if (!::mkdtemp(folder.data()))
        return {Result::Failed,
                "cannot make a temporary folder in " + TemporaryRoot() + ": " + std::strerror(errno),
                {}};
    const std::string spreadsheet = (fs::path(folder) / fs::path(fileName).filename()).string();
    if (!write(spreadsheet)) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        return {Result::ExportFailed, {}, {}};
    }
    // A copy to look at: saving it back would be lost with the folder.
    ::chmod(spreadsheet.c_str(), S_IRUSR);
    if (!program.Usable()) {
        std::string why =
            program.desktopId.empty()
                ? "No spreadsheet program is set up to open XLSX files."
                : "No spreadsheet program is set up to open XLSX files: they go to the web browser (" +
                      program.desktopId + "), which shows no spreadsheet.";
        return {Result::NoProgram, why + "\nThe spreadsheet is " + spreadsheet + " (removed after a while).",
                spreadsheet};
    }
    std::string error = StartOpener(spreadsheet, wait);
    if (!error.empty()) return {Result::Failed, error, {}};
    return {Result::Opened, {}, {}};
}

}  // namespace vel
