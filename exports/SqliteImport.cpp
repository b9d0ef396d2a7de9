/*
 * Reads a SQLite file back into a database and writes it. SqliteReader opens the file as it
 * stands, refuses it while a journal or write-ahead log beside it holds changes, and locks the
 * connection down before any query. It then reads velmora_database into a key map, builds the
 * definition record and header from it, reads each field and its popup list, and turns each row of
 * the record table into record bytes. A row's stored bytes in velmora_records are kept when they
 * decode to the same cells; otherwise its values are encoded again. WriteBuilt writes the
 * definition, the lists and the records through a ReplacingFile, and ImportFromSqlite joins the
 * two, with one message for any problem.
 */
#include "exports/SqliteImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/CutValuesWarning.h"
#include "engine/DatabaseFile.h"
#include "engine/DatabaseWriter.h"
#include "engine/FieldType.h"
#include "engine/Format.h"
#include "engine/RecordCodec.h"
#include "engine/RecordStatus.h"
#include "engine/StoredOtherwise.h"
#include "exports/SqliteDatabase.h"
#include "exports/SqliteLayout.h"
#include "exports/TypedRecord.h"
#include "platform/ReplacingFile.h"
#include "platform/TextCase.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

// Sixteen bytes including the trailing NUL; IsSqliteFile compares a file's first sixteen bytes
// with all of them.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
// No value of ours is larger than a record's bytes; a longer value, or statement, is
// refused by SQLite before it is made.
constexpr int kMostSqliteValue = static_cast<int>(kLargestRecord);
// The import's own statements hold no LIKE or GLOB; a file's expressions are never
// evaluated (no views, triggers or generated columns), and should one be, its patterns
// stay short: a pattern's work grows with its length times the text's, within one step.
constexpr int kMostPattern = 64;
// The progress handler runs once per 1000 virtual-machine steps, so CountSteps adds 1000 a call;
// going past this total makes it return 1, which interrupts the running statement.
constexpr long long kMostSteps = 1'000'000'000LL;  // virtual-machine steps a build may take

// What went wrong, for the one message the build shows.
struct Problem {
    std::string text;
};

// A value of velmora_database.
using StoredValue = std::variant<std::monostate, std::int64_t, std::string>;

// Stops a query of a hostile file that would run for ever.
int CountSteps(void* counter) {
    // The reader's steps_, shared by every statement of the connection and never reset, so the
    // limit holds for the whole build rather than for each query.
    auto* steps = static_cast<long long*>(counter);
    *steps += 1000;
    return *steps > kMostSteps ? 1 : 0;
}

// Must run after the open succeeds and before the first query of the file's tables; `steps` must
// outlive the connection, as the progress handler keeps its address.
void Harden(SqliteDatabase& db, long long& steps) {
    sqlite3* handle = db.Get();
    // Defensive mode refuses writes that could corrupt the file's schema, and an untrusted schema
    // keeps functions named inside it from running with side effects.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // With triggers and views turned off, nothing the file defines runs while its tables are read.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // "Name" is a column's name and never a text: a column the table lacks is an error,
    // not the word itself in every row.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Values and statement texts longer than a record are refused when SQLite would make them, so
    // an oversized cell fails its statement instead of filling memory.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kMostSqliteValue);
    sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, kMostSqliteValue);
    sqlite3_limit(handle, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, kMostPattern);
    // No ATTACH: every query sees only this one file.
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    // CountSteps is called every 1000 virtual-machine instructions with `steps` as its counter.
    sqlite3_progress_handler(handle, 1000, CountSteps, &steps);
    // query_only refuses any write through this connection; cell_size_check has SQLite check the
    // size of each b-tree cell it reads, catching some corruption. The result of Exec is not
    // looked at.
    db.Exec("PRAGMA cell_size_check = ON; PRAGMA query_only = ON;");
}

std::string_view Utf8Of(const SqliteStatement& s, int i) { return s.Text(i); }

// UTF-8 from the file as Windows-1252.
bool ToWindows1252(std::string_view utf8, std::string& out, std::string& why) {
    // `why` finishes a sentence whose subject the caller names, as in "the password holds bytes
    // that are no UTF-8".
    Utf8Problem problem;
    out.clear();
    if (Utf8ToWindows1252(utf8, out, problem)) return true;
    why = problem.malformed ? "holds bytes that are no UTF-8"
                            : "holds the character " + CodePointName(problem.character) +
                                  ", which has no Windows-1252 form";
    return false;
}

