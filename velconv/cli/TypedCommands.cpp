#include "velconv/cli/TypedCommands.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "exports/WorkFolder.h"
#include "velconv/cli/CommandConversion.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/PathNames.h"

extern char** environ;

namespace vel {

namespace {

namespace fs = std::filesystem;

// A folder of an earlier "open" is left this long, so that the program it was opened
// with has surely read the file.
constexpr auto kOpenFolderGrace = std::chrono::minutes(2);

// The folders earlier runs left, once their program has had time to read them.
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

// Starts the desktop's opener with the file (no shell) and waits for it; its exit status.
int StartOpener(const std::string& file, std::ostream& err) {
    const char* opener = "xdg-open";
    std::string path = file;
    char* argv[] = {const_cast<char*>(opener), path.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ)) {
        err << "velconv: cannot start " << opener << ": " << std::strerror(error) << '\n';
        return kExitFailure;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return kExitSuccess;
    err << "velconv: " << opener << " could not open " << file << '\n';
    return kExitFailure;
}

}  // namespace

std::optional<ExportFormat> ChooseExportFormat(const CommandOptions& o, ProgramContext& c) {
    std::optional<ExportFormat> format;
    if (o.format) {
        format = FormatNamed(*o.format);
        if (!format) {
            c.err << "velconv export: --format takes csv, xlsx, sqlite or json\n";
            return std::nullopt;
        }
    } else {
        format = o.outputDir || o.operands.size() < 2 ? ExportFormat::Csv : FormatOfFileName(o.operands[1]);
        // The schema is JSON whatever the name, unless the name says another typed format.
        if (o.schema && *format == ExportFormat::Csv) format = ExportFormat::Json;
    }
    if (o.schema && *format != ExportFormat::Json) {
        c.err << "velconv export: --schema writes JSON; it does not apply to " << FormatName(*format) << '\n';
        return std::nullopt;
    }
    return format;
}

int RunOpen(ConversionRequest r, ProgramContext& c) {
    RemoveEarlierOpenFolders();
    std::string pattern = TemporaryRoot() + "/" + kOpenFolderPrefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        c.err << "velconv: cannot make a temporary folder in " << TemporaryRoot() << ": "
              << std::strerror(errno) << '\n';
        return kExitFailure;
    }
    const std::string spreadsheet =
        (fs::path(pattern) / fs::path(DerivedName(r.source.bytes(), ".xlsx")).filename()).string();
    r.target = FileName(spreadsheet);
    int status = RunConversion(r, c);
    if (status != kExitSuccess) {
        std::error_code ec;
        fs::remove_all(pattern, ec);
        return status;
    }
    // A copy to look at: saving it back would be lost with the folder.
    ::chmod(spreadsheet.c_str(), S_IRUSR);
    return StartOpener(spreadsheet, c.err);
}

}  // namespace vel
