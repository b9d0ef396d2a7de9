/*
 * Builds the database listing: it loads the file, asks for its password, starts a job on the
 * target and prints each data record through a PrintoutLayout, reporting progress after each one.
 * Texts go to the page in Windows-1252, so the UTF-8 file name in the header line is converted
 * first. Records that cannot be read are reported through the engine's notices and counted, not
 * printed.
 */
#include "velconv/print/Printout.h"

#include <algorithm>

#include "engine/MasterRecord.h"
#include "engine/PasswordCheck.h"
#include "engine/RecordCodec.h"
#include "platform/Windows1252.h"
#include "velconv/print/DatabaseViewLoad.h"

namespace vel {

namespace {

// strftime returns 0 when the result does not fit the 64 bytes, and that gives empty text here.
std::string Formatted(const char* format, const std::tm& now) {
    char buffer[64];
    std::size_t length = std::strftime(buffer, sizeof buffer, format, &now);
    return std::string(buffer, length);
}

// Bytes that are not well-formed UTF-8 are kept as they are.
std::string Utf8ToWindows1252(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 0xE,
        // so 3 bytes. A stray continuation byte such as 0x80 gives 0 and is copied as it is.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        bool wellFormed = length > 0 && i + length <= text.size();
        // These are the lead byte's payload bits: 0x7F >> 2 keeps 5 bits for a 2-byte sequence, so
        // 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            out += text[i++];
            continue;
        }
        out += length == 1 ? static_cast<char>(lead) : ToWindows1252(code);
        i += length;
    }
    return out;
}

}  // namespace

std::string PrintoutHeaderLine(const std::string& fileName, const std::tm& now) {
    return "Velmora Database: " + Utf8ToWindows1252(fileName) + "   Printed: " + Formatted("%m/%d/%y", now) +
           " " + Formatted("%H:%M", now);
}

bool PrintRecord(PrintoutLayout& layout, const Engine& engine, const DatabaseFile& file,
                 const PopupLists& lists, int k) {
    auto record = file.Record(k, engine.header.recordCount);
    if (!record) return false;
    for (int f : FieldsInDisplayOrder(engine.master)) {
        std::string value;
        // A field whose value cannot be turned into text is left out; the record still counts as
        // printed.
        if (!FieldToText(record, f, engine.master, lists, engine.options, value)) continue;
        layout.PrintText(engine.master.FieldName(f) + ": " + value);
    }
    layout.PrintText(kRecordSeparator);
    return true;
}

std::string PrintedText(const PrintedCounts& counts) {
    auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return "Printed " + counted(counts.records, "record", "records") + " on " +
           counted(counts.pages, "page", "pages");
}

PrintOutcome PrintDatabaseFile(Engine& engine, const std::string& fileName, PrintoutTarget& target,
                               const std::tm& now, PrintedCounts* counts) {
    DatabaseFile file;
    switch (LoadDatabase(engine, fileName, file)) {
        case LoadResult::Loaded:
            break;
        case LoadResult::HeaderUnreadable:
            return PrintOutcome::HeaderUnreadable;
        case LoadResult::DefinitionUnreadable:
            return PrintOutcome::DefinitionUnreadable;
    }
    if (!CheckPassword(engine, fileName)) return PrintOutcome::PasswordNotEntered;
    auto page = target.StartJob(kPrintoutJobTitle);
    if (!page) return PrintOutcome::JobNotStarted;
    PopupLists lists;
    lists.LoadFrom(file, engine.header.recordCount);
    PrintoutLayout layout(*page);
    layout.PrintText(PrintoutHeaderLine(fileName, now));
    // Records before kFirstDataRecord are not data; max keeps the total at 0 when the header
    // counts fewer.
    const int total = std::max(0, engine.header.recordCount - kFirstDataRecord);
    int unreadable = 0;
    for (int done = 0; done < total;) {
        // Told as every export tells it; the records that can be read are printed.
        if (!PrintRecord(layout, engine, file, lists, kFirstDataRecord + done)) {
            engine.notices.Error("ERROR:Reading Record: %d", kFirstDataRecord + done);
            ++unreadable;
        }
        // Progress is told after each record, readable or not, so done reaches total. A refusal
        // abandons the page before the page is destroyed on return.
        if (!target.Progress(++done, total)) {
            page->Abandon();
            return PrintOutcome::Stopped;
        }
    }
    // Counts are filled only for a finished printout, and layout.Pages() includes the page being
    // filled.
    if (counts) *counts = {total, layout.Pages(), unreadable};
    return PrintOutcome::Printed;
}

std::tm LocalTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form, filling local rather than a shared buffer.
    localtime_r(&now, &local);
    return local;
}

}  // namespace vel
