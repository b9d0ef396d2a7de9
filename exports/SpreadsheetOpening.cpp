#include "exports/SpreadsheetOpening.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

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

}  // namespace

SpreadsheetOpening OpenInSpreadsheet(const std::string& fileName, const SpreadsheetWriter& write,
                                     OpenerWait wait) {
    using Result = SpreadsheetOpening::Result;
    RemoveEarlierOpenFolders();
    std::string folder = TemporaryRoot() + "/" + kOpenFolderPrefix + "XXXXXX";
    if (!::mkdtemp(folder.data()))
        return {Result::Failed,
                "cannot make a temporary folder in " + TemporaryRoot() + ": " + std::strerror(errno)};
    const std::string spreadsheet = (fs::path(folder) / fs::path(fileName).filename()).string();
    if (!write(spreadsheet)) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        return {Result::ExportFailed, {}};
    }
    // A copy to look at: saving it back would be lost with the folder.
    ::chmod(spreadsheet.c_str(), S_IRUSR);
    std::string error = StartOpener(spreadsheet, wait);
    if (!error.empty()) return {Result::Failed, error};
    return {Result::Opened, {}};
}

}  // namespace vel
