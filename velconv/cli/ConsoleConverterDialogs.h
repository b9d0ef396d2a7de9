#pragma once
// velconv's dialogs on a text console: the password is asked on the terminal without
// echo, there is no database picker (picking counts as Cancel), and a failed
// conversion on a pipe is explained by the last progress text, which tells why it
// stopped.
#include "ui/ConsoleDialogs.h"
#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class ConsoleConverterDialogs : public ConsoleDialogs, public ConverterDialogs {
public:
    // Messages are told as velconv's: "velconv: " starts each of their lines.
    ConsoleConverterDialogs(std::ostream& err, bool askUser, bool showProgress);
    ConsoleConverterDialogs();
    using ConverterDialogs::ChooseFile;

    std::optional<std::string> AskPassword() override;
    PickerResult PickDatabase() override { return {}; }
    void ShowStatus(const std::string& text) override;
};

}  // namespace vel
