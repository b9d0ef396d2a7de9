#pragma once
// A readable description of a database: its header values, record counts, whether it
// is protected (never the password itself) and its fields in display order. Header
// dates are shown in ISO 8601 ("1998-05-06T17:11:26", or "never" for 0); texts of the
// database stay Windows-1252 for the caller to convert.
#include <string>

#include "engine/Engine.h"

namespace vel {

// Reads the header and definition record of the file into the engine. Returns the
// description, or an empty text after reporting the error through the engine.
std::string DescribeDatabase(Engine& engine, const std::string& fileName);

}  // namespace vel
