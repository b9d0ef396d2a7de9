#pragma once
// The dialogs of velconv's windows: the shared message boxes, file dialogs and status
// line, plus the converter's own file dialogs, password prompt and database picker.
#include <optional>
#include <string>

#include "engine/PasswordPrompt.h"
#include "platform/TextKinds.h"
#include "ui/Dialogs.h"

namespace vel {

enum class FileDialogKind { OpenPDB, SaveCSV, OpenCSV, SavePDB };

inline FileDialogSetup SetupOf(FileDialogKind kind) {
    constexpr const char* pdb = "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*";
    constexpr const char* csv = "CSV Files (*.CSV)|*.CSV|All Files (*.*)|*.*";
    switch (kind) {
        case FileDialogKind::OpenPDB:
            return {false, "PDB", pdb};
        case FileDialogKind::SaveCSV:
            return {true, "CSV", csv};
        case FileDialogKind::OpenCSV:
            return {false, "CSV", csv};
        case FileDialogKind::SavePDB:
            return {true, "PDB", pdb};
    }
    return {false, "", ""};
}

// What the database picker hands back: accepted is its OK result; pickedRow is -1
// when nothing was chosen.
struct PickerResult {
    bool accepted = false;
    int pickedRow = -1;
    FileName pickedFile;
};

// The window that picks a database from a HotSync user's backups.
class DatabasePicker {
public:
    virtual ~DatabasePicker() = default;
    virtual PickerResult PickDatabase() = 0;
};

// What velconv's windows ask of whoever shows them: the shared dialogs (with the
// progress role) and the converter's own roles, the engine's password prompt among them. Each form (windows,
// console, batch, tests) implements them all in one class, holding the shared dialogs of its kind rather than
// inheriting them.
class ConverterDialogs : public Dialogs, public PasswordPrompt, public DatabasePicker {
public:
    using Dialogs::ChooseFile;
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& preset) {
        return ChooseFile(SetupOf(kind), preset);
    }
};

}  // namespace vel
