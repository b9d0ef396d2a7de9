#pragma once
// A thin owner of a SQLite connection and its statements, for the SQLite export and
// import; errors come back as texts rather than codes.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vel {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept : statement_(other.statement_) {
        other.statement_ = nullptr;
    }
    SqliteStatement& operator=(SqliteStatement&& other) noexcept {
        std::swap(statement_, other.statement_);
        return *this;
    }

    bool Ok() const { return statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }

    void BindNull(int i) { sqlite3_bind_null(statement_, i); }
    void BindInt(int i, std::int64_t v) { sqlite3_bind_int64(statement_, i, v); }
    void BindText(int i, std::string_view text) {
        sqlite3_bind_text(statement_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // A text that stays where it is until the statement has been stepped: not copied.
    void BindKeptText(int i, std::string_view text) {
        sqlite3_bind_text(statement_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindBlob(int i, const void* data, std::size_t size) {
        sqlite3_bind_blob(statement_, i, size ? data : "", static_cast<int>(size), SQLITE_TRANSIENT);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(statement_); }
    // Every parameter is bound again before the next step, so the bindings stay.
    void Reset() { sqlite3_reset(statement_); }
    // For statements whose parameters are bound only now and then.
    void ResetAndClear() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    int Type(int i) const { return sqlite3_column_type(statement_, i); }
    std::int64_t Int(int i) const { return sqlite3_column_int64(statement_, i); }
    std::string_view Text(int i) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, i)))
                    : std::string_view();
    }
    std::string_view Blob(int i) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, i));
        return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, i)))
                    : std::string_view();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
public:
    // Opens (and with `create`, makes) the file; Ok() tells whether it worked.
    SqliteDatabase(const std::string& file, bool create);
    // Opens someone's file to read it as it stands: read-only and immutable, so that
    // SQLite writes nothing beside it (no journal, -wal or -shm file, even in a folder
    // the user may write to) and takes no locks. A journal or write-ahead log left
    // beside the file is not read; the caller looks for one first (PendingChanges).
    struct AsItStands {};
    SqliteDatabase(const std::string& file, AsItStands);
    ~SqliteDatabase() { sqlite3_close_v2(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool Ok() const { return db_ != nullptr && ok_; }
    sqlite3* Get() const { return db_; }
    // The connection's last error, in SQLite's words.
    std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

    // Runs statements without results; false (and Error()) on failure.
    bool Exec(const std::string& sql);
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// What a file opened as it stands would not show: the name of a journal a program left
// unfinished beside it (a hot journal) or of a write-ahead log that holds changes not
// yet in the file; "" when there is none.
std::string PendingChanges(const std::string& file);

// "name" with its double quotes doubled: an identifier any text can be.
std::string QuotedName(std::string_view name);
// 'text' with its single quotes doubled.
std::string QuotedText(std::string_view text);

}  // namespace vel
