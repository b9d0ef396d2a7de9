#pragma once
// velconv's dialogs as windows: the shared message boxes, file dialogs and status
// line (held, not inherited), plus the password prompt and the database picker.
#include <memory>

#include "ui/qt/QtDialogs.h"
#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class TPasswordFormWindow;
class TPDBSelectFormWindow;

class QtConverterDialogs : public ConverterDialogs {
public:
    QtConverterDialogs();
    ~QtConverterDialogs() override;

    // The shared dialogs: their owner window and status line.
    QtDialogs& Shared() { return shared_; }

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override {
        return shared_.Message(text, caption, icon, buttons);
    }
    MessageAnswer MessageWithSound(const std::string& text, const std::string& caption, MessageIcon icon,
                                   MessageButtons buttons, bool beep) override {
        return shared_.MessageWithSound(text, caption, icon, buttons, beep);
    }
    using ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override {
        return shared_.ChooseFile(setup, preset);
    }
    void ShowStatus(const std::string& text) override { shared_.ShowStatus(text); }
    void ShowProgress(const std::string& text) override { shared_.ShowProgress(text); }
    bool ProgressDue() override { return shared_.ProgressDue(); }

    // Without a picker, picking counts as Cancel.
    void SetPicker(TPDBSelectFormWindow* picker) { picker_ = picker; }
    // Made on first use.
    TPasswordFormWindow& PasswordForm();

    std::optional<std::string> AskPassword(const std::string& database) override;
    PickerResult PickDatabase() override;

private:
    QtDialogs shared_;
    TPDBSelectFormWindow* picker_ = nullptr;
    std::unique_ptr<TPasswordFormWindow> passwordForm_;
};

}  // namespace vel
