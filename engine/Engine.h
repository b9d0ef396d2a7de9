#pragma once
// The engine's state: the header and definition record of the database last read or
// being built, the options the main window sets before every operation, and what the
// operations have to tell (their notices, taken by the caller). Every operation
// receives it. It calls out only for progress and for the password.
#include <string>

#include "engine/DatabaseHeader.h"
#include "engine/MasterRecord.h"
#include "engine/Notices.h"
#include "engine/PasswordPrompt.h"
#include "platform/Progress.h"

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
    // CSV for spreadsheets: a value a spreadsheet would run as a formula is written
    // with a leading ' (see RunsAsFormula), so it stays the text it is. Off, the CSV is
    // as it always was.
    bool spreadsheetSafe = false;
    int dateFormat = 0;                    // 0..6
    int timeFormat = 0;                    // 0..4
    std::string databaseName = "Default";  // for a new database, at most 31 characters
    bool overwrite = false;
};

class Engine {
public:
    Engine(Progress& progress, PasswordPrompt& password) : progress_(progress), password_(password) {
        SetDefaultMasterRecord(master);
    }

    DatabaseHeader header;
    MasterRecord master;
    EngineOptions options;
    // Set by the last import when its encoding was Automatic and the CSV text was
    // read as UTF-8 for what it holds, so that the user can be told.
    bool csvReadAsUtf8 = false;

    // The errors and messages of the operations so far, in order, until the caller
    // takes them.
    Notices notices;

    PasswordPrompt& Password() { return password_; }

    // The status text, handed to the progress role: replaced, or extended at its end.
    void SetStatus(const std::string& text);
    void AppendStatus(const std::string& text);
    const std::string& Status() const { return status_; }
    // Whether a status text set now would be shown.
    bool ProgressDue() { return progress_.ProgressDue(); }

private:
    Progress& progress_;
    PasswordPrompt& password_;
    std::string status_;
};

}  // namespace vel
