/*
 * Prints a database as a tab-separated table. It insists on an existing file, loads it, reads and
 * checks the header and master record, asks for the password, applies the window's preferences to
 * the engine, and then writes the field names and one line per readable record. Each failure ends
 * the run with a box or a status text.
 */
#include "velconv/ConsoleViewer.h"

#include <filesystem>
#include <utility>
#include <ostream>
#include <vector>

#include "engine/DatabaseFile.h"
#include "engine/PasswordCheck.h"
#include "engine/PopupLists.h"
#include "engine/RecordCodec.h"

namespace vel {

namespace {

constexpr const char* kReadAdvice = " of Database(.PDB) file.\nMake sure you are reading a Velmora database file!";

// False when the user gave up looking for an existing file.
bool FindExistingFile(MainWindowLogic& window, Dialogs& dialogs) {
    // A reference into the window's state, so a file chosen here stays as the View page's file
    // name.
    std::string& name = window.State().view.pdbNameField;
    std::error_code ec;
    // The error code keeps a missing or unreadable path from throwing; it simply counts as no
    // file.
    while (!std::filesystem::is_regular_file(name, ec)) {
        if (dialogs.Message("You need to specify a valid Velmora Database (.PDB) file to view!", "ERROR",
                            MessageIcon::Warning, MessageButtons::OkCancel) != MessageAnswer::Ok) {
            window.SetStatus("Cancelled Opening file");
            return false;
        }
        auto chosen = dialogs.ChooseFile(FileDialogKind::OpenPDB, name);
        if (!chosen) return false;
        name = *chosen;
    }
    return true;
}

bool ReadDefinition(Engine& engine, Dialogs& dialogs, const DatabaseFile& file) {
    const char* failed = nullptr;
    engine.header = ParseHeader(file.Contents());
    // A file shorter than the header, or whose creator is not Velmora's, is rejected before the
    // master record is read.
    if (file.Contents().size() < kHeaderSize || engine.header.creator != kVelmoraCreator) {
        failed = "Error reading Header information";
    } else if (!ReadMasterRecord(engine.master, engine.header, file.Contents())) {
        failed = "Error reading Record information";
    }
    if (failed) dialogs.Message(std::string(failed) + kReadAdvice, "ERROR", MessageIcon::Warning, MessageButtons::Ok);
    return !failed;
}

std::vector<int> FieldsInDisplayOrder(const MasterRecord& master) {
    std::vector<int> fields;
    for (int c = 0; c < kFieldCount; ++c) {
        // fieldOrder maps display position c to a field number; fields not in use are skipped, so
        // there may be fewer columns than kFieldCount.
        int f = master.fieldOrder[static_cast<std::size_t>(c)];
        if (master.FieldInUse(f)) fields.push_back(f);
    }
    return fields;
}

// A tab or line break inside a value would break the table's lines and columns.
std::string OnOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

void WriteTable(Engine& engine, const DatabaseFile& file, std::ostream& out) {
    const std::vector<int> fields = FieldsInDisplayOrder(engine.master);
    const char* tab = "";
    // std::exchange returns the old separator and stores a tab, so fields A, B and C print as A,
    // tab B, tab C, with no leading tab.
    for (int f : fields) out << std::exchange(tab, "\t") << OnOneLine(engine.master.FieldName(f));
    out << '\n';
    PopupLists lists;
    lists.LoadFrom(file, engine.header.recordCount);
    for (int k = kFirstDataRecord; k < engine.header.recordCount; ++k) {
        auto record = file.Record(k, engine.header.recordCount);
        if (!record) {
            // An unreadable record is reported and left out, and the table goes on with the next
            // one.
            engine.ShowEngineError("ERROR:Reading Record: %d", k);
            continue;
        }
        tab = "";
        for (int f : fields) {
            std::string text;
            FieldToText(record, f, engine.master, lists, engine.options, text);
            out << std::exchange(tab, "\t") << OnOneLine(text);
        }
        out << '\n';
    }
    out.flush();
}

}  // namespace

void ViewDatabaseAsText(MainWindowLogic& window, Dialogs& dialogs, std::ostream& out) {
    if (!FindExistingFile(window, dialogs)) return;
    Engine& engine = window.GetEngine();
    DatabaseFile file;
    if (!file.Load(window.State().view.pdbNameField)) {
        dialogs.Message(std::string("Error reading Header information") + kReadAdvice, "ERROR", MessageIcon::Warning,
                        MessageButtons::Ok);
        return;
    }
    if (!ReadDefinition(engine, dialogs, file)) return;
    if (!CheckPassword(engine)) {
        window.SetStatus("Password Not Entered!");
        return;
    }
    // Preferences are copied before writing so that FieldToText formats values with the user's
    // settings.
    window.CopyPreferencesToEngine();
    WriteTable(engine, file, out);
    window.SetStatus("File Read OK!");
}

}  // namespace vel
