#pragma once
// The dialogs of velconv's windows: the shared message boxes, file dialogs and status
// line, plus the converter's own file dialogs, password prompt and database picker.
#include <optional>
#include <string>

#include "ui/Dialogs.h"

namespace vel {

enum class FileDialogKind { OpenPDB, SaveCSV, OpenCSV, SavePDB };

inline FileDialogSetup SetupOf(FileDialogKind kind) {
    constexpr const char* pdb = "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*";
    constexpr const char* csv = "CSV Files (*.CSV)|*.CSV|All Files (*.*)|*.*";
    switch (kind) {
        case FileDialogKind::OpenPDB: return {false, "PDB", pdb};
        case FileDialogKind::SaveCSV: return {true, "CSV", csv};
        case FileDialogKind::OpenCSV: return {false, "CSV", csv};
        case FileDialogKind::SavePDB: return {true, "PDB", pdb};
    }
    return {false, "", ""};
}

// What the database picker hands back: accepted is its OK result; pickedRow is -1
// when nothing was chosen.
struct PickerResult {
    bool accepted = false;
    int pickedRow = -1;
    std::string pickedFileName;
};

// Virtual inheritance lets one object be both the shared Qt (or console) dialogs and
// these.
class ConverterDialogs : public virtual Dialogs {
public:
    using Dialogs::ChooseFile;
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& preset) {
        return ChooseFile(SetupOf(kind), preset);
    }

    // The typed password, or nothing when the prompt was left without OK.
    virtual std::optional<std::string> AskPassword() = 0;
    // The prompt for the database file named; dialogs that cannot name it ask as above.
    virtual std::optional<std::string> AskPasswordFor(const std::string& /*database*/) { return AskPassword(); }

    virtual PickerResult PickDatabase() = 0;
};

}  // namespace vel
