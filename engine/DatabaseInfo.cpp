/*
 * Builds the text description of a database. It loads the file, parses its header into the engine
 * and reads the definition record into engine.master. It then prints the header values and one
 * line per field in display order. The helpers print four-byte codes, header dates with an epoch
 * chosen by the high bit, and the items of a list record. Each failure is reported through
 * engine.notices and yields an empty text.
 */
#include "engine/DatabaseInfo.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "engine/DatabaseFile.h"
#include "engine/FieldType.h"
#include "engine/FileKind.h"

namespace vel {

namespace {

// Takes the bytes high first, so 0x506D4442 prints as "PmDB"; any byte outside printable ASCII
// becomes '?'.
std::string FourChars(std::uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>(v >> shift);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

// A header date as an ISO 8601 date and time; 0 means the event never happened. The
// handheld counts seconds from the start of 1904, so every date it wrote since 1972
// has the high bit set; desktop tools (the new-database header among them) wrote
// seconds since 1970, which leave it clear.
std::string HeaderDate(std::uint32_t seconds) {
    if (seconds == 0) return "never";
    using namespace std::chrono;
    // For example, 86400 has the high bit clear, so it counts from 1970 and prints as
    // 1970-01-02T00:00:00.
    const sys_days epoch =
        seconds & 0x80000000u ? sys_days(year(1904) / January / 1) : sys_days(year(1970) / January / 1);
    const sys_seconds at = epoch + std::chrono::seconds(seconds);
    const sys_days day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss time(at - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string PopupItems(const DatabaseFile& file, const DatabaseHeader& header, int f) {
    // The list record of field f is record f + 1, record 0 being the definition record; a missing
    // record gives no items.
    auto list = file.Record(f + 1, header.recordCount);
    if (!list) return "";
    std::string items;
    for (int k = 0; k < kMaxListItems; ++k) {
        auto item = ListItem(*list, k);
        // Items stop at the first one that is absent or empty, so any item after it is not shown.
        if (!item || item->empty()) break;
        items += (k ? ", " : "") + *item;
    }
    return items;
}

}  // namespace

std::string DescribeDatabase(Engine& engine, const std::string& fileName) {
    DatabaseFile file;
    if (!file.Load(fileName)) {
        engine.notices.Error("ERROR: Cannot Open File: %s for reading: %s", fileName.c_str(),
                             file.ErrorText().c_str());
        return "";
    }
    // Kept in engine.header as well as bound to h, so the engine holds the header of the file
    // described.
    const DatabaseHeader& h = engine.header = ParseHeader(file.Contents());
    // What the file is instead is all there is to say.
    if (h.creator != kVelmoraCreator) {
        engine.notices.Error("%s", FileKindText(file.Contents(), fileName).c_str());
        return "";
    }
    if (!ReadMasterRecord(engine.master, h, file.Contents())) {
        engine.notices.Error("ERROR: Reading MasterRecord\n");
        return "";
    }
    const MasterRecord& m = engine.master;
    std::ostringstream out;
    // The data-record count leaves out the definition record and the 30 list records, and is 0
    // when there are no more than those; for example, 40 records give 9.
    out << "Name: " << TextOf(h.name) << "\n"
        << "Type/creator: " << FourChars(h.type) << FourChars(h.creator) << "\n"
        << "Attributes: " << h.attributes << "  Version: " << h.version << "\n"
        << "Created: " << HeaderDate(h.creationDate) << "  Modified: " << HeaderDate(h.modificationDate)
        << "  Backed up: " << HeaderDate(h.lastBackupDate)
        << "  Modification number: " << h.modificationNumber << "\n"
        << "Records: " << h.recordCount << " ("
        << (h.recordCount > kFirstDataRecord ? h.recordCount - kFirstDataRecord : 0) << " data records)\n"
        << "Protected: " << (m.IsProtected() ? "yes" : "no") << "\n"
        << "Next unique number: " << m.uniqueCounter << "\n"
        << "Fields (display order):\n";
    for (int f : FieldsInDisplayOrder(m)) {
        const FieldEntry& e = m.fields[f];
        out << "  " << f << "\t" << m.FieldName(f) << "\t" << FieldTypeName(e.type) << "\tmax " << e.maxLength
            << "\twidth " << e.columnWidth << "\t" << (FieldIsVisible(m, f) ? "visible" : "hidden");
        // Only fields of type 4 get their list record's items appended.
        if (e.type == 4) out << "\titems: " << PopupItems(file, h, f);
        out << "\n";
    }
    return out.str();
}

}  // namespace vel