class SqliteReader {
public:
    // db_ is opened here, read-only and immutable; Read is then called once, and the accessors
    // below hold its results afterwards.
    SqliteReader(Engine& engine, const std::string& file)
        : engine_(engine), file_(file), db_(file, SqliteDatabase::AsItStands{}) {}

    // The definition, the lists and the header; then the records.
    std::optional<Problem> Read(bool keepName) {
        if (!db_.Ok()) return Problem{"cannot be opened: " + db_.Error()};
        // An immutable open ignores a journal or log, so without this check the build would show
        // the file without its pending changes.
        if (std::string pending = PendingChanges(file_); !pending.empty())
            return Problem{
                "is not complete without " + pending +
                ", which holds changes to it (a program has the file open, or ended while changing "
                "it); close that program, or open the file once with sqlite3, and try again"};
        // The lock-down comes before the first query of the file's own tables.
        Harden(db_, steps_);
        // The order matters: the definition comes from velmora_database, ReadFields overwrites
        // fields of that definition and builds columns_, ReadRecords needs columns_ and table_,
        // and GiveUniqueNumbers needs the largest number of every row.
        if (auto p = ReadDatabaseValues()) return p;
        if (auto p = SetUpDefinition(keepName)) return p;
        if (auto p = ReadFields()) return p;
        if (auto p = ReadRecords()) return p;
        GiveUniqueNumbers();
        return std::nullopt;
    }

    // One list record per field once ReadFields has run; a field without one gets the empty list
    // {0, 0, 0}.
    const PopupLists& Lists() const { return lists_; }
    const Bytes& RecordBytes() const { return records_; }
    // Running end offsets into RecordBytes(): data record r spans from ends_[r-1] (0 for r = 0) to
    // ends_[r].
    const std::vector<std::size_t>& Ends() const { return ends_; }

    // Text values longer than a field holds, cut by the build.
    struct CutValues {
        int values = 0;
        // The row number of the first cut value, for the warning.
        std::int64_t firstRow = 0;
        int firstField = -1;
    };
    const CutValues& Cut() const { return cut_; }
    // Values stored otherwise than the row says (an empty time, a date before 1904-01-02).
    const StoredOtherwiseValues& Otherwise() const { return otherwise_; }

private:
    // Past the step limit SQLite's own message is only the interruption, so the cause is named
    // instead.
    Problem SqlProblem(const std::string& what) const {
        return {what + ": " +
                (steps_ > kMostSteps ? std::string("the file asks for too much work") : db_.Error())};
    }

    enum class TableKind { Missing, Table, Other };

    // What the file's table of that name is, as SQLite itself tells (never guessed from
    // its CREATE text); a file SQLite cannot read is the problem, in SQLite's words.
    std::optional<Problem> KindOf(const std::string& name, TableKind& kind) {
        // Type comes back as "table", "view", "virtual" or "shadow"; only "table" counts as Table.
        // Looking only at schema main leaves out temp tables of the same name.
        SqliteStatement s = db_.Prepare("SELECT type FROM pragma_table_list(?1) WHERE schema = 'main'");
        if (!s.Ok()) return SqlProblem("cannot be read");
        s.BindText(1, name);
        const int rc = s.Step();
        // A row means the name exists; SQLITE_DONE without one means it does not; anything else is
        // a read error.
        if (rc == SQLITE_ROW)
            kind = s.Text(0) == "table" ? TableKind::Table : TableKind::Other;
        else if (rc == SQLITE_DONE)
            kind = TableKind::Missing;
        else
            return SqlProblem("cannot be read");
        return std::nullopt;
    }

