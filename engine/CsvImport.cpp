#include "engine/CsvImport.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/CsvText.h"
#include "engine/DatabaseFile.h"
#include "engine/DatabaseWriter.h"
#include "engine/FieldType.h"
#include "engine/Format.h"
#include "engine/ListItemIndex.h"
#include "engine/PopupLists.h"
#include "engine/RecordCodec.h"
#include "engine/RecordEncoder.h"
#include "engine/RecordStatus.h"
#include "engine/TextRules.h"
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

// The longest text of each of the first `columns` columns; -1 without data lines.
std::vector<int> LongestValues(CsvReader& reader, int columns, bool fieldNamesOption) {
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    std::vector<int> longest(static_cast<std::size_t>(columns), -1);
    while (reader.ReadCsvLine(line)) {
        for (int c = 0; c < columns; ++c) {
            int length = static_cast<int>(FieldOfLine(line, c).size());
            longest[static_cast<std::size_t>(c)] = std::max(longest[static_cast<std::size_t>(c)], length);
        }
    }
    return longest;
}

// The items of one popup field's new list while the data lines are read: the
// existing items first, then new values of its column, until 29 items are held or a
// line has fewer fields than the column number.
class PopupTable {
public:
    PopupTable(int column, std::optional<ByteView> existing) : column_(column) {
        for (int k = 0; existing && k < kMaxListItems; ++k) {
            auto item = ListItem(*existing, k);
            if (!item || item->empty()) break;
            AddItem(*item);
        }
        Check();
    }

    bool Open() const { return open_; }

    void Take(const CsvLine& line) {
        if (!open_) return;
        if (line.fieldCount < column_) {
            open_ = false;
            return;
        }
        const std::string& text = FieldOfLine(line, column_);
        if (!text.empty() && known_.Find(text) < 0) AddItem(text);
        Check();
    }

    // Every item followed by a NUL, then three NUL bytes.
    Bytes ListRecord() const {
        Bytes list;
        for (const auto& item : items_) {
            list.insert(list.end(), item.begin(), item.end());
            list.push_back(0);
        }
        list.insert(list.end(), 3, 0);
        return list;
    }

private:
    void AddItem(std::string_view item) {
        items_.emplace_back(item.substr(0, kListItemLength));
        known_.Add(items_.back());
    }
    void Check() { open_ = open_ && items_.size() < kMaxListItems - 1; }

    int column_;
    bool open_ = true;
    std::vector<std::string> items_;
    ListItemIndex known_;
};

// The largest leading number, as an unsigned 32-bit number, in the columns of the
// unique-number fields.
class UniqueTracker {
public:
    explicit UniqueTracker(const MasterRecord& master) {
        for (int f = 0; f < kFieldCount; ++f)
            if (IsUniqueNumberType(master.fields[static_cast<std::size_t>(f)].type))
                columns_.push_back(CsvColumnOfField(master, f));
    }
    bool Wanted() const { return !columns_.empty(); }
    void Take(const CsvLine& line) {
        for (int c : columns_)
            largest_ = std::max(largest_, static_cast<std::uint32_t>(LeadingNumber(FieldOfLine(line, c))));
    }
    std::uint32_t Largest() const { return largest_; }

private:
    std::vector<int> columns_;
    std::uint32_t largest_ = 0;
};

// A popup field's column and the list it starts from.
struct PopupColumn {
    int column = 0;
    std::optional<ByteView> existing;
};

// What the builder learns from the data lines before it encodes them, in one pass.
struct CsvSurvey {
    int lines = 0;
    std::uint32_t largestUnique = 0;
    std::vector<Bytes> popupLists;  // one per PopupColumn asked for
};

CsvSurvey SurveyCsv(CsvReader& reader, const MasterRecord& master, const std::vector<PopupColumn>& popups,
                    bool fieldNamesOption) {
    UniqueTracker unique(master);
    std::vector<PopupTable> tables;
    for (const auto& popup : popups) tables.emplace_back(popup.column, popup.existing);
    CsvSurvey survey;
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    while (reader.ReadCsvLine(line)) {
        ++survey.lines;
        unique.Take(line);
        for (auto& table : tables) table.Take(line);
    }
    survey.largestUnique = unique.Largest();
    for (const auto& table : tables) survey.popupLists.push_back(table.ListRecord());
    return survey;
}

struct ExistingDatabase {
    DatabaseFile file;
    int recordCount = 0;
};

