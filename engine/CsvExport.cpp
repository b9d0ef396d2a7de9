#include "engine/CsvExport.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/CsvOutput.h"
#include "engine/DataRecordWalk.h"
#include "engine/DatabaseFile.h"
#include "engine/FileKind.h"
#include "engine/PasswordCheck.h"
#include "engine/RecordCodec.h"
#include "engine/StreamOutput.h"
#include "platform/ReplacingFile.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

// The bytes that make a value quoted: a quote, a line break (unquoted, the reader would
// end the record there) and the separator.
bool NeedsQuotes(std::string_view text, char separator) {
    for (char c : text)
        if (c == '"' || c == '\r' || c == '\n' || c == separator) return true;
    return false;
}

// Checks the database read into `file`, and asks for its password. 1 to go on, else 0.
int CheckDatabase(Engine& engine, const std::string& database, const DatabaseFile& file, PopupLists& lists) {
    engine.header = ParseHeader(file.Contents());
    if (engine.header.creator != kVelmoraCreator) {
        engine.notices.Error("ERROR: Reading header!\nMake sure you are converting a Velmora data file!\n%s",
                             FileKindText(file.Contents(), database).c_str());
        return 0;
    }
    if (!ReadMasterRecord(engine.master, engine.header, file.Contents())) {
        engine.notices.Error("ERROR: Reading MasterRecord\n");
        return 0;
    }
    if (!CheckPassword(engine, database)) {
        engine.SetStatus("Conversion Cancelled: Password not Entered");
        return 0;
    }
    lists.LoadFrom(file, engine.header.recordCount);
    return 1;
}

// Opens and checks the database, and asks for its password. 1 to go on, else 0.
int PrepareExport(Engine& engine, const std::string& database, DatabaseFile& file, PopupLists& lists) {
    if (!file.Load(database)) {
        engine.notices.Error("ERROR: Cannot Open File: %s for reading: %s", database.c_str(),
                             file.ErrorText().c_str());
        return 0;
    }
    return CheckDatabase(engine, database, file, lists);
}

void WriteNameLine(const Engine& engine, const std::vector<int>& fields, CsvOutput& out) {
    for (int f : fields) out.AddValue(engine.master.FieldName(f));
    out.EndLine();
}

// One dot per field written, for the status text.
std::string_view FieldDots(std::size_t count) {
    static const std::string dots(kFieldCount, '.');
    return std::string_view(dots).substr(0, count);
}

// A field written on every line, and whether its texts can need quotes at all: most
// columns hold numbers, dates or times, which the usual separators never touch.
struct Column {
    int field;
    bool mayNeedQuotes;
};

std::vector<Column> ColumnsOf(const std::vector<int>& shown, const MasterRecord& master,
                              const CsvOutput& out) {
    std::vector<Column> columns;
    for (int f : shown) {
        auto bytes = FieldTextBytes(master.fields[static_cast<std::size_t>(f)].type);
        columns.push_back({f, !bytes || out.MayNeedQuotes(*bytes)});
    }
    return columns;
}

void WriteRecord(const Engine& engine, ByteView record, const std::vector<Column>& columns,
                 const PopupLists& lists, CsvOutput& out) {
    const RecordFields fields = SplitRecord(record);
    for (const Column& c : columns) {
        AppendFieldText(fields[static_cast<std::size_t>(c.field)], c.field, engine.master, lists,
                        engine.options, out.BeginValue());
        if (c.mayNeedQuotes) out.EndValue();
    }
    out.EndLine();
}

// Writes the data lines; false when any record failed.
bool WriteRecords(Engine& engine, const std::vector<int>& shown, const DatabaseFile& file,
                  const PopupLists& lists, CsvOutput& out) {
    const std::vector<Column> columns = ColumnsOf(shown, engine.master, out);
    return ForEachDataRecord(engine, file, [&](ByteView record, int) {
        // A record that could be read has every field: writing a field cannot fail.
        WriteRecord(engine, record, columns, lists, out);
        return FieldDots(shown.size());
    });
}

// Writes the whole CSV text; false when a record failed.
bool WriteCsv(Engine& engine, const DatabaseFile& file, const PopupLists& lists, const CsvOutput::Put& put) {
    CsvOutput out(engine.options, put);
    const std::vector<int> shown = FieldsInDisplayOrder(engine.master);
    if (engine.options.fieldNames) WriteNameLine(engine, shown, out);
    bool ok = WriteRecords(engine, shown, file, lists, out);
    out.Flush();
    return ok;
}

}  // namespace

std::string QuoteField(std::string_view text, const EngineOptions& options) {
    if (!options.quoteFields && !NeedsQuotes(text, options.separator)) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

CsvLineBuilder::CsvLineBuilder(const EngineOptions& options) : options_(options), quoting_(options) {}

void CsvLineBuilder::Add(std::string_view value) {
    if (!empty_) line_ += options_.separator;
    empty_ = false;
    std::string guarded;
    if (options_.spreadsheetSafe && RunsAsFormula(value)) value = guarded.assign("'").append(value);
    if (quoting_.Needed(value))
        CsvQuoting::AppendQuoted(line_, value);
    else
        line_.append(value);
}

std::string_view CsvLineBuilder::Finish() {
    line_ += "\r\n";
    if (options_.csvEncoding == CsvEncoding::Utf8) line_ = Windows1252ToUtf8(line_);
    finished_.swap(line_);
    line_.clear();
    empty_ = true;
    return finished_;
}

int ExportToCsv(Engine& engine, const std::string& database, const std::string& csv) {
    DatabaseFile file;
    PopupLists lists;
    if (!PrepareExport(engine, database, file, lists)) return 0;
    std::error_code ec;
    const bool replacing = std::filesystem::is_regular_file(csv, ec);
    ReplacingFile output;
    if (!output.Open(csv)) {
        engine.notices.SystemError(output.Error(), "ERROR: Opening %s for writing!\n", csv.c_str());
        return 0;
    }
    bool ok = WriteCsv(engine, file, lists, [&output](std::string_view text) { output.Write(text); });
    // A failed export never puts its partial text in place of an earlier file: the
    // working file goes with `output`. Where there was none, the records that could be
    // read are written, as before.
    if (!ok && replacing) {
        engine.notices.Message(
            csv + " was left as it was: the export failed, and its partial text was not written.", "Warning");
        return 0;
    }
    if (!output.Commit()) {
        engine.notices.WriteError(output.Error(), "ERROR: Writing %s!\n", csv.c_str());
        return 0;
    }
    return ok ? 1 : 0;
}

int ExportToCsv(Engine& engine, const std::string& database, std::ostream& csv) {
    DatabaseFile file;
    PopupLists lists;
    if (!PrepareExport(engine, database, file, lists)) return 0;
    StreamOutput out(csv);
    bool ok = WriteCsv(engine, file, lists, [&out](std::string_view text) { out.Write(text); });
    return out.Finish(engine) && ok ? 1 : 0;
}

int ExportToCsv(Engine& engine, const DatabaseFile& file, const std::string& database,
                const CsvOutput::Put& put) {
    PopupLists lists;
    if (!CheckDatabase(engine, database, file, lists)) return 0;
    return WriteCsv(engine, file, lists, put) ? 1 : 0;
}

}  // namespace vel