    // Only plain tables are read: a view, a virtual table (fts4, dbstat...) or a column
    // SQLite computes (generated, or hidden in a virtual table) could run work of the
    // file's choosing, and the export writes none of them. `columns`: the table's
    // columns.
    std::optional<Problem> PlainTable(const std::string& name, TableKind& kind,
                                      std::vector<std::string>* columns = nullptr) {
        if (auto p = KindOf(name, kind)) return p;
        if (kind != TableKind::Table) return std::nullopt;
        // table_xinfo's hidden is 0 for an ordinary column and non-zero for generated columns and
        // hidden columns of virtual tables.
        SqliteStatement s = db_.Prepare("SELECT name, hidden FROM pragma_table_xinfo(?1, 'main')");
        if (!s.Ok()) return SqlProblem("the table \"" + name + "\" cannot be read");
        s.BindText(1, name);
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW) {
            if (s.Int(1) != 0)
                return Problem{"the table \"" + name + "\" has a generated or hidden column \"" +
                               std::string(s.Text(0)) + "\", which velconv never writes"};
            // The table's column names, in the table's order, for RecordQuery to look up.
            if (columns) columns->emplace_back(s.Text(0));
        }
        if (rc != SQLITE_DONE) return SqlProblem("the table \"" + name + "\" cannot be read");
        return std::nullopt;
    }

    std::optional<Problem> ReadDatabaseValues() {
        // Both tables must be plain tables: a view of that name counts as missing here as well.
        TableKind values = TableKind::Missing, fields = TableKind::Missing;
        if (auto p = PlainTable("velmora_database", values)) return p;
        if (auto p = PlainTable("velmora_fields", fields)) return p;
        if (values != TableKind::Table || fields != TableKind::Table)
            return Problem{
                "holds no database written by velconv (its velmora_database and velmora_fields tables are "
                "missing)"};
        SqliteStatement s = db_.Prepare("SELECT key, value FROM velmora_database");
        if (!s.Ok()) return SqlProblem("velmora_database cannot be read");
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW) {
            // Rows whose key is not text are skipped; for a key given twice, the later row wins.
            if (s.Type(0) != SQLITE_TEXT) continue;
            std::string key(Utf8Of(s, 0));
            switch (s.Type(1)) {
                case SQLITE_INTEGER:
                    values_[key] = s.Int(1);
                    break;
                case SQLITE_TEXT:
                    values_[key] = std::string(s.Text(1));
                    break;
                // A blob is kept as a string too, so TextValue finds the definition record, which
                // the export binds as a blob.
                case SQLITE_BLOB:
                    values_[key] = std::string(s.Blob(1));
                    break;
                // NULL and floating-point values land here; Number then refuses such a key, as it
                // is present but holds no integer.
                default:
                    values_[key] = std::monostate{};
            }
        }
        if (rc != SQLITE_DONE) return SqlProblem("velmora_database cannot be read");
        return std::nullopt;
    }

    // nullptr when the key is missing or holds no text or blob.
    const std::string* TextValue(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    }

    // An integer of velmora_database within [low, high]; `fallback` when it is missing.
    std::optional<Problem> Number(const std::string& key, std::int64_t low, std::int64_t high,
                                  std::int64_t fallback, std::int64_t& out) const {
        // Example: Number("unique_counter", 0, 0xFFFFFFFF, ...) refuses 5000000000 and a text, and
        // gives the fallback when the key is absent.
        auto it = values_.find(key);
        if (it == values_.end()) {
            out = fallback;
            return std::nullopt;
        }
        const auto* number = std::get_if<std::int64_t>(&it->second);
        if (!number || *number < low || *number > high)
            return Problem{"velmora_database: " + key + " is not a number from " + std::to_string(low) +
                           " to " + std::to_string(high)};
        out = *number;
        return std::nullopt;
    }

    // Range 0 to T's largest value, so a negative number is refused; the fallback is the field's
    // present value, the default header set just before.
    template <typename T>
    std::optional<Problem> Header(const std::string& key, T& field) const {
        std::int64_t value = 0;
        if (auto p = Number(key, 0, std::numeric_limits<T>::max(), field, value)) return p;
        field = static_cast<T>(value);
        return std::nullopt;
    }

    std::optional<Problem> SetUpDefinition(bool keepName) {
        const std::string* definition = TextValue("definition_record");
        // The one value the import cannot do without: with it missing or of another size there is
        // no definition to start from.
        if (!definition || definition->size() != kMasterRecordSize)
            return Problem{
                "velmora_database: definition_record is not the 2038 bytes of a definition record"};
        // Replaces the default definition set by ImportFromSqlite; the values below overwrite
        // parts of it.
        engine_.master = ParseMasterRecord(ViewOf(*definition));
        MasterRecord& m = engine_.master;
        std::int64_t counter = 0, flag = 0;
        // The fallbacks are the definition record's own values, so a file without these keys keeps
        // those.
        if (auto p = Number("unique_counter", 0, 0xFFFFFFFF, m.uniqueCounter, counter)) return p;
        if (auto p = Number("record_prefix_flag", 0, 0xFFFF, m.recordPrefixFlag, flag)) return p;
        m.uniqueCounter = static_cast<std::uint32_t>(counter);
        m.recordPrefixFlag = static_cast<std::int32_t>(flag);
        // Without a password key the definition's password stays.
        if (const std::string* password = TextValue("password")) {
            std::string text, why;
            if (!ToWindows1252(*password, text, why)) return Problem{"velmora_database: the password " + why};
            if (text.size() > kPasswordLength)
                return Problem{"velmora_database: the password is longer than 19 characters"};
            SetText(m.password, text);
        }

        DatabaseHeader& h = engine_.header;
        // The header starts from the defaults with the options' database name; the file's name
        // replaces it only when keepName is set.
        SetDefaultHeader(h, engine_.options.databaseName);
        if (const std::string* name = TextValue("name"); name && keepName) {
            std::string text, why;
            if (!ToWindows1252(*name, text, why)) return Problem{"velmora_database: the name " + why};
            SetText(h.name, text);
        }
        // Every Header call in the braced list runs, left to right, before the loop checks them;
        // the first problem in list order is returned.
        for (auto p :
             {Header("attributes", h.attributes), Header("version", h.version),
              Header("creation_date", h.creationDate), Header("modification_date", h.modificationDate),
              Header("last_backup_date", h.lastBackupDate),
              Header("modification_number", h.modificationNumber),
              Header("sort_info_offset", h.sortInfoOffset), Header("type", h.type),
              Header("creator", h.creator), Header("unique_id_seed", h.uniqueIdSeed),
              Header("next_record_list", h.nextRecordList)})
            if (p) return p;
        // Without a table key table_ stays empty, and RecordQuery then reports that there is no
        // table of records.
        if (const std::string* table = TextValue("table")) table_ = *table;
        return std::nullopt;
    }

    std::optional<Problem> ReadFields() {
        SqliteStatement s = db_.Prepare(
            "SELECT field, name, column_name, type, max_length, column_width, visible, popup_items, "
            "list_record "
            "FROM velmora_fields");
        if (!s.Ok()) return SqlProblem("velmora_fields cannot be read");
        int rc;
        // One slot per field; a later row for the same field overwrites what an earlier one set.
        std::array<std::optional<Bytes>, kFieldCount> lists;
        while ((rc = s.Step()) == SQLITE_ROW) {
            if (s.Type(0) != SQLITE_INTEGER || s.Int(0) < 0 || s.Int(0) >= kFieldCount)
                return Problem{"velmora_fields: a row's field is not a number from 0 to 29"};
            const int f = static_cast<int>(s.Int(0));
            if (auto p = ReadField(s, f, lists[static_cast<std::size_t>(f)])) return p;
        }
        if (rc != SQLITE_DONE) return SqlProblem("velmora_fields cannot be read");
        // Every field ends with a list record, so WriteBuilt may dereference each field's list.
        for (int f = 0; f < kFieldCount; ++f)
            lists_.Set(f, lists[static_cast<std::size_t>(f)].value_or(Bytes{0, 0, 0}));
        // Needs the field types just read: which fields are in use and how each is typed follows
        // from them.
        columns_ = TypedColumnsOf(engine_.master, lists_);
        return std::nullopt;
    }

    std::optional<Problem> FieldNumber(const SqliteStatement& s, int i, const char* what, int f,
                                       std::int32_t& out) {
        // NULL keeps the definition record's value, so only integers 0 to 65535 are ever stored.
        if (s.Type(i) == SQLITE_NULL) return std::nullopt;
        if (s.Type(i) != SQLITE_INTEGER || s.Int(i) < 0 || s.Int(i) > 0xFFFF)
            return Problem{Format("velmora_fields: field %d: %s is not a number from 0 to 65535", f, what)};
        out = static_cast<std::int32_t>(s.Int(i));
        return std::nullopt;
    }

    std::optional<Problem> ReadField(const SqliteStatement& s, int f, std::optional<Bytes>& list) {
        FieldEntry& entry = engine_.master.fields[static_cast<std::size_t>(f)];
        // A name that is not text keeps the definition's name. column_name is kept in UTF-8 as it
        // is, for it names the file's column and is not stored in the definition.
        if (s.Type(1) == SQLITE_TEXT) {
            std::string name, why;
            if (!ToWindows1252(s.Text(1), name, why))
                return Problem{Format("velmora_fields: field %d: the name ", f) + why};
            engine_.master.SetFieldName(f, name);
        }
        if (s.Type(2) == SQLITE_TEXT) columnNames_[static_cast<std::size_t>(f)] = std::string(s.Text(2));
        if (auto p = FieldNumber(s, 3, "type", f, entry.type)) return p;
        if (auto p = FieldNumber(s, 4, "max_length", f, entry.maxLength)) return p;
        if (auto p = FieldNumber(s, 5, "column_width", f, entry.columnWidth)) return p;
        if (auto p = FieldNumber(s, 6, "visible", f, entry.visible)) return p;
        // Without a blob the list stays as it was, and ReadFields falls back to the empty list.
        if (s.Type(8) == SQLITE_BLOB) {
            std::string_view bytes = s.Blob(8);
            list = Bytes(bytes.begin(), bytes.end());
        }
        // popup_items counts only for popup fields; for other types it is ignored.
        if (entry.type == kPopup && s.Type(7) == SQLITE_TEXT) return PopupItems(s.Text(7), f, list);
        return std::nullopt;
    }

    // The items a popup's list holds now; its stored list record while they are the same.
    std::optional<Problem> PopupItems(std::string_view json, int f, std::optional<Bytes>& list) {
        // Parsing without exceptions: invalid JSON comes back discarded rather than thrown.
        const auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_array() || parsed.size() > kMostPopupItems)
            return Problem{
                Format("velmora_fields: field %d: popup_items is not a JSON list of at most %zu texts", f,
                       kMostPopupItems)};
        std::vector<std::string> items;
        for (const auto& item : parsed) {
            std::string text, why;
            if (!item.is_string())
                return Problem{
                    Format("velmora_fields: field %d: popup_items holds a value that is no text", f)};
            if (!ToWindows1252(item.get_ref<const std::string&>(), text, why))
                return Problem{Format("velmora_fields: field %d: a popup item ", f) + why};
            // Refused because the stored format ends its list at the first empty item, as the loop
            // below shows.
            if (text.empty()) return Problem{Format("velmora_fields: field %d: a popup item is empty", f)};
            // Items are cut to kListItemLength characters, the same way the stored items are, so
            // the two lists compare alike.
            items.push_back(text.substr(0, kListItemLength));
        }
        std::vector<std::string> stored;
        // The stored list's items, up to the first missing or empty one; when they equal the
        // JSON's, the stored bytes stay exactly as the file has them.
        for (std::size_t k = 0; list && k < kMostPopupItems; ++k) {
            auto item = ListItem(*list, static_cast<int>(k));
            if (!item || item->empty()) break;
            stored.push_back(item->substr(0, kListItemLength));
        }
        if (stored == items) return std::nullopt;
        // Each item followed by a NUL, then three zero bytes: ["A", "B"] gives 'A', 0, 'B', 0, 0,
        // 0, 0.
        Bytes built;
        for (const auto& item : items)
            built.insert(built.end(), item.begin(), item.end()), built.push_back(0);
        built.insert(built.end(), 3, 0);
        list = std::move(built);
        return std::nullopt;
    }

    // The record table's columns, by field, as velmora_fields names them.
    std::optional<Problem> RecordQuery(std::string& sql) {
        // Every field in use must name a column the table has; comparing case-insensitively,
        // "Price" finds a column "PRICE".
        TableKind kind = TableKind::Missing;
        std::vector<std::string> present;
        if (auto p = PlainTable(table_, kind, &present)) return p;
        if (kind != TableKind::Table) return Problem{"holds no table \"" + table_ + "\" of records"};
        std::vector<std::string> names;
        for (const auto& c : columns_) {
            const std::string& name = columnNames_[static_cast<std::size_t>(c.field)];
            if (name.empty())
                return Problem{Format("velmora_fields: field %d is in use but names no column", c.field)};
            // SQLite's names ignore the case of ASCII letters, as EqualsNoCase does.
            if (std::none_of(present.begin(), present.end(),
                             [&](const std::string& p) { return EqualsNoCase(p, name); }))
                return Problem{"the table \"" + table_ + "\" has no column \"" + name +
                               Format("\", which velmora_fields names for field %d", c.field)};
            names.push_back(name);
        }
        // RowNumberName picks the row number's name from the columns' names; when it is a column
        // of the table, the table must have that column.
        const std::string row = RowNumberName(names);
        if (RowNumberIsColumn(row) && std::none_of(present.begin(), present.end(), [&](const std::string& p) {
                return EqualsNoCase(p, row);
            }))
            return Problem{"the table \"" + table_ + "\" has no column " + row + " for its row numbers"};
        sql = "SELECT " + row;
        for (const auto& name : names) sql += ", " + QuotedName(name);
        // ORDER BY 1 brings the records in row-number order, which is the order they are built in.
        sql += " FROM " + QuotedName(table_) + " ORDER BY 1";
        return std::nullopt;
    }

    std::optional<Problem> ReadRecords() {
        std::string sql;
        if (auto p = RecordQuery(sql)) return p;
        // Prepared before velmora_records is looked at, so a table that cannot be read is reported
        // first.
        SqliteStatement rows = db_.Prepare(sql);
        if (!rows.Ok()) return SqlProblem("the table \"" + table_ + "\" cannot be read");
        TableKind raw = TableKind::Missing;
        if (auto p = PlainTable("velmora_records", raw)) return p;
        // velmora_records may be missing: then no row has stored bytes and every row is encoded
        // from its values.
        if (raw == TableKind::Other) return Problem{"holds a velmora_records that is no table"};
        if (raw == TableKind::Table) {
            rawQuery_ = db_.Prepare("SELECT bytes FROM velmora_records WHERE record = ?1");
            if (!rawQuery_.Ok()) return SqlProblem("velmora_records cannot be read");
        }
        int rc;
        long count = 0;
        RecordStatus status(engine_);
        while ((rc = rows.Step()) == SQLITE_ROW) {
            // Counted before a row is taken, so one row past the limit stops the build.
            if (++count > kMaxDataRecords)
                return Problem{Format("holds more than the %d records a database can hold", kMaxDataRecords)};
            status.Set("Reading Record: ", count, ":");
            if (auto p = TakeRow(rows)) return p;
        }
        if (rc != SQLITE_DONE) return SqlProblem("the table \"" + table_ + "\" cannot be read");
        return std::nullopt;
    }

    // The cell as the export would have written it; the row's problem otherwise.
    std::optional<SqliteCell> CellAt(const SqliteStatement& s, int i) const {
        // A Null cell stays as the default SqliteCell.
        SqliteCell cell;
        switch (s.Type(i)) {
            case SQLITE_NULL:
                return cell;
            case SQLITE_INTEGER:
                cell.kind = SqliteCell::Kind::Integer;
                cell.number = s.Int(i);
                return cell;
            case SQLITE_FLOAT: {
                double v = sqlite3_column_double(s.Get(), i);
                // Only whole numbers up to 9e15, below 2^53 where every integer is exact: 3.0
                // becomes 3, while 2.5 and 1e16 are refused.
                if (v != std::floor(v) || std::fabs(v) > 9e15) return std::nullopt;
                cell.kind = SqliteCell::Kind::Integer;
                cell.number = static_cast<std::int64_t>(v);
                return cell;
            }
            case SQLITE_TEXT:
                cell.kind = SqliteCell::Kind::Text;
                cell.text = std::string(s.Text(i));
                return cell;
            default:
                return std::nullopt;  // a blob is no value of ours
        }
    }

    std::optional<Problem> TakeRow(const SqliteStatement& row) {
        // Column 0 is the row number, so the cells of the fields start at column 1.
        const std::int64_t number = row.Int(0);
        std::vector<SqliteCell> cells;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            auto cell = CellAt(row, static_cast<int>(c) + 1);
            if (!cell) return CellProblem(number, c, "holds a value of no type velconv writes");
            cells.push_back(std::move(*cell));
        }
        // Rows kept as stored bytes count too; the cast gives a negative number its unsigned
        // 32-bit form, -1 becoming 4294967295.
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (IsUniqueNumberType(columns_[c].type) && cells[c].kind == SqliteCell::Kind::Integer)
                largestUnique_ = std::max(largestUnique_, static_cast<std::uint32_t>(cells[c].number));
        // An unchanged row keeps its stored bytes exactly; a changed row, or one without stored
        // bytes, is encoded again from its cells.
        if (auto raw = StoredBytes(number); raw && CellsOfRecord(*raw) == cells) return Keep(*raw);
        std::vector<TypedValue> values;
        // The row number, as StoredOtherwiseValues keys its entries.
        const auto place = static_cast<std::size_t>(number);
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const TypedColumn& column = columns_[c];
            TypedValue value;
            std::string why;
            if (!ValueOf(cells[c], column, value, why)) return CellProblem(number, c, why);
            // Counts every cut value, but records row and field only for the first, when the count
            // goes from 0 to 1.
            if (CutsText(value, column) && cut_.values++ == 0) {
                cut_.firstRow = number;
                cut_.firstField = column.field;
            }
            if (column.type == kTime && value.kind == TypedValue::Kind::Empty)
                otherwise_.Take(StoredOtherwise::EmptyTime, column.field, place);
            if (column.kind == ColumnKind::Date && value.kind == TypedValue::Kind::Date && value.number == 0)
                otherwise_.Take(StoredOtherwise::EarlyDate, column.field, place);
            // ends_.size() is the index this record gets once Keep appends it.
            if (IsUniqueNumberType(column.type) && value.kind == TypedValue::Kind::Empty)
                newNumbers_.push_back({ends_.size(), column.field});
            values.push_back(std::move(value));
        }
        return Keep(EncodeTyped(values, columns_, engine_.master));
    }

    // A row without a unique number (one a user added) gets the next one, as the
    // handheld gives it: from the counter, at least one past the largest number of the
    // file (compared as the builder compares them, as unsigned 32-bit numbers). The
    // counter then stands past the numbers given. Without such rows the counter stays
    // as the file holds it, so that an unchanged file gives back the same database.
    void GiveUniqueNumbers() {
        if (newNumbers_.empty()) return;
        // Example: counter 10 and largest number 41 give 42; two new rows get 42 and 43, and the
        // counter is left at 44. With a largest number of 0xFFFFFFFF, +1u wraps to 0 and the
        // counter alone decides.
        std::uint32_t next = std::max(engine_.master.uniqueCounter, largestUnique_ + 1u);
        for (const auto& [record, field] : newNumbers_) {
            const std::size_t start = record ? ends_[record - 1] : 0;
            const ByteView bytes = ByteView(records_).subspan(start, ends_[record] - start);
            const long at = FieldOffset(bytes, field);
            // A field that is absent or shorter than four bytes gets nothing and uses up no
            // number.
            if (at < 0 || FieldLength(bytes, field) < 4) continue;
            std::uint8_t* p = records_.data() + start + static_cast<std::size_t>(at);
            // Written least significant byte first.
            for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(next >> (8 * i));
            ++next;
        }
        engine_.master.uniqueCounter = next;
    }

    Problem CellProblem(std::int64_t row, std::size_t c, const std::string& why) const {
        return {"row " + std::to_string(row) + ", column \"" + columns_[c].name + "\": " + why};
    }

    // Reuses the one prepared statement for every row: bound, stepped once, then reset for the
    // next. A missing row or a value that is no blob gives no bytes.
    std::optional<Bytes> StoredBytes(std::int64_t number) {
        if (!rawQuery_.Ok()) return std::nullopt;
        rawQuery_.BindInt(1, number);
        std::optional<Bytes> bytes;
        if (rawQuery_.Step() == SQLITE_ROW && rawQuery_.Type(0) == SQLITE_BLOB) {
            std::string_view b = rawQuery_.Blob(0);
            bytes = Bytes(b.begin(), b.end());
        }
        rawQuery_.Reset();
        return bytes;
    }

    // Decodes the bytes and makes each value the cell the export would write, so comparing with a
    // row's cells tells whether the row was changed.
    std::vector<SqliteCell> CellsOfRecord(const Bytes& record) const {
        std::vector<SqliteCell> cells;
        const std::vector<TypedValue> values = DecodeTyped(
            record, columns_, engine_.master, engine_.options.dateFormat, engine_.options.timeFormat);
        for (std::size_t c = 0; c < values.size(); ++c) cells.push_back(CellOf(values[c], columns_[c]));
        return cells;
    }

    // Refused before appending, so records_ never grows past what a database file can hold.
    std::optional<Problem> Keep(const Bytes& record) {
        if (records_.size() + record.size() > kLargestDatabase)
            return Problem{"holds more than a database file can hold"};
        records_.insert(records_.end(), record.begin(), record.end());
        ends_.push_back(records_.size());
        return std::nullopt;
    }

    static bool ValueOf(const SqliteCell& cell, const TypedColumn& column, TypedValue& value,
                        std::string& why) {
        using K = TypedValue::Kind;
        // A NULL cell leaves `value` as constructed, for every kind of column.
        if (cell.kind == SqliteCell::Kind::Null) return true;
        const bool integer = cell.kind == SqliteCell::Kind::Integer;
        switch (column.kind) {
            case ColumnKind::Empty:
                return true;
            case ColumnKind::Number:
                // A text "12" is refused here: numbers must come as integers (or whole floats, by
                // CellAt).
                if (integer && cell.number >= INT32_MIN && cell.number <= INT32_MAX) {
                    value.kind = K::Number;
                    value.number = cell.number;
                    return true;
                }
                why = "is not a whole number from -2147483648 to 2147483647";
                return false;
            case ColumnKind::Boolean:
                if (integer && (cell.number == 0 || cell.number == 1)) {
                    value.kind = K::Boolean;
                    value.number = cell.number;
                    return true;
                }
                why = "is not 0 or 1";
                return false;
            case ColumnKind::Date:
                // Dates and times must be texts; an integer in such a column is refused.
                if (!integer && ParseIsoDate(cell.text, value.number)) {
                    value.kind = K::Date;
                    return true;
                }
                why = "is not a date from 1904-01-01 to 9999-12-31 written YYYY-MM-DD";
                return false;
            case ColumnKind::Time:
                if (!integer && ParseIsoTime(cell.text, value.hours, value.minutes, value.seconds)) {
                    value.kind = K::Time;
                    return true;
                }
                why = "is not a time of day written HH:MM:SS";
                return false;
            default: {
                // Text-like kinds take an integer as its decimal text, so 42 becomes "42".
                std::string text = integer ? std::to_string(cell.number) : cell.text;
                if (!ToWindows1252(text, value.text, why)) return false;
                if (column.kind == ColumnKind::Popup &&
                    (value.number = PopupItemIndex(column.items, value.text)) < 0) {
                    why = "is not an item of the popup list";
                    return false;
                }
                // An empty text is an empty value, not an empty text.
                value.kind = value.text.empty() ? K::Empty : K::Text;
                return true;
            }
        }
    }

    Engine& engine_;
    std::string file_;
    SqliteDatabase db_;
    long long steps_ = 0;
    std::map<std::string, StoredValue> values_;
    std::string table_;
    std::array<std::string, kFieldCount> columnNames_;
    PopupLists lists_;
    std::vector<TypedColumn> columns_;
    SqliteStatement rawQuery_;
    Bytes records_;
    std::vector<std::size_t> ends_;
    CutValues cut_;
    StoredOtherwiseValues otherwise_;
    std::uint32_t largestUnique_ = 0;
    struct NewNumber {
        std::size_t record;  // among the data records
        int field;
    };
    std::vector<NewNumber> newNumbers_;
};

