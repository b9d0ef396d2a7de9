#include "engine/CsvImport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/DatabaseFile.h"
#include "engine/DatabaseWriter.h"
#include "engine/FieldType.h"
#include "engine/Format.h"
#include "engine/PopupLists.h"
#include "engine/RecordCodec.h"
#include "engine/ReplacingFile.h"
#include "engine/TextRules.h"

namespace vel {

namespace {

constexpr int kLongTextFrom = 245;  // a longer column becomes a long-text field

// Reads a whole file; false when it cannot be opened.
bool LoadFile(const std::string& name, Bytes& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Positions the reader at the first data line.
void StartOfData(CsvReader& reader, CsvLine& line, bool fieldNamesOption) {
    reader.SeekToStart();
    if (fieldNamesOption) reader.ReadCsvLine(line);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ContainsNoCase(a, b);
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

// The 30 list records of the new database, as written; they also serve the popup lookup.
PopupLists BuildLists(Engine& engine, CsvReader& reader, const ExistingDatabase* source) {
    PopupLists lists;
    for (int f = 0; f < kFieldCount; ++f) {
        std::optional<Bytes> list;
        if (source) {
            if (auto stored = source->file.Record(f + 1, source->recordCount)) list = Bytes(stored->begin(), stored->end());
            if (engine.master.fields[static_cast<std::size_t>(f)].type == kPopup) {
                std::optional<ByteView> old;
                if (list) old = ByteView(*list);
                list = BuildPopupList(reader, CsvColumnOfField(engine.master, f), old, engine.options.fieldNames);
            }
        }
        lists.Set(f, list ? std::move(*list) : Bytes{0, 0, 0});
    }
    return lists;
}

// Encodes the data lines into one buffer, noting where each record ends.
bool EncodeRecords(Engine& engine, CsvReader& reader, const PopupLists& lists, int count, Bytes& records,
                   std::vector<std::size_t>& ends) {
    RecordEncoder encoder(engine.master, lists, engine.options);
    CsvLine line;
    StartOfData(reader, line, engine.options.fieldNames);
    for (int i = 0; i < count; ++i) {
        engine.SetStatus(Format("Reading CSV Line #%d", i));
        if (!reader.ReadCsvLine(line)) {
            engine.ShowEngineError("Error:Reading Line %d!", i + 1);
            return false;
        }
        engine.SetStatus(Format("Writing PDB Record #%d", i));
        encoder.EncodeRecord(records, line);
        ends.push_back(records.size());
    }
    return true;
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
    ReplacingFile output;
    if (!output.Open(database)) {
        engine.ShowEngineError("ERROR:Couldn't open %s file for writing", database.c_str());
        return false;
    }
    engine.SetStatus("Writing Records Header...");
    WriteDatabase(engine.header, views, [&output](ByteView bytes) { output.Write(bytes); });
    if (!output.Commit()) {
        engine.ShowEngineError("ERROR:Couldn't write %s file", database.c_str());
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
    std::vector<int> columns;
    for (int f = 0; f < kFieldCount; ++f)
        if (IsUniqueNumberType(master.fields[static_cast<std::size_t>(f)].type))
            columns.push_back(CsvColumnOfField(master, f));
    std::uint32_t largest = 0;
    if (columns.empty()) return largest;
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    while (reader.ReadCsvLine(line))
        for (int c : columns) largest = std::max(largest, static_cast<std::uint32_t>(LeadingNumber(FieldOfLine(line, c))));
    return largest;
}

Bytes BuildPopupList(CsvReader& reader, int column, std::optional<ByteView> existing, bool fieldNamesOption) {
    std::vector<std::string> items;
    for (int k = 0; existing && k < kMaxListItems; ++k) {
        auto item = ListItem(*existing, k);
        if (!item || item->empty()) break;
        items.push_back(item->substr(0, kListItemLength));
    }
    auto known = [&](const std::string& text) {
        return std::any_of(items.begin(), items.end(), [&](const std::string& i) { return EqualsNoCase(i, text); });
    };
    CsvLine line;
    StartOfData(reader, line, fieldNamesOption);
    while (items.size() < kMaxListItems - 1 && reader.ReadCsvLine(line) && line.fieldCount >= column) {
        const std::string& text = FieldOfLine(line, column);
        if (!text.empty() && !known(text)) items.push_back(text.substr(0, kListItemLength));
    }
    Bytes list;
    for (const auto& item : items) {
        list.insert(list.end(), item.begin(), item.end());
        list.push_back(0);
    }
    list.insert(list.end(), 3, 0);
    return list;
}

int ImportFromCsv(Engine& engine, const std::string& csv, const std::string& database,
                  const std::string& existing) {
    Bytes text;
    if (!LoadFile(csv, text)) {
        engine.ShowEngineError("ERROR:Opening File: %s for Reading\n", csv.c_str());
        return 0;
    }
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

    int count = GetNumberOfRecords(reader, engine.options.fieldNames);
    if (count > kMaxDataRecords) {
        engine.ShowEngineError("ERROR:%s holds %d records, but a database can hold at most %d!", csv.c_str(),
                               count, kMaxDataRecords);
        return 0;
    }
    std::uint32_t unique = GetLargestUnique(reader, engine.master, engine.options.fieldNames) + 1u;
    if (engine.master.uniqueCounter < unique) engine.master.uniqueCounter = unique;

    engine.SetStatus("Writing Popups for fields...");
    PopupLists lists = BuildLists(engine, reader, haveExisting ? &source : nullptr);
    Bytes records;
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(count));
    if (!EncodeRecords(engine, reader, lists, count, records, ends)) return 0;
    return WriteOutput(engine, database, lists, records, ends) ? 1 : 0;
}

}  // namespace vel
