#pragma once
// The main window's dialogs on a text console. Messages and status texts go to
// standard error. Questions are asked on the terminal when standard input is one;
// otherwise a question counts as Cancel. There are no file dialogs or picker here:
// the message that asked for one has been printed, and the dialog counts as Cancel.
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "velconv/Dialogs.h"

namespace vel {

class ConsoleDialogs : public Dialogs {
public:
    // `askUser`: questions can be answered on standard input. `showProgress`: the
    // error stream is a terminal, where a progress line can be rewritten in place.
    ConsoleDialogs(std::ostream& err, bool askUser, bool showProgress);
    // Decided from the standard streams.
    static ConsoleDialogs ForStandardStreams();

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& preset) override;
    std::optional<std::string> AskPassword() override;
    PickerResult PickDatabase() override;
    void ShowStatus(const std::string& text) override;
    void ShowProgress(const std::string& text) override;

private:
    void EndProgressLine();
    std::optional<std::string> ReadAnswer(const std::string& prompt, bool echo);

    std::ostream& err_;
    bool askUser_;
    bool showProgress_;
    bool progressLineOpen_ = false;
    std::string lastProgress_;
    std::chrono::steady_clock::time_point lastProgressShown_{};
};

}  // namespace vel