// Sets up the definition record and header from an existing database. 1 on success.
int TakeExistingDefinition(Engine& engine, const std::string& existing, ExistingDatabase& source) {
    std::error_code ec;
    if (!std::filesystem::exists(existing, ec) || !source.file.Load(existing)) return 0;
    engine.header = ParseHeader(source.file.Contents());
    if (engine.header.creator != kVelmoraCreator) return 0;
    if (!ReadMasterRecord(engine.master, engine.header, source.file.Contents())) return 0;
    SetText(engine.header.name, engine.options.databaseName);
    source.recordCount = engine.header.recordCount;
    return 1;
}

// The 30 list records of the new database: those of the existing database (three NUL
// bytes where there is none), the popup fields' lists to be rebuilt from the data.
struct ListPlan {
    PopupLists lists;
    std::vector<int> popupFields;
    std::vector<PopupColumn> popups;
};

ListPlan PlanLists(const MasterRecord& master, const ExistingDatabase* source) {
    ListPlan plan;
    for (int f = 0; f < kFieldCount; ++f) {
        std::optional<ByteView> stored;
        if (source) stored = source->file.Record(f + 1, source->recordCount);
        if (source && master.fields[static_cast<std::size_t>(f)].type == kPopup) {
            plan.popupFields.push_back(f);
            plan.popups.push_back({CsvColumnOfField(master, f), stored});
        }
        plan.lists.Set(f, stored ? Bytes(stored->begin(), stored->end()) : Bytes{0, 0, 0});
    }
    return plan;
}

// Counts the physical lines of the text up to a position, moving forward only: CR LF,
// a lone CR and a lone LF each end one line.
class LineCounter {
public:
    explicit LineCounter(ByteView text) : text_(text) {}
    std::size_t LineAt(std::size_t position) {
        for (; pos_ < position && pos_ < text_.size(); ++pos_) {
            std::uint8_t b = text_[pos_];
            bool pairedCr = b == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
            if ((b == '\n' || b == '\r') && !pairedCr) ++line_;
        }
        return line_;
    }

private:
    ByteView text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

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

// Encodes the data lines into one buffer, noting where each record ends.
bool EncodeRecords(Engine& engine, CsvReader& reader, ByteView text, const PopupLists& lists, int count,
                   Bytes& records, std::vector<std::size_t>& ends, ExtraValues& extra) {
    RecordEncoder encoder(engine.master, lists, engine.options);
    const int columns = static_cast<int>(FieldsInDisplayOrder(engine.master).size());
    LineCounter lines(text);
    CsvLine line;
    StartOfData(reader, line, engine.options.fieldNames);
    RecordStatus status(engine);
    records.reserve(reader.Size() - reader.Position());  // usually more than enough: no copies as it grows
    for (int i = 0; i < count; ++i) {
        status.Set("Reading CSV Line #", i);
        std::size_t start = reader.Position();
        if (!reader.ReadCsvLine(line)) {
            status.Finish();
            engine.ShowEngineError("Error:Reading Line %d!", i + 1);
            return false;
        }
        if (HasExtraValues(line, columns) && extra.lines++ == 0) extra.firstLine = lines.LineAt(start);
        status.Set("Writing PDB Record #", i);
        encoder.EncodeRecord(records, line);
        ends.push_back(records.size());
    }
    return true;
}

void ReportExtraValues(Engine& engine, const std::string& csv, const ExtraValues& extra) {
    if (extra.lines == 0) return;
    engine.Ui().ShowMessage(Format("%s: line %zu holds more values than the database has fields (%d); the extra "
                                   "values were left out (%d line%s of the file had extra values).",
                                   csv.c_str(), extra.firstLine,
                                   static_cast<int>(FieldsInDisplayOrder(engine.master).size()), extra.lines,
                                   extra.lines == 1 ? "" : "s"),
                            "Warning");
}

std::uint64_t ListBytes(const PopupLists& lists) {
    std::uint64_t bytes = 0;
    for (int f = 0; f < kFieldCount; ++f) bytes += lists.List(f)->size();
    return bytes;
}

// Writes the database beside its final name and renames it into place.
bool WriteOutput(Engine& engine, const std::string& database, const PopupLists& lists, const Bytes& records,
                 const std::vector<std::size_t>& ends) {
    Bytes definition = SerializeMasterRecord(engine.master);
    std::vector<ByteView> views{definition};
    for (int f = 0; f < kFieldCount; ++f) views.push_back(*lists.List(f));
    std::size_t start = 0;
    for (std::size_t end : ends) {
        views.push_back(ByteView(records).subspan(start, end - start));
        start = end;
    }
    // Refused before anything is written: larger, the offsets would wrap around.
    if (DatabaseSize(views.size(), definition.size() + records.size() + ListBytes(lists)) > kLargestDatabase) {
        engine.ShowEngineError("ERROR:%s would be larger than the 4 GiB a database file can hold!", database.c_str());
        return false;
    }
    ReplacingFile output;
    if (!output.Open(database)) {
        engine.ShowSystemError(output.Error(), "ERROR:Couldn't open %s file for writing", database.c_str());
        return false;
    }
    engine.SetStatus("Writing Records Header...");
    WriteDatabase(engine.header, views, [&output](ByteView bytes) { output.Write(bytes.data(), bytes.size()); });
    if (!output.Commit()) {
        engine.ShowSystemError(output.Error(), "ERROR:Couldn't write %s file", database.c_str());
        return false;
    }
    return true;
}

}  // namespace

