#pragma once
// The password prompt of a console run. With a password file, the prompt is answered
// once from the file, for unattended runs: a wrong password is then not asked for
// again but counts as Cancel. Without one, the dialogs underneath ask (on a terminal,
// or not at all). Either way a run whose password was not given is told once, by
// whoever runs it: the "Password Incorrect!" box that a wrong answer from the file
// brings, and the statuses after the prompt gave up, are not shown. Everything else
// goes to the dialogs underneath.
#include <optional>
#include <string>
#include <vector>

#include "velconv/logic/ConverterDialogs.h"

namespace vel {

// The most bytes a password file's first line is read for: a password's 19
// characters, each at most 4 bytes of UTF-8, and a CR, with room to spare.
inline constexpr std::size_t kMostPasswordFileLine = 1024;

// The first line of the file without its line break (only that line is read), or
// nothing when it cannot be read or is longer than kMostPasswordFileLine bytes
// (`error` then tells why; EFBIG for the long line).
std::optional<std::string> ReadPasswordFile(const std::string& fileName, int& error);
// The words for ReadPasswordFile's error.
std::string PasswordFileErrorText(int error);

class PasswordFromFile : public ConverterDialogs {
public:
    // Without a password, the prompt is the inner dialogs'.
    PasswordFromFile(ConverterDialogs& inner, std::optional<std::string> password)
        : inner_(inner), fromFile_(password.has_value()), password_(std::move(password)) {}

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    using ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override {
        Release();
        return inner_.ChooseFile(setup, preset);
    }
    std::optional<std::string> AskPassword(const std::string& database) override;
    PickerResult PickDatabase() override {
        Release();
        return inner_.PickDatabase();
    }
    void ShowStatus(const std::string& text) override;
    void ShowProgress(const std::string& text) override;
    bool ProgressDue() override { return inner_.ProgressDue(); }

    // The database asked for a password and got none: the prompt was left, or the
    // file's password was wrong.
    bool NotGiven() const { return notGiven_; }
    // The password file's password was not the database's.
    bool Refused() const { return notGiven_ && fromFile_; }

private:
    struct Held {
        std::string text, caption;
        MessageIcon icon;
    };
    // Shows what was held back after an answer from the file: it was no refusal.
    void Release();

    ConverterDialogs& inner_;
    bool fromFile_;
    std::optional<std::string> password_;
    bool answered_ = false;  // the file's password was given; a box now may be its refusal
    bool notGiven_ = false;
    std::vector<Held> held_;
};

}  // namespace vel
