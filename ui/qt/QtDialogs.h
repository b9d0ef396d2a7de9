#pragma once
// Dialogs as windows: message boxes with the platform's beep, the platform's file
// dialogs and the owner window's status line.
#include <QElapsedTimer>
#include <QString>
#include <functional>

#include "ui/Dialogs.h"

class QWidget;

namespace vel {

// "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*" as a Qt filter list. Patterns match
// in any letter case, as they did on Windows, and "*.*" matches every name.
QString QtFileFilter(const char* filter);

// The arrow while a box waits for the user, even in the middle of an operation that
// shows the busy cursor.
class NormalCursor {
public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool overridden_;
};

class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    // Boxes and dialogs belong to the owner while it is shown, and to a modal window
    // that is open above it.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // Where status texts are shown.
    std::function<void(const QString&)> statusLine;

    // The sound that announces a box: the platform's beep (tests listen here).
    std::function<void()> beep;

    // Announced by the beep unless it asks a question.
    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    MessageAnswer MessageWithSound(const std::string& text, const std::string& caption, MessageIcon icon,
                                   MessageButtons buttons, bool sound) override;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override;
    void ShowStatus(const std::string& text) override;
    void ShowProgress(const std::string& text) override;
    bool ProgressDue() override;

protected:
    // The window a box belongs to: a modal window open above the owner, else the
    // owner while it is shown.
    QWidget* Parent() const;

private:
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons, bool sound);
    void Paint(const std::string& text);

    QWidget* owner_ = nullptr;
    QElapsedTimer sincePainted_;
};

}  // namespace vel