int FieldsFromCsv(CsvReader& reader, MasterRecord& master, const EngineOptions& options) {
    reader.SeekToStart();
    CsvLine first;
    int columns = reader.ReadCsvLine(first) ? std::min(first.fieldCount, kFieldCount) : 0;
    for (int i = 0; i < columns; ++i) {
        master.fields[static_cast<std::size_t>(i)].type = kText;
        if (options.fieldNames) master.SetFieldName(i, FieldOfLine(first, i));
    }
    std::vector<int> longest = LongestValues(reader, columns, options.fieldNames);
    for (int i = 0; i < columns; ++i) {
        int length = longest[static_cast<std::size_t>(i)];
        if (length == -1) continue;
        FieldEntry& field = master.fields[static_cast<std::size_t>(i)];
        field.maxLength = length + 10;
        if (length >= kLongTextFrom) field.type = kLongText;
    }
    return 1;
}

int LongestValue(CsvReader& reader, int column, bool fieldNamesOption) {
    return LongestValues(reader, column + 1, fieldNamesOption).back();
}

std::uint32_t GetLargestUnique(CsvReader& reader, const MasterRecord& master, bool fieldNamesOption) {
    UniqueTracker unique(master);
    if (!unique.Wanted()) return 0;
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    while (reader.ReadCsvLine(line)) unique.Take(line);
    return unique.Largest();
}

Bytes BuildPopupList(CsvReader& reader, int column, std::optional<ByteView> existing, bool fieldNamesOption) {
    PopupTable table(column, existing);
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    while (table.Open() && reader.ReadCsvLine(line)) table.Take(line);
    return table.ListRecord();
}

int ImportFromCsv(Engine& engine, const std::string& csv, const std::string& database,
                  const std::string& existing) {
    std::string bytes;
    if (int error = ReadWholeFile(csv, bytes)) {
        engine.ShowSystemError(error, "ERROR:Opening File: %s for Reading\n", csv.c_str());
        return 0;
    }
    return ImportFromCsvText(engine, std::move(bytes), csv, database, existing);
}

int ImportFromCsvText(Engine& engine, std::string bytes, const std::string& csv, const std::string& database,
                      const std::string& existing) {
    if (!PrepareCsvText(engine, csv, bytes)) return 0;
    const ByteView text = ViewOf(bytes);
    CsvReader reader(text, engine.options.separator);
    SetDefaultMasterRecord(engine.master);
    SetDefaultHeader(engine.header, engine.options.databaseName);
    engine.SetStatus("Getting Fields Information...");

    ExistingDatabase source;
    bool haveExisting = !existing.empty();
    int defined = haveExisting ? TakeExistingDefinition(engine, existing, source)
                               : FieldsFromCsv(reader, engine.master, engine.options);
    if (!defined) {
        engine.ShowEngineError("ERROR:Setting up MasterRecord!");
        return 0;
    }

    ListPlan plan = PlanLists(engine.master, haveExisting ? &source : nullptr);
    CsvSurvey survey = SurveyCsv(reader, engine.master, plan.popups, engine.options.fieldNames);
    int count = survey.lines;
    if (count > kMaxDataRecords) {
        engine.ShowEngineError("ERROR:%s holds %d records, but a database can hold at most %d!", csv.c_str(),
                               count, kMaxDataRecords);
        return 0;
    }
    std::uint32_t unique = survey.largestUnique + 1u;
    if (engine.master.uniqueCounter < unique) engine.master.uniqueCounter = unique;

    engine.SetStatus("Writing Popups for fields...");
    for (std::size_t i = 0; i < plan.popupFields.size(); ++i)
        plan.lists.Set(plan.popupFields[i], std::move(survey.popupLists[i]));
    const PopupLists& lists = plan.lists;
    Bytes records;
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(count));
    ExtraValues extra;
    if (!EncodeRecords(engine, reader, text, lists, count, records, ends, extra)) return 0;
    if (!WriteOutput(engine, database, lists, records, ends)) return 0;
    ReportExtraValues(engine, csv, extra);
    return 1;
}

}  // namespace vel
