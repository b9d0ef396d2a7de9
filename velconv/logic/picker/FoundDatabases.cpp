/*
 * Lists the Velmora databases of one folder and packs their write times into 16-bit values. Each
 * directory entry is filtered by name and type, then its header is read. Its name, data-record
 * count, local last-write time and size go into a FoundDatabase. A failed time lookup ends in the
 * packers' pre-1980 case.
 */
#include "velconv/logic/picker/FoundDatabases.h"

#include <chrono>
#include <cstring>

#include "engine/DatabaseHeader.h"
#include "platform/FindNoCase.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace vel {

namespace {

// The size check keeps a bare ".pdb" out, so "a.pdb" (5 bytes) is the shortest name taken.
bool IsDatabaseName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.size() > 4 &&
           NamesEqualNoCase(name.substr(name.size() - 4), ".pdb");
}

// On an error the zeroed tm is returned, and its year 1900 packs as 1 January 1980, 00:00:00.
std::tm LastWriteLocal(const std::filesystem::directory_entry& entry) {
    std::tm local{};
    std::error_code ec;
    auto written = entry.last_write_time(ec);
    if (ec) return local;
    auto system = std::chrono::file_clock::to_sys(written);
    std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    localtime_r(&seconds, &local);
    return local;
}

long SizeOf(const std::string& fileName) {
    std::error_code ec;
    auto size = std::filesystem::file_size(fileName, ec);
    return ec ? 0 : static_cast<long>(size);
}

}  // namespace

std::filesystem::path BackupFolder(const std::string& desktopPath, const std::string& userFolder) {
    return FindNoCase(FindNoCase(desktopPath, userFolder), "backup");
}

std::vector<FoundDatabase> FindVelmoraDatabases(const std::filesystem::path& folder) {
    std::vector<FoundDatabase> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // The first iteration error ends the listing, keeping the entries found before it.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!IsDatabaseName(name) || !it->is_regular_file(typeError)) continue;
        FoundDatabase entry;
        entry.fileName = FileName((folder / name).string());
        DatabaseHeader header;
        // A header read that does not return 1 leaves the file out of the list.
        if (ReadHeader(header, entry.fileName.bytes()) != 1) continue;
        // The header's name field need not be terminated: strnlen stops at the field's size.
        entry.databaseName =
            DatabaseText(std::string(header.name.data(), strnlen(header.name.data(), header.name.size())));
        entry.recordCount = static_cast<long>(header.recordCount) - kFirstDataRecord;
        std::tm written = LastWriteLocal(*it);
        entry.time = PackedFileTime(written);
        entry.date = PackedFileDate(written);
        entry.fileSize = SizeOf(entry.fileName.bytes());
        found.push_back(std::move(entry));
    }
    return found;
}

std::uint16_t PackedFileDate(const std::tm& local) {
    int years = local.tm_year + 1900 - 1980;
    if (years < 0) return (1 << 5) | 1;
    if (years > 127) years = 127;
    // Example: 15 March 2023 packs as (43 << 9) | (3 << 5) | 15 = 22127; years past 127 are
    // clamped to 127.
    return static_cast<std::uint16_t>((years << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

std::uint16_t PackedFileTime(const std::tm& local) {
    if (local.tm_year + 1900 < 1980) return 0;
    // A leap second (60) is clamped so seconds/2 fits its 5 bits; 14:30:47 packs as 28672 | 960 |
    // 23 = 29655.
    int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    return static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
}

}  // namespace vel
