#pragma once
// What a program's windows ask of whoever shows them: message boxes, file dialogs, the
// status line and the progress of long operations. The Qt windows, the console and the
// tests each provide one; a program adds its own dialogs on top (see velconv's
// ConverterDialogs).
#include <optional>
#include <string>

#include "platform/Progress.h"

namespace vel {

enum class MessageIcon { Warning, Question, Error, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A file dialog: open or save, the extension added to a name typed without one, and
// the filter as "Text (*.ext)|*.ext|All Files (*.*)|*.*".
struct FileDialogSetup {
    bool save;
    const char* defaultExtension;
    const char* filter;
};

class Dialogs : public Progress {
public:
    ~Dialogs() override = default;

    virtual MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                                  MessageButtons buttons) = 0;

    // A box whose caller decides whether the platform's sound announces it, where
    // Message leaves that to the form. Forms without sounds show it like Message.
    virtual MessageAnswer MessageWithSound(const std::string& text, const std::string& caption,
                                           MessageIcon icon, MessageButtons buttons, bool /*beep*/) {
        return Message(text, caption, icon, buttons);
    }

    // The chosen file name, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> ChooseFile(const FileDialogSetup& setup,
                                                  const std::string& preset) = 0;

    // The status line, painted at once.
    virtual void ShowStatus(const std::string& text) = 0;

    // Progress texts (once per record of a conversion): a window shows them like any
    // other status. ProgressDue stays true unless a form shows them every so often.
    void ShowProgress(const std::string& text) override { ShowStatus(text); }
};

}  // namespace vel
