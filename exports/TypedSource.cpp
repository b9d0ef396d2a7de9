/*
 * Opens a database for a typed export in a fixed order: load the file, parse the header and check
 * its creator, read the master record, ask for the password, then load the popup lists and derive
 * the typed columns. It also hands data records to a caller's callback, reports date and time
 * values that had no typed form, and gives the database's name in UTF-8.
 */
#include "exports/TypedSource.h"

#include "engine/DataRecordWalk.h"
#include "engine/FileKind.h"
#include "engine/Format.h"
#include "engine/PasswordCheck.h"
#include "platform/Utf8Text.h"

namespace vel {

int OpenTypedSource(Engine& engine, const std::string& database, TypedSource& source) {
    // The name is stored before loading, so it is set even when the open fails.
    source.fileName = database;
    if (!source.file.Load(database)) {
        engine.notices.SystemError(source.file.Error(), "ERROR: Cannot Open File: %s for reading",
                                   database.c_str());
        return 0;
    }
    // The header is parsed into the engine, where the master record and the later steps read it.
    engine.header = ParseHeader(source.file.Contents());
    // Any other creator means the file is not one of these data files; FileKindText adds a
    // description of what the file seems to be.
    if (engine.header.creator != kVelmoraCreator) {
        engine.notices.Error("ERROR: Reading header!\nMake sure you are converting a Velmora data file!\n%s",
                             FileKindText(source.file.Contents(), database).c_str());
        return 0;
    }
    if (!ReadMasterRecord(engine.master, engine.header, source.file.Contents())) {
        engine.notices.Error("ERROR: Reading MasterRecord\n");
        return 0;
    }
    // Comes after the master record is read and before any list or record is touched. Declining
    // only sets the status text and shows no error message.
    if (!CheckPassword(engine)) {
        engine.SetStatus("Conversion Cancelled: Password not Entered");
        return 0;
    }
    // Lists load only once the password is accepted, and the columns depend on both the master
    // record and the lists, so this order is needed.
    source.lists.LoadFrom(source.file, engine.header.recordCount);
    source.columns = TypedColumnsOf(engine.master, source.lists);
    return 1;
}

bool ForEachRecord(Engine& engine, const TypedSource& source, const TakeRecord& take) {
    // The adapter hands each record to take and returns an empty view every time; the result is
    // whatever ForEachDataRecord returns.
    return ForEachDataRecord(engine, source.file, [&](ByteView record, int number) {
        take(record, number);
        return std::string_view();
    });
}

void TellNoTypedValues(Engine& engine, std::size_t count, bool leftEmpty) {
    // Nothing is said when every value had a typed form.
    if (count == 0) return;
    const bool one = count == 1;
    // The wording agrees in number: a count of 1 gives "value … has … it was", any other count the
    // plural forms. leftEmpty picks which handling is described.
    engine.notices.Message(
        Format("%zu value%s of date or time fields %s no date or time of the calendar and clock other "
               "programs count by (such as 29 February 2100, which the database's calendar has and the "
               "Gregorian one has not): %s",
               count, one ? "" : "s", one ? "has" : "have",
               leftEmpty
                   ? (one ? "it was left empty, and its record's own bytes were kept to build it again."
                          : "they were left empty, and their records' own bytes were kept to build them "
                            "again.")
                   : (one ? "it was written as the text the CSV export writes."
                          : "they were written as the texts the CSV export writes.")),
        "Warning");
}

// The header's name is read as Windows-1252 text and converted to UTF-8.
std::string DatabaseNameOf(const Engine& engine) { return Windows1252ToUtf8(TextOf(engine.header.name)); }

}  // namespace vel