// Record 0 is the definition, records 1 to kFieldCount the fields' lists, the rest the data
// records; the views `record` gives point into the reader's storage, which must outlive the write.
bool WriteBuilt(Engine& engine, const std::string& database, const SqliteReader& reader) {
    const Bytes definition = SerializeMasterRecord(engine.master);
    const std::size_t count = 1 + kFieldCount + reader.Ends().size();
    auto record = [&](std::size_t i) -> ByteView {
        if (i == 0) return definition;
        if (i <= static_cast<std::size_t>(kFieldCount)) return *reader.Lists().List(static_cast<int>(i) - 1);
        const std::size_t r = i - 1 - kFieldCount;
        const std::size_t start = r ? reader.Ends()[r - 1] : 0;
        return ByteView(reader.RecordBytes()).subspan(start, reader.Ends()[r] - start);
    };
    std::uint64_t total = definition.size() + reader.RecordBytes().size();
    for (int f = 0; f < kFieldCount; ++f) total += reader.Lists().List(f)->size();
    // The size is checked before the file is opened, so too large a build touches no file.
    if (DatabaseSize(count, total) > kLargestDatabase) {
        engine.notices.Error("ERROR:%s would be larger than the 4 GiB a database file can hold!",
                             database.c_str());
        return false;
    }
    ReplacingFile file;
    if (!file.Open(database)) {
        engine.notices.SystemError(file.Error(), "ERROR:Couldn't open %s file for writing", database.c_str());
        return false;
    }
    engine.SetStatus("Writing Records Header...");
    // Each piece goes to the file as WriteDatabase makes it; whether the writes worked is told
    // only by the commit that follows.
    WriteDatabase(engine.header, count, record,
                  [&file](ByteView bytes) { file.Write(bytes.data(), bytes.size()); });
    if (!file.Commit()) {
        engine.notices.SystemError(file.Error(), "ERROR:Couldn't write %s file", database.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Shorter or unreadable files are no SQLite file.
bool IsSqliteFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char start[16] = {};
    in.read(start, sizeof start);
    return in.gcount() == sizeof start && std::string_view(start, sizeof start) == kSqliteMagic;
}

// Returns 1 when the database was written and 0 after its message otherwise; the warnings for cut
// values and values stored otherwise follow only a written database.
int ImportFromSqlite(Engine& engine, const std::string& sqliteFile, const std::string& database,
                     bool keepName) {
    // A default definition first, which the definition record read from the file then replaces.
    SetDefaultMasterRecord(engine.master);
    engine.SetStatus("Getting Fields Information...");
    SqliteReader reader(engine, sqliteFile);
    if (auto problem = reader.Read(keepName)) {
        engine.notices.Error("ERROR:%s %s; nothing was built.", sqliteFile.c_str(), problem->text.c_str());
        return 0;
    }
    if (!WriteBuilt(engine, database, reader)) return 0;
    const auto& cut = reader.Cut();
    WarnCutValues(engine, sqliteFile, "row " + std::to_string(cut.firstRow), cut.firstField, cut.values);
    WarnStoredOtherwise(engine, sqliteFile, "row", reader.Otherwise());
    return 1;
}

}  // namespace vel
