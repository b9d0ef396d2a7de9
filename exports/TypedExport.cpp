#include "exports/TypedExport.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/StreamOutput.h"
#include "exports/JsonExport.h"
#include "exports/SqliteExport.h"
#include "exports/TypedSource.h"
#include "exports/WorkFolder.h"
#include "exports/XlsxExport.h"
#include "platform/CleanupOnSignal.h"
#include "platform/ReplacingFile.h"

namespace vel {

namespace {

using Put = std::function<void(std::string_view)>;

// Hands a finished working file on in large pieces; the errno when it cannot be read, else 0.
int CopyOut(const std::string& file, const Put& put) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    std::string buffer(1 << 20, '\0');
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        put(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(fd);
    return error;
}

// A format whose library writes a file by name: written in a working folder, then put.
int WriteThroughFolder(Engine& engine, const TypedSource& source, const TypedExportOptions& options,
                       const std::string& shownName, const Put& put) {
    int result = -1, readError = 0;
    std::array<int, 3> slots{-1, -1, -1};
    std::string working;
    {
        WorkFolder folder("velmora-export-");
        if (folder.Path().empty()) {
            engine.notices.SystemError(folder.Error(), "ERROR: Opening %s for writing!\n", shownName.c_str());
            return 0;
        }
        working = folder.File(options.format == ExportFormat::Sqlite ? "export.sqlite" : "export.xlsx");
        // A run ended by a signal leaves nothing of it behind: the files the writers
        // make in the folder go, and then the folder.
        slots = {RemoveOnSignal(working), RemoveOnSignal(folder.File(kSheetRowsFile)),
                 RemoveOnSignal(folder.Path())};
        result = options.format == ExportFormat::Sqlite ? WriteSqlite(engine, source, working)
                                                        : WriteXlsx(engine, source, working, folder.Path());
        // A file the library could not finish is of no use to anyone: the target stays as it was.
        readError = result >= 0 ? CopyOut(working, put) : 0;
    }  // the folder is removed here, before its names are forgotten
    for (int slot : slots) ForgetOnSignal(slot);
    if (result < 0) return 0;
    if (readError) {
        engine.notices.SystemError(readError, "ERROR: Reading %s", working.c_str());
        return 0;
    }
    return result;
}

int WriteFormat(Engine& engine, const std::string& database, const TypedExportOptions& options,
                const std::string& shownName, const Put& put) {
    TypedSource source;
    if (!OpenTypedSource(engine, database, source)) return 0;
    if (options.format == ExportFormat::Json || options.format == ExportFormat::JsonLines) {
        if (options.schema) {
            put(JsonSchema(engine, source));
            return 1;
        }
        return WriteJsonRecords(engine, source, options.format == ExportFormat::Json, put);
    }
    return WriteThroughFolder(engine, source, options, shownName, put);
}

}  // namespace

int ExportTyped(Engine& engine, const std::string& database, const std::string& output,
                const TypedExportOptions& options) {
    // The output is opened only once the database is known to be good, so that a
    // failed export leaves an existing file as it was and makes no empty one.
    ReplacingFile file;
    bool opened = false;
    bool openFailed = false;
    auto put = [&](std::string_view bytes) {
        if (!opened && !openFailed) {
            opened = file.Open(output);
            openFailed = !opened;
        }
        if (opened) file.Write(bytes);
    };
    std::error_code ec;
    const bool replacing = std::filesystem::is_regular_file(output, ec);
    int result = WriteFormat(engine, database, options, output, put);
    if (!opened && !openFailed && result) put("");
    if (openFailed) {
        engine.notices.SystemError(file.Error(), "ERROR: Opening %s for writing!\n", output.c_str());
        return 0;
    }
    // As the CSV export does: a failed export never puts its partial file in place of an
    // earlier one. Where there was none, the records that could be read are written.
    if (opened && !result && replacing) {
        engine.notices.Message(
            output + " was left as it was: the export failed, and its partial file was not written.",
            "Warning");
        return 0;
    }
    // As the CSV export tells it: the file could be opened, a write failed.
    if (opened && !file.Commit()) {
        engine.notices.WriteError(file.Error(), "ERROR: Writing %s!\n", output.c_str());
        return 0;
    }
    return opened ? result : 0;
}

int ExportTyped(Engine& engine, const std::string& database, std::ostream& output,
                const TypedExportOptions& options) {
    StreamOutput out(output);
    int result = WriteFormat(engine, database, options, "standard output",
                             [&out](std::string_view bytes) { out.Write(bytes); });
    return out.Finish(engine) && result ? 1 : 0;
}

}  // namespace vel
