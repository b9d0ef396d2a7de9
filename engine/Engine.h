#pragma once
// The engine's state: the header and definition record of the database last read or
// being built, the options the main window sets before every operation, and the
// user interface through which the engine reports. Every operation receives it.
#include <cstdarg>
#include <string>

#include "engine/DatabaseHeader.h"
#include "engine/EngineUi.h"
#include "engine/MasterRecord.h"

namespace vel {

// The encoding of CSV files. Windows-1252 keeps files interchangeable with the
// converter's Windows versions; UTF-8 is what today's spreadsheets and editors write.
// Automatic reads a file as UTF-8 when the whole of it is UTF-8 and holds characters
// beyond ASCII (a Windows-1252 text with accents almost never is), else as
// Windows-1252; it writes Windows-1252.
enum class CsvEncoding { Windows1252, Utf8, Automatic };

struct EngineOptions {
    char separator = ',';
    CsvEncoding csvEncoding = CsvEncoding::Windows1252;
    bool quoteFields = false;
    bool fieldNames = true;
    int dateFormat = 0;                    // 0..6
    int timeFormat = 0;                    // 0..4
    std::string databaseName = "Default";  // for a new database, at most 31 characters
    bool overwrite = false;
};

class Engine {
public:
    explicit Engine(EngineUi& ui) : ui_(ui) { SetDefaultMasterRecord(master); }

    DatabaseHeader header;
    MasterRecord master;
    EngineOptions options;
    // Set by the last import when its encoding was Automatic and the CSV text was
    // read as UTF-8 for what it holds, so that the user can be told.
    bool csvReadAsUtf8 = false;

    EngineUi& Ui() { return ui_; }

    // Formats the message, adds a line break and shows it in the engine's error box.
    void ShowEngineError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same, with the system's reason for `error` after the message's own text:
    // "ERROR: Opening a.csv for writing!: No space left on device".
    void ShowSystemError(int error, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The same for a failed write, whose reason is worded as WriteError.h words it
    // ("file size limit reached" rather than "File too large").
    void ShowWriteError(int error, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // The status line: replaced, or extended at its end.
    void SetStatus(const std::string& text);
    void AppendStatus(const std::string& text);
    const std::string& Status() const { return status_; }

private:
    void ShowWithReason(const std::string& reason, const char* format, va_list args);

    EngineUi& ui_;
    std::string status_;
};

}  // namespace vel
