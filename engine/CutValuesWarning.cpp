/*
 * Turns a count of cut values into the build's single warning, sent through the engine's notices
 * with the field's name and the kMaxStoredText limit.
 */
#include "engine/CutValuesWarning.h"

#include "engine/Format.h"
#include "engine/RecordEncoder.h"

namespace vel {

void WarnCutValues(Engine& engine, const std::string& input, const std::string& place, int field,
                   int values) {
    // A zero count means nothing was cut, so no warning; a count of 1 drops the plural "s".
    if (values == 0) return;
    engine.notices.Message(
        Format("%s: %s holds a value of field \"%s\" longer than a field can hold (%zu characters); it was "
               "cut to its first %zu characters (%d value%s of the file were cut).",
               input.c_str(), place.c_str(), engine.master.FieldName(field).c_str(), kMaxStoredText,
               kMaxStoredText, values, values == 1 ? "" : "s"),
        "Warning");
}

}  // namespace vel
