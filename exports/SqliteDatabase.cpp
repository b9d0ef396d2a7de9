#include "exports/SqliteDatabase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace vel {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

namespace {

// Before SQLite's first use: no counting of every allocation under a lock, which
// costs an export a tenth of its time and serves nothing here.
void Configure() {
    static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)configured;
}

// The file as a URI with `immutable`: the path made absolute (a relative one, or one
// beginning "//", would read as something else) and every byte but letters, digits,
// "/" and "-._~" written as %HH, so that no "?", "#" or "%" of the name is taken as
// part of the URI.
std::string ImmutableUri(const std::string& file) {
    std::error_code ec;
    std::string path = std::filesystem::absolute(file, ec).string();
    if (ec) path = file;
    std::string uri = "file://";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// The first bytes of a file; fewer when it is shorter, none when it cannot be read.
std::string FirstBytes(const std::string& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& file, bool create) {
    Configure();
    int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    ok_ = sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
}

SqliteDatabase::SqliteDatabase(const std::string& file, AsItStands) {
    Configure();
    ok_ = sqlite3_open_v2(ImmutableUri(file).c_str(), &db_,
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
}

std::string PendingChanges(const std::string& file) {
    // A journal is hot while its header is not zeroed: a change was under way when its
    // program ended, and only a writer may roll it back.
    std::string journal = file + "-journal";
    const std::string header = FirstBytes(journal, 8);
    if (!header.empty() && header.find_first_not_of('\0') != std::string::npos) return journal;
    // A log with frames holds changes a checkpoint has not yet copied into the file;
    // it is removed when the last connection closes.
    std::string log = file + "-wal";
    if (!FirstBytes(log, 1).empty()) return log;
    return "";
}

bool SqliteDatabase::Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string QuotedName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string QuotedText(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

}  // namespace vel
