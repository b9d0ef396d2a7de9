#pragma once
// jconv95's CSV file may hold empty lines between records. They go, and each record
// ends with CR LF; a line break inside a quoted value is part of the value and stays
// as it is, empty lines included, so a database turned to CSV and back keeps its data.
#include <string>

namespace vel {

std::string WithoutEmptyLinesBetweenRecords(const std::string& csv);

}  // namespace vel
