#pragma once
// How the export writes one value into a CSV line: as it is, or quoted. A value is
// quoted when it holds a quote, a line break (unquoted, a reader would end the record
// there) or the separator, or when every value is to be quoted. Inside the quotes a
// quote is doubled and a line break is written as CR LF.
#include <array>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace vel {

// Whether a spreadsheet opening the CSV would take the value for a formula: it starts
// with "=", "+", "-", "@", a tab or a CR, and is not a plain number ("-5", "+1.5").
bool RunsAsFormula(std::string_view value);

class CsvQuoting {
public:
    explicit CsvQuoting(const EngineOptions& options);

    bool Needed(std::string_view value) const;
    // Appends the value in quotes, quotes doubled and line breaks as CR LF.
    static void AppendQuoted(std::string& out, std::string_view value);

private:
    bool always_;
    std::array<bool, 256> quoted_{};  // the bytes that make a value quoted
};

}  // namespace vel
