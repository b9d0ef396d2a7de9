/*
 * Names the 16 field types for messages and listings. A type's position in the table is its type
 * number.
 */
#include "engine/FieldType.h"

namespace vel {

const char* FieldTypeName(int type) {
    static const char* const names[] = {"not in use", "text",        "integer",       "short text",
                                        "popup",      "yes/no",      "unique number", "one-byte blank",
                                        "date",       "time",        "integer 10",    "integer with tail",
                                        "long text",  "zero-length", "text 14",       "computed"};
    // Negative types and types above 15 give "unknown" and never index past the table.
    return type >= 0 && type <= 15 ? names[type] : "unknown";
}

}  // namespace vel
