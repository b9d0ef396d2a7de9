#pragma once
// JSON Lines: one JSON object a data record, its members the fields in use in display
// order, named as the columns are (TypedRecord.h), with typed values:
//   text, note, popup  "string" (UTF-8)      integer, unique number  number
//   check box          true / false          date  "1997-12-25"      time  "09:30:00"
//   an empty value, and "no date"            null
// The schema is one JSON document describing the database and its fields.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "exports/TypedSource.h"

namespace vel {

// 1 when every record was written, else 0. `array`: one JSON array of the records'
// objects (a .json file, read whole by JSON.parse or json.load), else one object a line.
int WriteJsonRecords(Engine& engine, const TypedSource& source, bool array,
                     const std::function<void(std::string_view)>& put);

// {"database": name, "records": n, "fields": [{"name", "field", "type", "type_code",
//  "value", "max_length", "column_width", "visible", "items"?}, ...]}, ending with a line break.
std::string JsonSchema(const Engine& engine, const TypedSource& source);

}  // namespace vel
