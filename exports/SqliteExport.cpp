#include "exports/SqliteExport.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/FieldType.h"
#include "exports/SqliteDatabase.h"
#include "exports/SqliteLayout.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE velmora_fields (
  field INTEGER PRIMARY KEY, name TEXT NOT NULL, column_name TEXT, position INTEGER,
  type INTEGER NOT NULL, type_name TEXT NOT NULL, value_kind TEXT, max_length INTEGER NOT NULL,
  column_width INTEGER NOT NULL, visible INTEGER NOT NULL, display_kind INTEGER,
  popup_items TEXT, list_record BLOB);
CREATE TABLE velmora_database (key TEXT PRIMARY KEY, value);
CREATE TABLE velmora_records (record INTEGER PRIMARY KEY, bytes BLOB NOT NULL);
)";

// The first display position of a field, or -1.
int PositionOf(const MasterRecord& master, int f) {
    for (int p = 0; p < kFieldCount; ++p)
        if (master.fieldOrder[static_cast<std::size_t>(p)] == f) return p;
    return -1;
}

bool WriteFields(SqliteDatabase& db, const Engine& engine, const TypedSource& source) {
    SqliteStatement insert = db.Prepare(
        "INSERT INTO velmora_fields VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    if (!insert.Ok()) return false;
    const MasterRecord& master = engine.master;
    for (int f = 0; f < kFieldCount; ++f) {
        const FieldEntry& entry = master.fields[static_cast<std::size_t>(f)];
        const TypedColumn* column = nullptr;
        for (const auto& c : source.columns) column = c.field == f ? &c : column;
        insert.BindInt(1, f);
        insert.BindText(2, Windows1252ToUtf8(master.FieldName(f)));
        if (column) insert.BindText(3, column->name);
        if (int p = PositionOf(master, f); p >= 0) insert.BindInt(4, p);
        insert.BindInt(5, entry.type);
        insert.BindText(6, FieldTypeName(entry.type));
        if (column) insert.BindText(7, ColumnKindName(column->kind));
        insert.BindInt(8, entry.maxLength);
        insert.BindInt(9, entry.columnWidth);
        insert.BindInt(10, entry.visible);
        if (entry.type == kComputed) insert.BindInt(11, static_cast<std::uint8_t>(entry.typeSettings[19]));
        if (column && column->kind == ColumnKind::Popup) {
            nlohmann::json items = nlohmann::json::array();
            for (const auto& item : column->items) items.push_back(Windows1252ToUtf8(item));
            insert.BindText(12, items.dump());
        }
        if (auto list = source.lists.List(f)) insert.BindBlob(13, list->data(), list->size());
        if (insert.Step() != SQLITE_DONE) return false;
        insert.ResetAndClear();
    }
    return true;
}

bool WriteDatabaseValues(SqliteDatabase& db, const Engine& engine, const std::string& table) {
    SqliteStatement insert = db.Prepare("INSERT INTO velmora_database VALUES (?1, ?2)");
    if (!insert.Ok()) return false;
    auto put = [&](const char* key, const auto& value) {
        insert.BindText(1, key);
        if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
            insert.BindText(2, value);
        else
            insert.BindInt(2, static_cast<std::int64_t>(value));
        bool ok = insert.Step() == SQLITE_DONE;
        insert.Reset();
        return ok;
    };
    const DatabaseHeader& h = engine.header;
    const MasterRecord& m = engine.master;
    const Bytes definition = SerializeMasterRecord(m);
    insert.BindText(1, "definition_record");
    insert.BindBlob(2, definition.data(), definition.size());
    bool ok = insert.Step() == SQLITE_DONE;
    insert.Reset();
    return ok && put("layout_version", kSqliteLayoutVersion) && put("table", std::string_view(table)) &&
           put("name", std::string_view(Windows1252ToUtf8(TextOf(h.name)))) &&
           put("attributes", h.attributes) && put("version", h.version) &&
           put("creation_date", h.creationDate) && put("modification_date", h.modificationDate) &&
           put("last_backup_date", h.lastBackupDate) && put("modification_number", h.modificationNumber) &&
           put("sort_info_offset", h.sortInfoOffset) && put("type", h.type) && put("creator", h.creator) &&
           put("unique_id_seed", h.uniqueIdSeed) && put("next_record_list", h.nextRecordList) &&
           put("records", h.recordCount > kFirstDataRecord ? h.recordCount - kFirstDataRecord : 0) &&
           put("unique_counter", m.uniqueCounter) &&
           put("password", std::string_view(Windows1252ToUtf8(m.Password()))) &&
           put("record_prefix_flag", m.recordPrefixFlag);
}

std::string CreateTable(const std::string& table, const std::vector<TypedColumn>& columns) {
    std::string sql = "CREATE TABLE " + QuotedName(table) + " (";
    // Fields named rowid, oid and _rowid_ keep their values: the row number is a column then.
    if (const std::string row = RowNumberName(columns); RowNumberIsColumn(row))
        sql += row + " INTEGER PRIMARY KEY" + (columns.empty() ? "" : ", ");
    for (std::size_t c = 0; c < columns.size(); ++c) sql += (c ? ", " : "") + ColumnDeclaration(columns[c]);
    // A table needs a column; a database without fields in use keeps only its row numbers.
    if (columns.empty()) sql += "\"velmora no fields\" TEXT";
    return sql + ")";
}

std::string InsertRow(const std::string& table, const std::vector<TypedColumn>& columns) {
    std::string sql = "INSERT INTO " + QuotedName(table) + " (" + RowNumberName(columns);
    for (const auto& c : columns) sql += ", " + QuotedName(c.name);
    sql += ") VALUES (?1";
    for (std::size_t c = 0; c < columns.size(); ++c) sql += ", ?" + std::to_string(c + 2);
    return sql + ")";
}

class RecordRows {
public:
    RecordRows(SqliteDatabase& db, const std::string& table, const std::vector<TypedColumn>& columns)
        : insert_(db.Prepare(InsertRow(table, columns))),
          raw_(db.Prepare("INSERT INTO velmora_records VALUES (?1, ?2)")) {}
    bool Ok() const { return insert_.Ok() && raw_.Ok() && ok_; }
    std::size_t NoTypedValues() const { return noTyped_; }

    void Add(const Engine& engine, const TypedSource& source, ByteView record, int number) {
        DecodeTyped(record, source.columns, engine.master, engine.options.dateFormat,
                    engine.options.timeFormat, values_);
        insert_.BindInt(1, number);
        texts_.resize(values_.size());
        bool leftEmpty = false;
        for (std::size_t c = 0; c < values_.size(); ++c) {
            // What the column's check would refuse is left NULL (as CellOf has it); the
            // record's bytes keep it.
            if (IsNoTypedValue(values_[c], source.columns[c])) {
                insert_.BindNull(static_cast<int>(c) + 2);
                leftEmpty = true;
                ++noTyped_;
                continue;
            }
            BindValue(static_cast<int>(c) + 2, values_[c], texts_[c]);
        }
        ok_ = ok_ && insert_.Step() == SQLITE_DONE;
        insert_.Reset();
        // A record the values would not make again keeps its bytes beside its row.
        if (!leftEmpty && EncodesTo(values_, source.columns, engine.master, record)) return;
        raw_.BindInt(1, number);
        raw_.BindBlob(2, record.data(), record.size());
        ok_ = ok_ && raw_.Step() == SQLITE_DONE;
        raw_.Reset();
    }

private:
    // The cell CellOf makes, bound without copies: a text as it stands when it is
    // ASCII, else converted into `kept`, which stays until the step.
    void BindValue(int i, const TypedValue& value, std::string& kept) {
        switch (value.kind) {
            case TypedValue::Kind::Empty:
                return insert_.BindNull(i);
            case TypedValue::Kind::Number:
            case TypedValue::Kind::Boolean:
                return insert_.BindInt(i, value.number);
            case TypedValue::Kind::Text:
                if (AsciiPrefix(value.text) == value.text.size()) return insert_.BindKeptText(i, value.text);
                kept = Windows1252ToUtf8(value.text);
                break;
            case TypedValue::Kind::Date:
                kept = IsoDateText(value.number);
                break;
            case TypedValue::Kind::Time:
                kept = IsoTimeText(value.hours, value.minutes, value.seconds);
                break;
        }
        insert_.BindKeptText(i, kept);
    }

    SqliteStatement insert_, raw_;
    std::vector<std::string> texts_;  // one a column, kept from record to record
    std::vector<TypedValue> values_;  // kept from record to record
    bool ok_ = true;
    std::size_t noTyped_ = 0;
};

}  // namespace

