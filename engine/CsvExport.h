#pragma once
// Export of a Velmora database to a CSV file: an optional line of field names, then
// one line per data record with the text of every field in use, in display order.
// Lines end with CR LF; a line break inside a value is written as CR LF too.
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/CsvOutput.h"
#include "engine/CsvQuoting.h"
#include "engine/DatabaseFile.h"
#include "engine/Engine.h"

namespace vel {

// The value as written: quotes doubled, and the whole quoted when it holds a quote,
// the separator or a line break, or when every value is to be quoted.
std::string QuoteField(std::string_view text, const EngineOptions& options);

// Joins the values of one CSV line: the separator between two values, each value
// quoted as needed, a line break inside a value written as CR LF, and CR LF at the end.
class CsvLineBuilder {
public:
    explicit CsvLineBuilder(const EngineOptions& options);

    void Add(std::string_view value);

    // The finished line, in UTF-8 when the options ask for it (the values are
    // Windows-1252); the builder then starts the next one.
    std::string_view Finish();

private:
    const EngineOptions& options_;
    CsvQuoting quoting_;
    std::string line_, finished_;
    bool empty_ = true;
};

// 1 when every step and record succeeded, else 0. The CSV file is written beside its
// final name and renamed into place at the end; records that could be read are
// written even when another fails.
int ExportToCsv(Engine& engine, const std::string& database, const std::string& csv);

// The same, writing the CSV text to a stream (standard output, say).
int ExportToCsv(Engine& engine, const std::string& database, std::ostream& csv);

// The same from a database already in memory (`database` names it in messages), the CSV
// text handed to `put` piece by piece; for callers without files, such as a web page.
int ExportToCsv(Engine& engine, const DatabaseFile& file, const std::string& database,
                const CsvOutput::Put& put);

}  // namespace vel
