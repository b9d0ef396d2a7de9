#pragma once
// Reads a JFile database file of any version into a JFileDatabase.
//
// The file is a handheld database: the 78-byte header (engine/DatabaseHeader.h), one
// 8-byte entry per record (offset u32, attributes u8, unique ID u24), two bytes of
// gap, the application-information block, then the records. All integers are
// big-endian, texts NUL-terminated.
//
// The application-information block starts at the header's offset and runs up to the
// first record (or the end of the file). Its fixed part, with 16-bit integers:
//
//   2.x/3.x ("JbDb" "JBas")             4.x/5.x ("JfDb" "JFil", "JfD5" "JFi5")
//     0  names 20 x 21                     0  names 50 x 21
//   420  types 20 x u16                 1050  types 50 x u16
//   460  field count                    1150  field count
//   462  marker (452, or 576)           1152  marker (576)
//   464  column widths 20 x i16         1154  column widths 50 x i16
//   504  data width                     1254  data width
//   506  sort fields 3 x i16            1256  sort fields 3 x i16
//   512  find field, 514 filter field   1262  find field, 1264 filter field
//   516  find text 16, 532 filter 16    1266  find text 16, 1282 filter text 16
//   548  lock password on exit          1298  flags
//   550  first column shown             1300  first column shown
//   552  password 12                    1302  extra values 50 x u32, 1502 50 x u32
//   564  extra-data chunk              1702  extra-data chunk (tools/jconv/ExtraDataChunk.h)
//
// Records (one a row): 2.x/3.x hold `field count` NUL-terminated texts back to back;
// 4.x/5.x first hold `field count` u16 lengths (each counting its NUL), then the
// texts. Records whose attributes have 0x80 set are deleted and skipped. A 5.x
// database whose header version word has 0x0002 set is encrypted and refused.
//
// Where the formats are uncertain the reader is lenient: both 2.x markers are taken
// (others with a warning), the field count is cut to the layout's limit, missing
// texts of a short record read as empty, and every text is kept as it is stored.
// Faults of single records are listed and the other records still read.
#include <optional>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "tools/jconv/JFileDatabase.h"

namespace jconv {

struct ReadResult {
    std::optional<JFileDatabase> database;  // nothing when the file is no readable JFile database
    std::string error;                      // then: why not
    std::vector<std::string> recordErrors;  // records that could not be read
    std::vector<std::string> warnings;
};

ReadResult ReadJFile(vel::ByteView file);

// The database's texts are left as stored; this is the form a message shows them in:
// printable ASCII kept, every other byte as "?".
std::string Printable(std::string_view text);

}  // namespace jconv
