#pragma once
// Everything the main window asks of whoever shows it: message boxes, the file
// dialogs, the password prompt, the database picker and the status line. The Qt
// windows, the console and the tests each provide one.
#include <optional>
#include <string>

namespace vel {

enum class MessageIcon { Warning, Question, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

enum class FileDialogKind { OpenPDB, SaveCSV, OpenCSV, SavePDB };

struct FileDialogSetup {
    bool save;
    const char* defaultExtension;
    const char* filter;
};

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

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                                  MessageButtons buttons) = 0;

    // The chosen file name, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& preset) = 0;

    // The typed password, or nothing when the prompt was left without OK.
    virtual std::optional<std::string> AskPassword() = 0;

    virtual PickerResult PickDatabase() = 0;

    // The status line, painted at once.
    virtual void ShowStatus(const std::string& text) = 0;

    // Status texts the engine sets while it works, once per record of a long
    // conversion; a window shows them like any other status.
    virtual void ShowProgress(const std::string& text) { ShowStatus(text); }
};

}  // namespace vel
