#pragma once
// The CSV text of an export on its way out. Values are written straight into one buffer
// that is kept for the whole export, each quoted (CsvQuoting) once it is in place, so a
// value costs no string of its own; lines end with CR LF. The buffer is handed on in
// large pieces, as a write per line would cost more than the line, and converted to
// UTF-8 on the way when the options ask for it (the values are Windows-1252).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/CsvQuoting.h"
#include "engine/Engine.h"

namespace vel {

class CsvOutput {
public:
    using Put = std::function<void(std::string_view)>;
    CsvOutput(const EngineOptions& options, Put put);

    // Starts a value (after the separator unless it is the line's first) and returns
    // the buffer to append its text to; EndValue then quotes it when it needs it. A
    // value that cannot need quotes (see MayNeedQuotes) may go without EndValue.
    std::string& BeginValue() {
        if (lineStarted_) batch_ += options_.separator;
        lineStarted_ = true;
        valueStart_ = batch_.size();
        return batch_;
    }
    void EndValue();
    void AddValue(std::string_view value);

    // Whether a value made of these bytes alone can need quotes (or the guard of a
    // spreadsheet-safe CSV).
    bool MayNeedQuotes(std::string_view bytes) const {
        return quoting_.Needed(bytes) ||
               (options_.spreadsheetSafe && bytes.find_first_of("=+-@\t\r") != std::string_view::npos);
    }

    // Ends the line with CR LF, handing the text on once enough has gathered.
    void EndLine();
    // Hands on whatever is left.
    void Flush();

private:
    static constexpr std::size_t kPieceBytes = 1 << 18;

    const EngineOptions& options_;
    CsvQuoting quoting_;
    Put put_;
    std::string batch_;
    std::string value_;  // a value being quoted
    std::string utf8_;   // the batch in UTF-8
    std::size_t valueStart_ = 0;
    bool lineStarted_ = false;
};

}  // namespace vel
