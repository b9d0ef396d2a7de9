#pragma once
// The one warning of a build that cut text values longer than a field holds
// (kMaxStoredText characters): where the first such value stood, its field, and how
// many of the input's values were cut. The CSV build names a line, the build from a
// SQLite file a row.
#include <string>

#include "engine/Engine.h"

namespace vel {

// Nothing when no value was cut. `place`: "line 3", "row 3"; `field`: 0..29.
void WarnCutValues(Engine& engine, const std::string& input, const std::string& place, int field, int values);

}  // namespace vel
