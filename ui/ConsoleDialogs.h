#pragma once
// Dialogs on a text console. Messages and status texts go to standard error.
// Questions are asked on the terminal when standard input is one; otherwise a
// question counts as Cancel. Control bytes in the texts (a file name's ESC sequences)
// are printed escaped (platform/ControlEscape.h). There are no file dialogs here: the message that asked
// for one has been printed, and the dialog counts as Cancel.
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "ui/Dialogs.h"

namespace vel {

class ConsoleDialogs : public Dialogs {
public:
    // `askUser`: questions can be answered on standard input. `showProgress`: the
    // error stream is a terminal, where a progress line can be rewritten in place.
    ConsoleDialogs(std::ostream& err, bool askUser, bool showProgress);
    // On the standard streams: questions when standard input is a terminal, progress
    // when standard error is one.
    ConsoleDialogs();

    // Message lines start with the program's name ("velconv: ERROR!: ..."), as
    // console programs' messages do; none by default.
    void SetProgramName(const std::string& name) { prefix_ = name.empty() ? "" : name + ": "; }

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override;
    void ShowStatus(const std::string& text) override;
    void ShowProgress(const std::string& text) override;
    // On a terminal, when the progress line is due again; elsewhere never, as only the
    // last text is kept (a failed run may show it).
    bool ProgressDue() override;

protected:
    // A line typed on the terminal after the prompt, without echo when `echo` is
    // false; nothing when no question can be asked.
    std::optional<std::string> ReadAnswer(const std::string& prompt, bool echo);
    // Whether progress texts are shown, and the last one since the last status: a
    // run on a pipe may want to show it after all when the operation failed.
    bool ShowsProgress() const { return showProgress_; }
    const std::string& LastProgress() const { return lastProgress_; }
    std::ostream& Err() { return err_; }

private:
    void EndProgressLine();
    // The text with the program's name before each of its lines.
    std::string Prefixed(const std::string& text) const;

    std::ostream& err_;
    bool askUser_;
    bool showProgress_;
    bool progressLineOpen_ = false;
    std::string lastProgress_;
    std::string prefix_;
    std::chrono::steady_clock::time_point lastProgressShown_{};
};

}  // namespace vel
