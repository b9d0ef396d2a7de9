/*
 * Maps between export formats and their option names and file extensions. FormatNamed tries each
 * format's FormatName, ignoring letter case. FormatOfFileName checks the extension against each
 * format's list and falls back to CSV. NamesAFormat tells that fallback apart from a real .csv
 * extension.
 */
#include "exports/ExportFormat.h"

#include <filesystem>

#include "platform/TextCase.h"

namespace vel {

std::optional<ExportFormat> FormatNamed(std::string_view name) {
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx, ExportFormat::Sqlite,
                                ExportFormat::Json, ExportFormat::JsonLines})
        if (EqualsNoCase(name, FormatName(format))) return format;
    return std::nullopt;
}

ExportFormat FormatOfFileName(const std::string& file) {
    // extension() includes the dot and takes only the last one, so "data.tar.json" gives ".json",
    // while "data" and "-" give an empty extension and so CSV.
    const std::string extension = std::filesystem::path(file).extension().string();
    if (EqualsNoCase(extension, ".xlsx")) return ExportFormat::Xlsx;
    for (const char* sqlite : {".sqlite", ".sqlite3", ".db"})
        if (EqualsNoCase(extension, sqlite)) return ExportFormat::Sqlite;
    if (EqualsNoCase(extension, ".json")) return ExportFormat::Json;
    for (const char* lines : {".jsonl", ".ndjson"})
        if (EqualsNoCase(extension, lines)) return ExportFormat::JsonLines;
    return ExportFormat::Csv;
}

bool NamesAFormat(const std::string& file) {
    // For example, "out.txt" falls back to CSV but names no format, so the result is false,
    // whereas "out.CSV" gives true.
    return FormatOfFileName(file) != ExportFormat::Csv ||
           EqualsNoCase(std::filesystem::path(file).extension().string(), ".csv");
}

const char* ExtensionOf(ExportFormat format) {
    switch (format) {
        case ExportFormat::Xlsx:
            return ".xlsx";
        case ExportFormat::Sqlite:
            return ".sqlite";
        case ExportFormat::Json:
            return ".json";
        case ExportFormat::JsonLines:
            return ".jsonl";
        case ExportFormat::Csv:
            break;
    }
    // CSV ends the switch with break, so its extension is the one returned after it.
    return ".CSV";
}

const char* FormatName(ExportFormat format) {
    switch (format) {
        case ExportFormat::Xlsx:
            return "xlsx";
        case ExportFormat::Sqlite:
            return "sqlite";
        case ExportFormat::Json:
            return "json";
        case ExportFormat::JsonLines:
            return "jsonl";
        case ExportFormat::Csv:
            break;
    }
    return "csv";
}

}  // namespace vel
