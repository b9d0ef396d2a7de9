#include "engine/CsvImport.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/CsvFileText.h"
#include "engine/CsvText.h"
#include "engine/CutValuesWarning.h"
#include "engine/DatabaseFile.h"
#include "engine/DatabaseWriter.h"
#include "engine/FieldType.h"
#include "engine/Format.h"
#include "engine/PopupLists.h"
#include "engine/PopupTable.h"
#include "engine/RecordCodec.h"
#include "engine/RecordEncoder.h"
#include "engine/RecordStatus.h"
#include "engine/StoredOtherwise.h"
#include "engine/TextRules.h"
#include "platform/LargePages.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace vel {

namespace {

constexpr int kLongTextFrom = 245;  // a longer column becomes a long-text field

// Positions the reader at the first data line.
void StartOfData(CsvReader& reader, CsvLine& line, bool fieldNamesOption) {
    reader.SeekToStart();
    if (fieldNamesOption) reader.ReadCsvLine(line);
}

// The longest text of each of the first `columns` columns, -1 before any data line.
class LongestValues {
public:
    explicit LongestValues(int columns) : longest_(static_cast<std::size_t>(columns), -1) {}
    void Take(const CsvLine& line) {
        for (std::size_t c = 0; c < longest_.size(); ++c)
            longest_[c] =
                std::max(longest_[c], static_cast<int>(FieldOfLine(line, static_cast<int>(c)).size()));
    }
    const std::vector<int>& Values() const { return longest_; }

private:
    std::vector<int> longest_;
};

// The all-text definition: one text field per column of the first line (at most 30),
// named from it when the field-names option is on.
int TextFieldsOfFirstLine(const CsvLine& first, bool haveLine, MasterRecord& master,
                          const EngineOptions& options) {
    int columns = haveLine ? std::min(first.fieldCount, kFieldCount) : 0;
    for (int i = 0; i < columns; ++i) {
        master.fields[static_cast<std::size_t>(i)].type = kText;
        if (options.fieldNames) master.SetFieldName(i, std::string(FieldOfLine(first, i)));
    }
    return columns;
}

// Each text field's maximum length from its longest value; the longest make long-text
// fields. Columns without data lines keep their defaults.
void SizeTextFields(MasterRecord& master, const std::vector<int>& longest) {
    for (std::size_t i = 0; i < longest.size(); ++i) {
        if (longest[i] == -1) continue;
        FieldEntry& field = master.fields[i];
        field.maxLength = longest[i] + 10;
        if (longest[i] >= kLongTextFrom) field.type = kLongText;
    }
}

// The largest leading number, as an unsigned 32-bit number, in the columns of the
// unique-number fields.
class UniqueTracker {
public:
    explicit UniqueTracker(const MasterRecord& master) {
        for (int f = 0; f < kFieldCount; ++f)
            if (IsUniqueNumberType(master.fields[static_cast<std::size_t>(f)].type))
                columns_.push_back(CsvColumnOfField(master, f));
    }
    void Take(const CsvLine& line) {
        for (int c : columns_)
            largest_ = std::max(largest_, static_cast<std::uint32_t>(LeadingNumber(FieldOfLine(line, c))));
    }
    std::uint32_t Largest() const { return largest_; }

private:
    std::vector<int> columns_;
    std::uint32_t largest_ = 0;
};

struct ExistingDatabase {
    DatabaseFile file;
    int recordCount = 0;
};

// Sets up the definition record and header from an existing database read into
// `source`. 1 on success.
int TakeDefinitionOf(Engine& engine, ExistingDatabase& source) {
    engine.header = ParseHeader(source.file.Contents());
    if (engine.header.creator != kVelmoraCreator) return 0;
    if (!ReadMasterRecord(engine.master, engine.header, source.file.Contents())) return 0;
    SetText(engine.header.name, engine.options.databaseName);
    source.recordCount = engine.header.recordCount;
    return 1;
}

// Sets up the definition record and header from an existing database file. 1 on success.
int TakeExistingDefinition(Engine& engine, const std::string& existing, ExistingDatabase& source) {
    std::error_code ec;
    if (!std::filesystem::exists(existing, ec) || !source.file.Load(existing)) return 0;
    return TakeDefinitionOf(engine, source);
}

// The 30 list records of the new database: those of the existing database (three NUL
// bytes where there is none); the popup fields' lists grow from the data.
struct ListPlan {
    PopupLists lists;
    std::array<PopupTable, kFieldCount> popups;
    std::vector<int> popupFields;
};

ListPlan PlanLists(const MasterRecord& master, const ExistingDatabase* source) {
    ListPlan plan;
    for (int f = 0; f < kFieldCount; ++f) {
        std::optional<ByteView> stored;
        if (source) stored = source->file.Record(f + 1, source->recordCount);
        if (source && master.fields[static_cast<std::size_t>(f)].type == kPopup) {
            plan.popupFields.push_back(f);
            plan.popups[static_cast<std::size_t>(f)] = PopupTable(CsvColumnOfField(master, f), stored);
        }
        plan.lists.Set(f, stored ? Bytes(stored->begin(), stored->end()) : Bytes{0, 0, 0});
    }
    return plan;
}

// Data lines whose values do not all find a field.
struct ExtraValues {
    int lines = 0;
    std::size_t firstLine = 0;  // physical line of the file where the first one starts
};

bool HasExtraValues(const CsvLine& line, int columns) {
    for (int k = columns; k < line.fieldCount; ++k)
        if (!FieldOfLine(line, k).empty()) return true;
    return false;
}

void ReportExtraValues(Engine& engine, const std::string& csv, const ExtraValues& extra) {
    if (extra.lines == 0) return;
    engine.notices.Message(
        Format("%s: line %zu holds more values than the database has fields (%d); the extra "
               "values were left out (%d line%s of the file had extra values).",
               csv.c_str(), extra.firstLine, static_cast<int>(FieldsInDisplayOrder(engine.master).size()),
               extra.lines, extra.lines == 1 ? "" : "s"),
        "Warning");
}

// Text values longer than a field holds, cut to its first kMaxStoredText characters.
struct CutValues {
    int values = 0;
    std::size_t firstLine = 0;
    int firstField = -1;
};

void ReportCutValues(Engine& engine, const std::string& csv, const CutValues& cut) {
    WarnCutValues(engine, csv, "line " + std::to_string(cut.firstLine), cut.firstField, cut.values);
}

std::uint64_t ListBytes(const PopupLists& lists) {
    std::uint64_t bytes = 0;
    for (int f = 0; f < kFieldCount; ++f) bytes += lists.List(f)->size();
    return bytes;
}

// The definition record, the 30 list records, then the data records that `records`
// holds one after the other, each ending where `ends` says.
class OutputRecords {
public:
    OutputRecords(const Bytes& definition, const PopupLists& lists, ByteView records,
                  const std::vector<std::size_t>& ends)
        : definition_(definition), lists_(lists), records_(records), ends_(ends) {}
    std::size_t Count() const { return kFirstDataRecord + ends_.size(); }
    std::uint64_t TotalBytes() const { return definition_.size() + ListBytes(lists_) + records_.size(); }
    ByteView operator()(std::size_t i) const {
        if (i == 0) return definition_;
        if (i < kFirstDataRecord) return *lists_.List(static_cast<int>(i) - 1);
        std::size_t k = i - kFirstDataRecord;
        std::size_t start = k == 0 ? 0 : ends_[k - 1];
        return records_.subspan(start, ends_[k] - start);
    }

private:
    const Bytes& definition_;
    const PopupLists& lists_;
    ByteView records_;
    const std::vector<std::size_t>& ends_;
};

// Hands the writer's pieces to the file, pieces that follow each other in memory (the
// records, one after the other in their buffer) joined into one write, so that they
// go to the system in a few large writes. A piece is held only until the next one
// arrives, while the writer still holds it.
class JoinedWrites {
public:
    explicit JoinedWrites(ReplacingFile& file) : file_(file) {}
    void operator()(ByteView bytes) {
        if (!held_.empty() && held_.data() + held_.size() == bytes.data()) {
            held_ = ByteView(held_.data(), held_.size() + bytes.size());
            return;
        }
        Flush();
        held_ = bytes;
    }
    void Flush() {
        if (!held_.empty()) file_.Write(held_.data(), held_.size());
        held_ = {};
    }

private:
    ReplacingFile& file_;
    ByteView held_;
};

// Writes the database to `sink` when there is one, else beside its final name and
// renames it into place.
bool WriteOutput(Engine& engine, const std::string& database, const PopupLists& lists, ByteView records,
                 const std::vector<std::size_t>& ends, const ByteSink* sink) {
    const Bytes definition = SerializeMasterRecord(engine.master);
    const OutputRecords output(definition, lists, records, ends);
    // Refused before anything is written: larger, the offsets would wrap around.
    if (DatabaseSize(output.Count(), output.TotalBytes()) > kLargestDatabase) {
        engine.notices.Error("ERROR:%s would be larger than the 4 GiB a database file can hold!",
                             database.c_str());
        return false;
    }
    if (sink) {
        engine.SetStatus("Writing Records Header...");
        WriteDatabase(engine.header, output.Count(), output, *sink);
        return true;
    }
    ReplacingFile file;
    if (!file.Open(database)) {
        engine.notices.SystemError(file.Error(), "ERROR:Couldn't open %s file for writing", database.c_str());
        return false;
    }
    engine.SetStatus("Writing Records Header...");
    JoinedWrites joined(file);
    WriteDatabase(engine.header, output.Count(), output, [&joined](ByteView bytes) { joined(bytes); });
    joined.Flush();
    if (!file.Commit()) {
        engine.notices.WriteError(file.Error(), "ERROR:Couldn't write %s file", database.c_str());
        return false;
    }
    return true;
}

// One build: the definition, then every data line read once and encoded at once,
// then the database written.
class CsvBuild {
public:
    CsvBuild(Engine& engine, CsvReader& reader, CsvFileText* file, std::size_t sizeHint)
        : engine_(engine), reader_(reader), file_(file), sizeHint_(sizeHint) {}

