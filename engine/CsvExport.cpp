#include "engine/CsvExport.h"

#include <filesystem>
#include <ostream>

#include "engine/DatabaseFile.h"
#include "engine/PasswordCheck.h"
#include "engine/RecordCodec.h"
#include "engine/ReplacingFile.h"

namespace vel {

namespace {

// Where the CSV text goes: a file being replaced, or a stream.
class CsvSink {
public:
    virtual ~CsvSink() = default;
    virtual void Write(std::string_view text) = 0;
};

// Opens and checks the database, and asks for its password. 1 to go on, else 0.
int PrepareExport(Engine& engine, const std::string& database, DatabaseFile& file, PopupLists& lists) {
    std::error_code ec;
    if (!std::filesystem::exists(database, ec)) {
        engine.ShowEngineError("ERROR: Cannot Open File: %s for reading", database.c_str());
        return 0;
    }
    bool loaded = file.Load(database);
    engine.header = ParseHeader(file.Contents());
    if (!loaded || engine.header.creator != kVelmoraCreator) {
        engine.ShowEngineError("ERROR: Reading header!\nMake sure you are converting a Velmora data file!\n");
        return 0;
    }
    if (!ReadMasterRecord(engine.master, engine.header, file.Contents())) {
        engine.ShowEngineError("ERROR: Reading MasterRecord\n");
        return 0;
    }
    if (!CheckPassword(engine)) {
        engine.SetStatus("Conversion Cancelled: Password not Entered");
        return 0;
    }
    lists.LoadFrom(file, engine.header.recordCount);
    return 1;
}

// Adds a value to a line; a line break inside it is written as CR LF.
void AppendValue(std::string& line, const std::string& quoted) {
    for (char c : quoted) {
        if (c == '\n') line += '\r';
        line += c;
    }
}

void WriteNameLine(const Engine& engine, CsvSink& out) {
    std::string line;
    bool first = true;
    for (int p = 0; p < kFieldCount; ++p) {
        int f = engine.master.fieldOrder[static_cast<std::size_t>(p)];
        if (!engine.master.FieldInUse(f)) continue;
        if (!first) line += engine.options.separator;
        first = false;
        AppendValue(line, QuoteField(engine.master.FieldName(f), engine.options));
    }
    out.Write(line + "\r\n");
}

// Writes the data lines; false when any record or field failed.
bool WriteRecords(Engine& engine, const DatabaseFile& file, const PopupLists& lists, CsvSink& out) {
    bool ok = true;
    std::string line, text;
    for (int i = kFirstDataRecord; i < engine.header.recordCount; ++i) {
        engine.SetStatus("Reading Record: " + std::to_string(i - 30) + ":");
        auto record = file.Record(i, engine.header.recordCount);
        if (!record) {
            engine.ShowEngineError("ERROR:Reading Record: %d", i);
            ok = false;
            continue;
        }
        engine.AppendStatus("OK!");
        engine.SetStatus("Writing Record: " + std::to_string(i) + ":");
        // A record that could be read has every field: decoding a field cannot fail.
        const RecordFields fields = SplitRecord(*record);
        line.clear();
        bool first = true;
        for (int p = 0; p < kFieldCount; ++p) {
            int f = engine.master.fieldOrder[static_cast<std::size_t>(p)];
            if (!engine.master.FieldInUse(f)) continue;
            if (!first) line += engine.options.separator;
            first = false;
            DecodeField(fields[static_cast<std::size_t>(f)], f, engine.master, lists, engine.options, text);
            AppendValue(line, QuoteField(text, engine.options));
            engine.AppendStatus(".");
        }
        line += "\r\n";
        out.Write(line);
    }
    return ok;
}

// Writes the whole CSV text; false when a record failed.
bool WriteCsv(Engine& engine, const DatabaseFile& file, const PopupLists& lists, CsvSink& out) {
    if (engine.options.fieldNames) WriteNameLine(engine, out);
    return WriteRecords(engine, file, lists, out);
}

}  // namespace

std::string QuoteField(std::string_view text, const EngineOptions& options) {
    // A line break is quoted too: unquoted, the reader would end the record there.
    bool quote = options.quoteFields || text.find_first_of("\"\r\n") != std::string_view::npos ||
                 text.find(options.separator) != std::string_view::npos;
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

int ExportToCsv(Engine& engine, const std::string& database, const std::string& csv) {
    DatabaseFile file;
    PopupLists lists;
    if (!PrepareExport(engine, database, file, lists)) return 0;
    ReplacingFile output;
    if (!output.Open(csv)) {
        engine.ShowEngineError("ERROR: Opening %s for writing!\n", csv.c_str());
        return 0;
    }
    struct FileSink : CsvSink {
        ReplacingFile& file;
        explicit FileSink(ReplacingFile& f) : file(f) {}
        void Write(std::string_view text) override { file.Write(text); }
    } sink(output);
    bool ok = WriteCsv(engine, file, lists, sink);
    if (!output.Commit()) {
        engine.ShowEngineError("ERROR: Opening %s for writing!\n", csv.c_str());
        return 0;
    }
    return ok ? 1 : 0;
}

int ExportToCsv(Engine& engine, const std::string& database, std::ostream& csv) {
    DatabaseFile file;
    PopupLists lists;
    if (!PrepareExport(engine, database, file, lists)) return 0;
    struct StreamSink : CsvSink {
        std::ostream& out;
        explicit StreamSink(std::ostream& o) : out(o) {}
        void Write(std::string_view text) override { out.write(text.data(), static_cast<std::streamsize>(text.size())); }
    } sink(csv);
    bool ok = WriteCsv(engine, file, lists, sink);
    csv.flush();
    return ok && csv ? 1 : 0;
}

}  // namespace vel
