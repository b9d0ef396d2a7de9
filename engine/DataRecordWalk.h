#pragma once
// The walk every export makes over a database's data records, in order, with the
// status texts the user sees for each ("Reading Record: 1:OK!", then "Writing Record:
// 31:" and what the writer appends). A record that cannot be read is told once by its
// index and skipped, so the rest is still written.
#include <string_view>

#include "engine/DatabaseFile.h"
#include "engine/DatabaseHeader.h"
#include "engine/Engine.h"
#include "engine/RecordStatus.h"

namespace vel {

// `take(record, number)` writes one record (number counts data records from 1) and
// returns what to append to its status text. False when any record could not be read.
template <class Take>
bool ForEachDataRecord(Engine& engine, const DatabaseFile& file, Take&& take) {
    bool ok = true;
    RecordStatus status(engine);
    for (int i = kFirstDataRecord; i < engine.header.recordCount; ++i) {
        status.Set("Reading Record: ", i - 30, ":");
        auto record = file.Record(i, engine.header.recordCount);
        if (!record) {
            engine.notices.Error("ERROR:Reading Record: %d", i);
            ok = false;
            continue;
        }
        status.Append("OK!");
        status.Set("Writing Record: ", i, ":");
        const std::string_view after = take(*record, i - 30);
        if (!after.empty()) status.Append(after);
    }
    return ok;
}

}  // namespace vel
