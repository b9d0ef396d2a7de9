#pragma once
// The main window's dialogs as windows: message boxes, the platform's file dialogs,
// the password prompt, the database picker and the main window's status line.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "velconv/Dialogs.h"

class QWidget;

namespace vel {

class TPasswordForm;
class TPDBSelectForm;

// "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*" as a Qt filter list. Patterns match
// in any letter case, as they did on Windows, and "*.*" matches every name.
QString QtFileFilter(const char* filter);

class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    // Boxes and dialogs belong to the owner while it is shown, and to a modal window
    // that is open above it.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // Without a picker, picking counts as Cancel.
    void SetPicker(TPDBSelectForm* picker) { picker_ = picker; }
    // Made on first use.
    TPasswordForm& PasswordForm();

    // Where status texts are shown.
    std::function<void(const QString&)> statusLine;

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& preset) override;
    std::optional<std::string> AskPassword() override;
    PickerResult PickDatabase() override;
    void ShowStatus(const std::string& text) override;
    void ShowProgress(const std::string& text) override;

private:
    QWidget* Parent() const;
    void Paint(const std::string& text);

    QWidget* owner_ = nullptr;
    TPDBSelectForm* picker_ = nullptr;
    std::unique_ptr<TPasswordForm> passwordForm_;
    QElapsedTimer sincePainted_;
};

}  // namespace vel