    // A build in memory: the existing database already read, the database handed to a sink.
    void InMemory(const DatabaseFile* existing, const ByteSink& sink) {
        existingFile_ = existing;
        sink_ = &sink;
    }

    int Run(const std::string& csv, const std::string& database, const std::string& existing);

private:
    bool Define(const std::string& existing);
    bool ReaderFailed(const std::string& csv);
    bool ReadNextLine(std::size_t& physicalLine);
    void ReadDataLines(RecordEncoder& encoder);
    void TakeLine(RecordEncoder& encoder, const CsvLine& line, std::size_t physicalLine);

    Engine& engine_;
    CsvReader& reader_;
    CsvFileText* file_;                           // the file being read, when it is not in memory
    const DatabaseFile* existingFile_ = nullptr;  // in memory: the existing database, if any
    const ByteSink* sink_ = nullptr;              // in memory: where the database goes
    std::size_t sizeHint_;
    CsvLine line_;
    bool lineIsData_ = false;  // the first line, read for the definition, is a record too
    ExistingDatabase source_;
    bool haveExisting_ = false;
    std::optional<LongestValues> longest_;  // all-text fields only
    int lines_ = 0;
    std::uint32_t largestUnique_ = 0;
    LargePageBuffer records_;  // filled once from start to end
    std::vector<std::size_t> ends_;
    ExtraValues extra_;
    CutValues cut_;
    RecordStatus status_{engine_};
    std::optional<UniqueTracker> unique_;
    int columns_ = 0;
};

int CsvBuild::Run(const std::string& csv, const std::string& database, const std::string& existing) {
    SetDefaultMasterRecord(engine_.master);
    SetDefaultHeader(engine_.header, engine_.options.databaseName);
    engine_.SetStatus("Getting Fields Information...");
    if (!Define(existing)) {
        // A file that its checks refuse is reported as such, as if it had been read first.
        if (ReaderFailed(csv) || (file_ && !file_->CheckToTheEnd())) return 0;
        engine_.notices.Error("ERROR:Setting up MasterRecord!");
        return 0;
    }
    ListPlan plan = PlanLists(engine_.master, haveExisting_ ? &source_ : nullptr);
    engine_.SetStatus("Writing Popups for fields...");
    RecordEncoder encoder(engine_.master, std::move(plan.popups), engine_.options);
    ReadDataLines(encoder);
    cut_.values = encoder.CutValues();
    if (ReaderFailed(csv)) return 0;
    if (lines_ > kMaxDataRecords) {
        engine_.notices.Error("ERROR:%s holds %d records, but a database can hold at most %d!", csv.c_str(),
                              lines_, kMaxDataRecords);
        return 0;
    }
    std::uint32_t unique = largestUnique_ + 1u;
    if (engine_.master.uniqueCounter < unique) engine_.master.uniqueCounter = unique;
    if (longest_) SizeTextFields(engine_.master, longest_->Values());
    encoder.FinishPopups(records_.Data());
    for (int f : plan.popupFields) plan.lists.Set(f, encoder.Popup(f).ListRecord());
    if (!WriteOutput(engine_, database, plan.lists, records_.Bytes(), ends_, sink_)) return 0;
    ReportExtraValues(engine_, csv, extra_);
    ReportCutValues(engine_, csv, cut_);
    WarnStoredOtherwise(engine_, csv, "line", encoder.Otherwise());
    return 1;
}

// Whether reading the file failed; a line too long for any database's CSV file is
// told here, the source's own failures were told by the source.
bool CsvBuild::ReaderFailed(const std::string& csv) {
    if (reader_.TooLongLine())
        engine_.notices.Error(
            "ERROR:%s: line %zu is longer than any line of a database's CSV file can be (%zu "
            "bytes); nothing was built!",
            csv.c_str(), reader_.TooLongLine(), kLongestCsvLine);
    return reader_.Failed();
}

// The definition record and header, from the existing database or from the CSV's
// first line; leaves the reader at the first data line (or holding it).
bool CsvBuild::Define(const std::string& existing) {
    haveExisting_ = !existing.empty() || existingFile_;
    if (haveExisting_) {
        if (existingFile_) source_.file = *existingFile_;
        if (!(existingFile_ ? TakeDefinitionOf(engine_, source_)
                            : TakeExistingDefinition(engine_, existing, source_)))
            return false;
        if (engine_.options.fieldNames) reader_.ReadCsvLine(line_);
        return true;
    }
    bool haveLine = reader_.ReadCsvLine(line_);
    int columns = TextFieldsOfFirstLine(line_, haveLine, engine_.master, engine_.options);
    longest_.emplace(columns);
    lineIsData_ = haveLine && !engine_.options.fieldNames;
    return true;
}

// The next data line and the line of the file where it starts.
bool CsvBuild::ReadNextLine(std::size_t& physicalLine) {
    if (lineIsData_) {
        lineIsData_ = false;
        physicalLine = 1;
        return true;
    }
    physicalLine = reader_.PhysicalLine();
    return reader_.ReadCsvLine(line_);
}

// Blank lines are records only where a record follows them: those at the end of the
// file (an editor's or spreadsheet's last line end) are none.
void CsvBuild::ReadDataLines(RecordEncoder& encoder) {
    records_.Reserve(sizeHint_);  // usually more than enough: no copies as it grows
    ends_.reserve(kMaxDataRecords);
    columns_ = static_cast<int>(FieldsInDisplayOrder(engine_.master).size());
    unique_.emplace(engine_.master);
    CsvLine blank;
    blank.fields.resize(kCsvMinimumFields);
    std::size_t blanks = 0;
    std::size_t firstBlank = 0;
    std::size_t physicalLine = 0;
    while (ReadNextLine(physicalLine)) {
        if (IsBlankLine(line_)) {
            if (blanks++ == 0) firstBlank = physicalLine;
            continue;
        }
        for (std::size_t k = 0; k < blanks; ++k) TakeLine(encoder, blank, firstBlank + k);
        blanks = 0;
        TakeLine(encoder, line_, physicalLine);
    }
    status_.Finish();
    largestUnique_ = unique_->Largest();
}

// One data line, encoded at once; beyond the most records a database holds only counted.
void CsvBuild::TakeLine(RecordEncoder& encoder, const CsvLine& line, std::size_t physicalLine) {
    if (lines_++ >= kMaxDataRecords) return;  // only counted, for the message
    const int index = lines_ - 1;
    status_.Set("Reading CSV Line #", index);
    if (HasExtraValues(line, columns_) && extra_.lines++ == 0) extra_.firstLine = physicalLine;
    if (longest_) longest_->Take(line);
    unique_->Take(line);
    status_.Set("Writing PDB Record #", index);
    const std::size_t at = records_.Size();
    records_.Extend(encoder.MostBytes(line));
    encoder.AtPlace(physicalLine);
    records_.Shrink(at + encoder.EncodeRecord(records_.Data(), at, line));
    if (encoder.LastCutField() >= 0 && cut_.firstField < 0) {
        cut_.firstField = encoder.LastCutField();
        cut_.firstLine = physicalLine;
    }
    ends_.push_back(records_.Size());
}

}  // namespace

