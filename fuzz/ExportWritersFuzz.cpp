// A database from outside, exported to every typed format, each output read back by its
// reader: the XLSX's zip entries inflated and checked against their CRCs, every part a
// well-formed XML document (expat); the SQLite file sound to its own checks
// (integrity_check) and built back into a database; the JSON parsed whole, the JSON
// Lines line by line. Any output a reader refuses ends the run.
#include <expat.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "exports/SqliteImport.h"
#include "exports/TypedExport.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Prints which check failed and aborts, so the fuzzer keeps the input as a crash.
[[noreturn]] void Refused(const char* what) {
    std::fprintf(stderr, "output refused by its reader: %s\n", what);
    std::abort();
}

// Reads the whole file in 64 KiB blocks; a file that cannot be opened counts as refused.
std::string Contents(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) Refused("the output cannot be opened");
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

// Builds n bytes at `at` as a little-endian number, from the last byte down: 50 4B 03 04 gives
// 0x04034b50. A read past the end refuses instead.
std::uint32_t Le(const std::string& b, std::size_t at, int n) {
    if (at + static_cast<std::size_t>(n) > b.size()) Refused("a zip header past the file's end");
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// One final parse of the whole part; the part's name goes to stderr before refusing.
void CheckXml(const std::string& name, const std::string& xml) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!ok) {
        std::fprintf(stderr, "%s\n", name.c_str());
        Refused("an XLSX part is not well-formed XML");
    }
}

// Every entry by its local header: deflated or stored, its CRC and size as told.
void CheckXlsx(const std::string& zip) {
    // Walks the local headers from offset 0 until four bytes are not a local header's signature;
    // Le refuses if fewer than four remain.
    std::size_t at = 0, entries = 0;
    while (Le(zip, at, 4) == 0x04034b50) {
        // Fixed offsets in the local header: method at 8, CRC at 14, packed size at 18, size at
        // 22, name length at 26, extra length at 28, the name from 30.
        const std::uint32_t method = Le(zip, at + 8, 2), crc = Le(zip, at + 14, 4),
                            packed = Le(zip, at + 18, 4), size = Le(zip, at + 22, 4),
                            nameLength = Le(zip, at + 26, 2), extra = Le(zip, at + 28, 2);
        const std::string name = zip.substr(at + 30, nameLength);
        // A 15-byte name such as "xl/workbook.xml" with no extra puts the data at at + 45.
        const std::size_t data = at + 30 + nameLength + extra;
        if (data + packed > zip.size()) Refused("a zip entry past the file's end");
        // Sized to the told size, which inflate must fill exactly.
        std::string bytes(size, '\0');
        if (method == 8) {
            z_stream z{};
            // Window bits of -15 read raw deflate with no zlib header, as zip entries hold it.
            if (inflateInit2(&z, -15) != Z_OK) std::abort();
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(bytes.data());
            z.avail_out = size;
            const int rc = inflate(&z, Z_FINISH);
            // Whole only if the stream ended, gave exactly the told size and used up every packed
            // byte.
            const bool whole = rc == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
            inflateEnd(&z);
            if (!whole) Refused("a zip entry does not inflate to its size");
        } else if (method == 0 && packed == size) {
            bytes = zip.substr(data, size);
        } else {
            Refused("a zip entry of an unknown method");
        }
        // The CRC is taken over the inflated bytes.
        if (crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())) != crc)
            Refused("a zip entry's CRC");
        // Only .xml and .rels parts go to expat.
        if (name.size() > 4 && (name.ends_with(".xml") || name.ends_with(".rels"))) CheckXml(name, bytes);
        // The next header starts right after this entry's packed data.
        at = data + packed;
        ++entries;
    }
    // After the last entry the central directory's signature must follow, and fewer than five
    // entries are refused too.
    if (Le(zip, at, 4) != 0x02014b50 || entries < 5) Refused("the zip's central directory");
}

// Joins every row of integrity_check; only a lone "ok" passes, so a statement that fails to
// prepare leaves the result empty and is refused.
void CheckSqlite(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Refused("sqlite open");
    sqlite3_stmt* s = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            result += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (result != "ok") {
        std::fprintf(stderr, "%s\n", result.c_str());
        Refused("PRAGMA integrity_check");
    }
}

// Plain JSON must be one document; for JSON Lines each line from getline is checked alone, so an
// empty line inside is refused.
void CheckJson(const std::string& text, bool lines) {
    if (!lines) {
        if (!nlohmann::json::accept(text)) Refused("the JSON file");
        return;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!nlohmann::json::accept(line)) Refused("a JSON line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::InputFile("input.pdb", data, size);
    const std::filesystem::path folder = fuzz::WorkFolder();
    for (vel::ExportFormat format : {vel::ExportFormat::Xlsx, vel::ExportFormat::Sqlite,
                                     vel::ExportFormat::Json, vel::ExportFormat::JsonLines}) {
        // Removed first, so that a file left by an earlier input is never checked as this one's.
        const std::string output = (folder / ("out" + std::string(vel::ExtensionOf(format)))).string();
        std::filesystem::remove(output);
        // A fresh engine per format; the password is unset, so a protected database's prompt is
        // cancelled.
        fuzz::QuietEngineUi ui;
        vel::Engine engine(ui, ui);
        vel::ExportTyped(engine, input, output, {format, false});
        // A run that failed (no database, a record unreadable) may leave no file; what
        // it leaves must read as well as a whole one.
        if (!std::filesystem::exists(output)) continue;
        const std::string bytes = Contents(output);
        switch (format) {
            case vel::ExportFormat::Xlsx:
                CheckXlsx(bytes);
                break;
            case vel::ExportFormat::Sqlite: {
                CheckSqlite(output);
                const std::string built = (folder / "built.pdb").string();
                // The SQLite output must build a database again, with a result of 1; the built
                // file is then removed.
                if (vel::ImportFromSqlite(engine, output, built, true) != 1) Refused("the build from SQLite");
                std::filesystem::remove(built);
                break;
            }
            // JSON and JSON Lines: only the latter is read line by line.
            default:
                CheckJson(bytes, format == vel::ExportFormat::JsonLines);
        }
    }
    return 0;
}
