#pragma once
// The SQLite file a database is exported to, and read back from:
//
//   "<database name>"  one row a data record (rowid = the record's number from 1;
//                      velmora_row when fields are named rowid, oid and _rowid_),
//                      one column a field in use, in display order, named after it:
//                        text, short text, note      TEXT
//                        integer, unique number      INTEGER
//                        check box (yes/no)          INTEGER CHECK (c IN (0, 1))
//                        popup                       TEXT CHECK (c IN ('item', ...)), the
//                                                    items cut to 79 characters as values are
//                        date                        TEXT CHECK (a real day): 1997-12-25
//                        time                        TEXT CHECK (c IS time(c)): 09:30:00
//                        blank, zero-length          TEXT, always NULL
//                      an empty value (and "no date") is NULL, and so is a date or
//                      time that has no ISO form (29 February 2100): its record's
//                      bytes are kept in velmora_records.
//   velmora_fields     one row a field slot (0..29): name, column, display position,
//                      type code and name, value kind, maximum length, column width,
//                      visible flag, display kind of a computed field, the popup
//                      items as a JSON array, the list record's bytes.
//   velmora_database   key and value: the header values, the unique counter, the
//                      password, the record prefix flag, the table's name and the
//                      definition record's 2038 bytes (what no other value holds).
//   velmora_records    the bytes of each record whose values do not tell them all
//                      (a stored time's seconds past 59, a text's bytes after its NUL...),
//                      by record number; used again on import while the row still
//                      holds the values those bytes give.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exports/TypedRecord.h"

namespace vel {

inline constexpr int kSqliteLayoutVersion = 1;

// A value as SQLite holds it.
struct SqliteCell {
    enum class Kind { Null, Integer, Text } kind = Kind::Null;
    std::int64_t number = 0;
    std::string text;  // UTF-8
    friend bool operator==(const SqliteCell&, const SqliteCell&) = default;
};

// The cell a typed value of the column is written as: NULL for what the column's check
// would refuse (a date or time column's text, IsNoTypedValue).
SqliteCell CellOf(const TypedValue& value, const TypedColumn& column);

// The table of a database's records: its name, unless SQLite keeps that name for
// itself ("sqlite_..."), it is empty, or it is one of the velmora_ tables.
std::string RecordTableName(const std::string& databaseName);

// The column's declaration: "\"Joined\" TEXT CHECK (...)".
std::string ColumnDeclaration(const TypedColumn& column);

// The name that addresses the row number, bare in SQL: rowid, oid or _rowid_, the
// first that names no column. Fields that take all three get a column of its own for
// it, velmora_row (velmora_row2, velmora_row3... while that names a field too),
// declared INTEGER PRIMARY KEY and so the row number itself.
std::string RowNumberName(const std::vector<TypedColumn>& columns);
std::string RowNumberName(const std::vector<std::string>& columnNames);
// Whether the row number is such a column of its own, which the table declares.
bool RowNumberIsColumn(const std::string& rowNumberName);

}  // namespace vel
