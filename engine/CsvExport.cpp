#include "engine/CsvExport.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/DatabaseFile.h"
#include "engine/FileKind.h"
#include "engine/PasswordCheck.h"
#include "engine/RecordCodec.h"
#include "engine/RecordStatus.h"
#include "platform/ReplacingFile.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

// Where the CSV text goes: a file being replaced, or a stream. Lines are gathered and
// handed on in large pieces, as one write per line would cost more than the line.
class CsvSink {
public:
    virtual ~CsvSink() = default;
    void Write(std::string_view text) {
        batch_.append(text);
        if (batch_.size() >= kBatchBytes) Flush();
    }
    void Flush() {
        if (!batch_.empty()) Put(batch_);
        batch_.clear();
    }

protected:
    virtual void Put(std::string_view text) = 0;

private:
    static constexpr std::size_t kBatchBytes = 1 << 16;
    std::string batch_;
};

// The bytes that make a value quoted: a quote, a line break (unquoted, the reader would
// end the record there) and the separator.
bool NeedsQuotes(std::string_view text, char separator) {
    for (char c : text)
        if (c == '"' || c == '\r' || c == '\n' || c == separator) return true;
    return false;
}

// Opens and checks the database, and asks for its password. 1 to go on, else 0.
int PrepareExport(Engine& engine, const std::string& database, DatabaseFile& file, PopupLists& lists) {
    if (!file.Load(database)) {
        engine.ShowSystemError(file.Error(), "ERROR: Cannot Open File: %s for reading", database.c_str());
        return 0;
    }
    engine.header = ParseHeader(file.Contents());
    if (engine.header.creator != kVelmoraCreator) {
        engine.ShowEngineError("ERROR: Reading header!\nMake sure you are converting a Velmora data file!\n%s",
                               FileKindText(file.Contents(), database).c_str());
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

void WriteNameLine(const Engine& engine, const std::vector<int>& fields, CsvSink& out) {
    CsvLineBuilder line(engine.options);
    for (int f : fields) line.Add(engine.master.FieldName(f));
    out.Write(line.Finish());
}

// Writes the data lines; false when any record or field failed.
bool WriteRecords(Engine& engine, const std::vector<int>& shown, const DatabaseFile& file, const PopupLists& lists,
                  CsvSink& out) {
    bool ok = true;
    CsvLineBuilder line(engine.options);
    RecordStatus status(engine);
    std::string text;
    for (int i = kFirstDataRecord; i < engine.header.recordCount; ++i) {
        status.Set("Reading Record: ", i - 30, ":");
        auto record = file.Record(i, engine.header.recordCount);
        if (!record) {
            engine.ShowEngineError("ERROR:Reading Record: %d", i);
            ok = false;
            continue;
        }
        status.Append("OK!");
        status.Set("Writing Record: ", i, ":");
        // A record that could be read has every field: decoding a field cannot fail.
        const RecordFields fields = SplitRecord(*record);
        for (int f : shown) {
            DecodeField(fields[static_cast<std::size_t>(f)], f, engine.master, lists, engine.options, text);
            line.Add(text);
            status.Append(".");
        }
        out.Write(line.Finish());
    }
    return ok;
}

// Writes the whole CSV text; false when a record failed.
bool WriteCsv(Engine& engine, const DatabaseFile& file, const PopupLists& lists, CsvSink& out) {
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

CsvLineBuilder::CsvLineBuilder(const EngineOptions& options) : options_(options) {
    for (char c : {'"', '\r', '\n', options.separator}) quoted_[static_cast<unsigned char>(c)] = true;
}

bool CsvLineBuilder::NeedsQuotes(std::string_view value) const {
    if (options_.quoteFields) return true;
    for (char c : value)
        if (quoted_[static_cast<unsigned char>(c)]) return true;
    return false;
}

void CsvLineBuilder::Add(std::string_view value) {
    if (!empty_) line_ += options_.separator;
    empty_ = false;
    // An unquoted value holds no line break, so it goes in as it is.
    if (!NeedsQuotes(value)) {
        line_.append(value);
        return;
    }
    line_ += '"';
    for (char c : value) {
        if (c == '\n') line_ += '\r';
        line_ += c;
        if (c == '"') line_ += '"';
    }
    line_ += '"';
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
    ReplacingFile output;
    if (!output.Open(csv)) {
        engine.ShowSystemError(output.Error(), "ERROR: Opening %s for writing!\n", csv.c_str());
        return 0;
    }
    struct FileSink : CsvSink {
        ReplacingFile& file;
        explicit FileSink(ReplacingFile& f) : file(f) {}
        void Put(std::string_view text) override { file.Write(text); }
    } sink(output);
    bool ok = WriteCsv(engine, file, lists, sink);
    if (!output.Commit()) {
        engine.ShowSystemError(output.Error(), "ERROR: Opening %s for writing!\n", csv.c_str());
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
        void Put(std::string_view text) override { out.write(text.data(), static_cast<std::streamsize>(text.size())); }
    } sink(csv);
    bool ok = WriteCsv(engine, file, lists, sink);
    csv.flush();
    return ok && csv ? 1 : 0;
}

}  // namespace vel
