#pragma once
// The Velmora databases of a HotSync user's backup folder, as the database picker
// lists them: every regular file whose name ends in ".pdb" in any letter case and
// whose header names the Velmora creator. Hidden files (names starting with ".")
// are skipped, as Windows skipped hidden files; entries keep the order in which the
// folder was read.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextKinds.h"

namespace vel {

struct FoundDatabase {
    FileName fileName;          // backup folder, "/", file name
    DatabaseText databaseName;  // the header's name field
    long recordCount = 0;       // data records: the header's count minus the 31 others
    long fileSize = 0;          // 0 when the file has gone
    std::uint16_t time = 0;     // last write, packed: hours bits 11-15, minutes 5-10, seconds/2 0-4
    std::uint16_t date = 0;     // last write, packed: years since 1980 bits 9-15, month 5-8, day 0-4
};

// desktopPath/userFolder/backup, the user's folder and "backup" found in any letter case.
std::filesystem::path BackupFolder(const std::string& desktopPath, const std::string& userFolder);

// A missing or unreadable folder gives no entries.
std::vector<FoundDatabase> FindVelmoraDatabases(const std::filesystem::path& folder);

// Local time in the packed format of the file system's find functions; times before
// 1980, which that format cannot hold, give 1 January 1980.
std::uint16_t PackedFileDate(const std::tm& local);
std::uint16_t PackedFileTime(const std::tm& local);

}  // namespace vel
