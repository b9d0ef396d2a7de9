#pragma once
// The converter as a web page's worker uses it: bytes in, bytes and plain values out,
// no files. One database is open at a time for the table and the CSV export; a build
// from CSV needs nothing open. Texts cross in both directions as UTF-8; inside, they
// are the engine's Windows-1252, as typed text is in the desktop's windows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DatabaseFile.h"
#include "engine/Engine.h"
#include "engine/PopupLists.h"
#include "web/WebEngineUi.h"

namespace vel {

// The choices of the two conversion pages and the preferences they share.
struct WebOptions {
    char separator = ',';
    bool quotes = false;
    bool fieldNames = true;
    int dateFormat = 0;
    int timeFormat = 0;
    bool utf8 = false;
    bool useExisting = false;  // on an existing database's fields
    std::string databaseName;  // UTF-8, as typed
};

// What one call did: whether it succeeded, the engine's messages and status texts.
struct WebOutcome {
    bool ok = false;
    std::vector<WebMessage> messages;  // UTF-8
    std::string status;                // the engine's last status text
    std::string result;                // the window's summary ("Conversion Successful!")
};

struct WebField {
    int number = 0;
    std::string name;  // UTF-8
    std::string type;
};

struct WebDatabase {
    WebOutcome outcome;
    std::string name;  // UTF-8
    int records = 0;
    bool isProtected = false;
    std::vector<WebField> fields;  // in display order, those in use
};

class WebConverter {
public:
    explicit WebConverter(WebEngineUi::Clock clock);

    // Reads a database for the table and the export. A protected one needs Unlock.
    WebDatabase OpenDatabase(std::string bytes, const std::string& fileName);
    // The password prompt's answer; a wrong one gives "Password Incorrect!".
    WebOutcome Unlock(const std::string& password);
    // The texts of data records first .. first + count - 1 (counting from 0), fields
    // in display order; a record that cannot be read has no row (nothing).
    std::vector<std::optional<std::vector<std::string>>> Rows(int first, int count,
                                                              const WebOptions& options);
    // The open database as CSV; the text is then Output().
    WebOutcome ExportCsv(const WebOptions& options, const WebEngineUi::ProgressSink& progress);

    // A new database from CSV bytes, on the field definitions of `existing` when the
    // options say so; the database is then Output().
    WebOutcome ImportCsv(std::string bytes, const std::string& fileName, const std::string& existing,
                         const WebOptions& options, const WebEngineUi::ProgressSink& progress);
    // What the Import page proposes for a CSV file: the separator of its first line
    // (the comma unless it holds none but ";" or tabs) and the database name.
    char GuessedSeparator(const std::string& bytes) const;
    static std::string ProposedName(const std::string& fileName);

    const std::string& Output() const { return output_; }
    void ReleaseOutput() { std::string().swap(output_); }

    // The viewer's status when the password prompt is left without OK.
    static const char* PasswordNotEntered() { return "Password Not Entered!"; }

private:
    void SetOptions(Engine& engine, const WebOptions& options) const;
    WebOutcome Finish(Engine& engine, int result) const;

    WebEngineUi ui_;
    Engine view_;
    DatabaseFile database_;
    std::string databaseFileName_;  // Windows-1252
    PopupLists lists_;
    bool open_ = false;
    bool unlocked_ = false;
    std::optional<std::string> password_;  // Windows-1252, once it was right
    std::string output_;
};

// UTF-8 (from the page) as Windows-1252; a character the code page lacks becomes '?'.
std::string CodePageText(const std::string& utf8);

}  // namespace vel