int WriteSqlite(Engine& engine, const TypedSource& source, const std::string& file) {
    SqliteDatabase db(file, true);
    const std::string table = RecordTableName(DatabaseNameOf(engine));
    auto fail = [&] {
        engine.notices.Error("ERROR: Writing %s: %s", file.c_str(), db.Error().c_str());
        return -1;
    };
    // A new file written once: no journal, no waiting for the disk (the finished file
    // is synced when it is moved into place).
    if (!db.Ok() ||
        !db.Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE;"
                 "PRAGMA page_size = 16384; PRAGMA cache_size = -1024; BEGIN;") ||
        !db.Exec(kSchema) || !db.Exec(CreateTable(table, source.columns)) ||
        !WriteFields(db, engine, source) || !WriteDatabaseValues(db, engine, table))
        return fail();
    // The values decoded from a record meet the checks by their making; evaluating a
    // popup's item list for every row would cost more than the rest of the export. The
    // setting lasts as long as this connection: anyone who opens the file gets the checks.
    if (!db.Exec("PRAGMA ignore_check_constraints = ON")) return fail();
    RecordRows rows(db, table, source.columns);
    if (!rows.Ok()) return fail();
    bool ok = ForEachRecord(engine, source, [&](ByteView record, int number) {
        if (rows.Ok()) rows.Add(engine, source, record, number);
    });
    if (!rows.Ok() || !db.Exec("COMMIT")) return fail();
    TellNoTypedValues(engine, rows.NoTypedValues(), true);
    return ok ? 1 : 0;
}

}  // namespace vel