Bytes BuildPopupList(CsvReader& reader, int column, std::optional<ByteView> existing, bool fieldNamesOption) {
    PopupTable table(column, existing);
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    while (table.Open() && reader.ReadCsvLine(line)) table.Take(line);
    return table.ListRecord();
}

int ImportFromCsv(Engine& engine, const std::string& csv, const std::string& database,
                  const std::string& existing, std::size_t blockSize) {
    engine.csvReadAsUtf8 = false;
    CsvFileText file(engine, csv, blockSize);
    if (int error = file.Open()) {
        engine.notices.SystemError(error, "ERROR:Opening File: %s for Reading\n", csv.c_str());
        return 0;
    }
    CsvReader reader(file, engine.options.separator, blockSize);
    return CsvBuild(engine, reader, &file, file.SizeHint()).Run(csv, database, existing);
}

int ImportFromCsvText(Engine& engine, std::string bytes, const std::string& csv, const std::string& database,
                      const std::string& existing) {
    engine.csvReadAsUtf8 = false;
    if (!PrepareCsvText(engine, csv, bytes)) return 0;
    CsvReader reader(ViewOf(bytes), engine.options.separator);
    return CsvBuild(engine, reader, nullptr, bytes.size()).Run(csv, database, existing);
}

int ImportFromCsvText(Engine& engine, std::string bytes, const std::string& csv, const std::string& database,
                      const DatabaseFile* existing, const ByteSink& sink) {
    if (!PrepareCsvText(engine, csv, bytes)) return 0;
    CsvReader reader(ViewOf(bytes), engine.options.separator);
    CsvBuild build(engine, reader, nullptr, bytes.size());
    build.InMemory(existing, sink);
    return build.Run(csv, database, "");
}

}  // namespace vel
