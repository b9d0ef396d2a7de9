#pragma once
// velconv's dialogs on a text console: the password is asked on the terminal without
// echo, there is no database picker (picking counts as Cancel), and a failed
// conversion on a pipe is explained by the last progress text, which tells why it
// stopped. The shared console dialogs do the rest.
#include <iosfwd>

#include "ui/ConsoleDialogs.h"
#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class ConsoleConverterDialogs : public ConverterDialogs {
public:
    // Messages are told as velconv's: "velconv: " starts each of their lines.
    ConsoleConverterDialogs(std::ostream& err, bool askUser, bool showProgress);
    ConsoleConverterDialogs();

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override {
        return console_.Message(text, caption, icon, buttons);
    }
    using ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override {
        return console_.ChooseFile(setup, preset);
    }
    void ShowStatus(const std::string& text) override;
    void ShowProgress(const std::string& text) override { console_.ShowProgress(text); }
    bool ProgressDue() override { return console_.ProgressDue(); }

    std::optional<std::string> AskPassword(const std::string& database) override;
    PickerResult PickDatabase() override { return {}; }

private:
    // The console's own dialogs, with what velconv's additions use of them.
    class Console : public ConsoleDialogs {
    public:
        using ConsoleDialogs::ConsoleDialogs;
        using ConsoleDialogs::Err;
        using ConsoleDialogs::LastProgress;
        using ConsoleDialogs::ReadAnswer;
        using ConsoleDialogs::ShowsProgress;
    };

    Console console_;
};

}  // namespace vel
