#pragma once
// Builds the file of a JFile database: a 2.x/3.x database ("JbDb" "JBas", read by
// JFile 2 and 3 and upgraded by JFile 4) or a 4.x one ("JfDb" "JFil", upgraded by
// JFile 5). The layouts are those of tools/jconv/JFileReader.h; the file is the
// header, the record list (attributes 0, unique IDs 1 to n), two zero bytes, the
// application-information block with its extra-data chunk, and the records.
//
// The limits of the version are checked first, and a database beyond them is not
// built: the field count (20 or 50), 65535 records, 500 characters a value (2.x) or
// 4000 characters a record (4.x), 4000 bytes of popup lists and a password of 10
// characters (2.x), and types JFile 2 and 3 do not know. Texts with a fixed width
// are cut to it: the title to 30 characters, names to 20, find and filter texts to 15.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "tools/jconv/JFileDatabase.h"

namespace jconv {

struct WriteResult {
    vel::Bytes bytes;  // empty when the database is beyond the limits
    std::string error;
    std::vector<std::string> warnings;
};

// `version` V5 writes a 4.x database, which JFile 5 upgrades itself. `palmTime` is the
// creation and modification time, in seconds since 1 January 1904.
WriteResult WriteJFile(const JFileDatabase& database, JFileVersion version, std::uint32_t palmTime);

// The current time in seconds since 1 January 1904, as handheld files count it.
std::uint32_t PalmTimeNow();

}  // namespace jconv
