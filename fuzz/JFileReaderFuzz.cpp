// A JFile database from outside, through everything jconv95 does with one: its CSV
// text in both encodings, its information file written and read back, the database
// built again from the two in both layouts, and that database read once more. What
// jconv95 writes must always read back, so a failure there stops the run.
#include <cstdint>
#include <cstdlib>

#include "tools/jconv/CsvConversion.h"
#include "tools/jconv/InformationFile.h"
#include "tools/jconv/JFileReader.h"
#include "tools/jconv/JFileWriter.h"

namespace {

void Rebuild(const std::string& csv, const jconv::CsvDialect& dialect, const jconv::JFileDatabase& layout,
             jconv::JFileVersion version) {
    jconv::CsvBuild build = jconv::DatabaseFromCsv(vel::ViewOf(csv), dialect, &layout, version);
    if (!build.database) return;  // beyond the limits of this layout
    jconv::WriteResult written = jconv::WriteJFile(*build.database, version, 0);
    if (written.bytes.empty()) return;
    jconv::ReadResult again = jconv::ReadJFile(written.bytes);
    if (!again.database || !again.recordErrors.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    jconv::ReadResult read = jconv::ReadJFile(vel::ByteView(data, size));
    if (!read.database) return 0;
    const jconv::JFileDatabase& db = *read.database;
    for (bool utf8 : {false, true}) {
        const jconv::CsvDialect dialect{utf8 ? ';' : ',', utf8};
        const std::string csv = jconv::DatabaseToCsv(db, dialect);
        jconv::InformationRead info = jconv::ReadInformationFile(jconv::WriteInformationFile(db, utf8));
        if (!info.layout) std::abort();  // every information file written reads back
        Rebuild(csv, dialect, *info.layout, jconv::JFileVersion::V2);
        Rebuild(csv, dialect, *info.layout, jconv::JFileVersion::V4);
    }
    return 0;
}
