#pragma once
// A database opened for a typed export: checked, its password asked for, its lists
// read and its columns worked out, with the same messages as the CSV export.
#include <functional>
#include <string>
#include <vector>

#include "engine/DatabaseFile.h"
#include "engine/Engine.h"
#include "engine/PopupLists.h"
#include "exports/TypedRecord.h"

namespace vel {

struct TypedSource {
    std::string fileName;
    DatabaseFile file;
    PopupLists lists;
    std::vector<TypedColumn> columns;

    // The typed values of a record, in the engine's date and time formats where a
    // value has no typed form.
    std::vector<TypedValue> Values(const Engine& engine, ByteView record) const {
        return DecodeTyped(record, columns, engine.master, engine.options.dateFormat,
                           engine.options.timeFormat);
    }
};

// 1 when the database is open and may be read (its password given), else 0 after the
// message ("ERROR: Cannot Open File: %s for reading", "ERROR: Reading header!...",
// "ERROR: Reading MasterRecord", "Conversion Cancelled: Password not Entered").
int OpenTypedSource(Engine& engine, const std::string& database, TypedSource& source);

// Calls `take` with every data record that can be read, in record-list order, its
// number counting from 1, and sets the status texts as the CSV export does. A record
// that cannot be read is reported ("ERROR:Reading Record: %d") and skipped. False
// when any record failed.
using TakeRecord = std::function<void(ByteView record, int number)>;
bool ForEachRecord(Engine& engine, const TypedSource& source, const TakeRecord& take);

// Tells once how many values of date and time columns had no date or time to write
// (IsNoTypedValue): written as their CSV texts, or, where the file's own checks allow
// only dates and times, left empty with the records' bytes kept.
void TellNoTypedValues(Engine& engine, std::size_t count, bool leftEmpty);

// The name the database gives its table or sheet: its own name in UTF-8.
std::string DatabaseNameOf(const Engine& engine);

}  // namespace vel
