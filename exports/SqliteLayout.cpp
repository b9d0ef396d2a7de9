/*
 * Turns typed field values and columns into what the SQLite export writes: one cell a value, one
 * declaration a column with a CHECK that refuses values the field cannot hold, the record table's
 * name, and the name that addresses the row number. RowNumberName prefers one of SQLite's built-in
 * row aliases and falls back to a velmora_row column only when fields take all three.
 * RowNumberIsColumn tells which case holds, so the table can declare that column.
 */
#include "exports/SqliteLayout.h"

#include "exports/SqliteDatabase.h"
#include "platform/TextCase.h"
#include "platform/Utf8Text.h"

namespace vel {

SqliteCell CellOf(const TypedValue& value, const TypedColumn& column) {
    SqliteCell cell;
    if (IsNoTypedValue(value, column)) return cell;  // the column's check takes only a date or time
    switch (value.kind) {
        case TypedValue::Kind::Empty:
            break;
        case TypedValue::Kind::Number:
        case TypedValue::Kind::Boolean:
            cell.kind = SqliteCell::Kind::Integer;
            cell.number = value.number;
            break;
        case TypedValue::Kind::Text:
            cell.kind = SqliteCell::Kind::Text;
            // SqliteCell text is UTF-8, so stored Windows-1252 text is converted here.
            cell.text = Windows1252ToUtf8(value.text);
            break;
        case TypedValue::Kind::Date:
            cell.kind = SqliteCell::Kind::Text;
            cell.text = IsoDateText(value.number);
            break;
        case TypedValue::Kind::Time:
            cell.kind = SqliteCell::Kind::Text;
            cell.text = IsoTimeText(value.hours, value.minutes, value.seconds);
            break;
    }
    return cell;
}

std::string RecordTableName(const std::string& databaseName) {
    // substr(0, 7) of a shorter name is the whole name, so "sqlite" stays free. "SQLITE_x" is
    // reserved because the test ignores case. A name such as "velmora_fields" becomes "records
    // velmora_fields".
    bool reserved = databaseName.empty() || EqualsNoCase(databaseName.substr(0, 7), "sqlite_");
    for (const char* ours : {"velmora_fields", "velmora_database", "velmora_records"})
        reserved = reserved || EqualsNoCase(databaseName, ours);
    return reserved ? "records " + databaseName : databaseName;
}

std::string ColumnDeclaration(const TypedColumn& column) {
    const std::string name = QuotedName(column.name);
    switch (column.kind) {
        case ColumnKind::Number:
            return name + " INTEGER";
        case ColumnKind::Boolean:
            return name + " INTEGER CHECK (" + name + " IN (0, 1))";
        // A modifier makes date() normalise a day past its month's end, so 1998-02-30 is refused.
        case ColumnKind::Date:
            // IS rather than = lets a NULL cell pass the check. The '1904-01-01' bound is a text
            // comparison, which orders ISO dates by day.
            return name + " TEXT CHECK (" + name + " IS date(" + name + ", '+0 days') AND " + name +
                   " >= '1904-01-01')";
        case ColumnKind::Time:
            return name + " TEXT CHECK (" + name + " IS time(" + name + "))";
        case ColumnKind::Popup: {
            std::string items;
            // The items as a value holds them: cut to the length an item has.
            for (const auto& item : column.items)
                items += (items.empty() ? "" : ", ") +
                         QuotedText(Windows1252ToUtf8(std::string_view(item).substr(0, kListItemLength)));
            // A popup with no items can hold only NULL.
            if (items.empty()) return name + " TEXT CHECK (" + name + " IS NULL)";
            return name + " TEXT CHECK (" + name + " IN (" + items + "))";
        }
        default:
            return name + " TEXT";
    }
}

namespace {

constexpr const char* kBuiltInRowNames[] = {"rowid", "oid", "_rowid_"};

bool Taken(const std::vector<std::string>& columnNames, std::string_view name) {
    for (const auto& column : columnNames)
        if (EqualsNoCase(column, name)) return true;
    return false;
}

}  // namespace

std::string RowNumberName(const std::vector<std::string>& columnNames) {
    // The aliases are tried in order, so fields named "rowid" get "oid".
    for (const char* candidate : kBuiltInRowNames)
        if (!Taken(columnNames, candidate)) return candidate;
    // At most 30 fields: one of the first 31 names is free.
    for (int n = 1;; ++n) {
        // The first candidate has no suffix. Fields taking rowid, oid, _rowid_ and velmora_row get
        // velmora_row2.
        std::string candidate = n == 1 ? "velmora_row" : "velmora_row" + std::to_string(n);
        if (!Taken(columnNames, candidate)) return candidate;
    }
}

bool RowNumberIsColumn(const std::string& rowNumberName) {
    for (const char* builtIn : kBuiltInRowNames)
        if (rowNumberName == builtIn) return false;
    return true;
}

std::string RowNumberName(const std::vector<TypedColumn>& columns) {
    std::vector<std::string> names;
    names.reserve(columns.size());
    for (const auto& c : columns) names.push_back(c.name);
    return RowNumberName(names);
}

}  // namespace vel
