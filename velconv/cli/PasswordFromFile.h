#pragma once
// Dialogs whose password prompt is answered once from a file, for unattended runs:
// a wrong password is then not asked for again but counts as Cancel. Everything else
// goes to the dialogs underneath.
#include <optional>
#include <string>

#include "velconv/logic/ConverterDialogs.h"

namespace vel {

// The first line of the file without its line break, or nothing when it cannot be read.
std::optional<std::string> ReadPasswordFile(const std::string& fileName);

class PasswordFromFile : public ConverterDialogs {
public:
    PasswordFromFile(ConverterDialogs& inner, std::string password) : inner_(inner), password_(std::move(password)) {}

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override {
        return inner_.Message(text, caption, icon, buttons);
    }
    using ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override {
        return inner_.ChooseFile(setup, preset);
    }
    std::optional<std::string> AskPassword() override;
    PickerResult PickDatabase() override { return inner_.PickDatabase(); }
    void ShowStatus(const std::string& text) override { inner_.ShowStatus(text); }
    void ShowProgress(const std::string& text) override { inner_.ShowProgress(text); }
    bool ProgressDue() override { return inner_.ProgressDue(); }

private:
    ConverterDialogs& inner_;
    std::optional<std::string> password_;
};

}  // namespace vel
