/*
 * Messages, status texts and questions go to the error stream, and answers are read as lines from
 * standard input. A progress text is rewritten in place on one open line. Every other output first
 * ends that line with a newline so it is not overwritten. ShowProgress draws at most every 200 ms,
 * and ProgressDue answers by the same rule. The last progress text is kept until the next status,
 * even when it was not drawn. File dialogs always answer nothing.
 */
#include "ui/ConsoleDialogs.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/ControlEscape.h"

namespace vel {

namespace {

// Least time between two drawings of an open progress line; once the line has been ended, the next
// text is drawn at once.
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// Turns echo off on standard input for as long as it lives.
class HiddenInput {
public:
    HiddenInput() {
        // When standard input is no terminal, tcgetattr fails and neither constructor nor
        // destructor changes anything.
        active_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (!active_) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops input typed ahead before the prompt.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~HiddenInput() {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

bool StartsWithLetter(const std::string& answer, char letter) {
    // Only lowercase letters are passed, so 'y' also accepts 'Y'; "yes" and "Yes" match, an empty
    // line never does.
    return !answer.empty() && (answer[0] == letter || answer[0] == letter - 'a' + 'A');
}

}  // namespace

ConsoleDialogs::ConsoleDialogs(std::ostream& err, bool askUser, bool showProgress)
    : err_(err), askUser_(askUser), showProgress_(showProgress) {}

ConsoleDialogs::ConsoleDialogs()
    : ConsoleDialogs(std::cerr, isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1) {}

std::optional<std::string> ConsoleDialogs::ReadAnswer(const std::string& prompt, bool echo) {
    if (!askUser_) return std::nullopt;
    EndProgressLine();
    err_ << prompt << std::flush;
    std::string answer;
    bool read = false;
    if (echo) {
        read = static_cast<bool>(std::getline(std::cin, answer));
    } else {
        HiddenInput hidden;
        read = static_cast<bool>(std::getline(std::cin, answer));
        // The Enter that ended the line was not echoed, so the line is ended here.
        err_ << '\n';
    }
    if (!read) return std::nullopt;
    // A line typed with CR LF gives the same answer as one with LF.
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    return answer;
}

// A box whose OK only leads to a file dialog has nothing to offer here, so only the
// overwrite question is put to the user.
MessageAnswer ConsoleDialogs::Message(const std::string& text, const std::string& caption, MessageIcon,
                                      MessageButtons buttons) {
    EndProgressLine();
    std::string shown = EscapeControls(text, LineBreaks::Keep);
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    shown = Prefixed(EscapeControls(caption) + ": " + shown);
    if (!yesNo) {
        err_ << shown << '\n';
        // OkCancel prints the text and counts as Cancel without asking.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    bool cancel = buttons == MessageButtons::YesNoCancel;
    // The capital letter is the answer to an empty line: No for YesNo, Cancel for YesNoCancel.
    auto answer = ReadAnswer(shown + (cancel ? " [y/n/C] " : " [y/N] "), true);
    if (!answer) {
        // No question could be asked, or input ended: the text is still printed, and the box
        // counts as Cancel.
        err_ << shown << '\n';
        return MessageAnswer::Cancel;
    }
    if (StartsWithLetter(*answer, 'y')) return MessageAnswer::Yes;
    // "maybe" is No in a YesNo box but Cancel in a YesNoCancel box, where only 'n' gives No.
    if (!cancel || StartsWithLetter(*answer, 'n')) return MessageAnswer::No;
    return MessageAnswer::Cancel;
}

std::optional<std::string> ConsoleDialogs::ChooseFile(const FileDialogSetup&, const std::string&) {
    return std::nullopt;
}

void ConsoleDialogs::ShowStatus(const std::string& text) {
    // Cleared so a later failure does not show progress from before this status.
    lastProgress_.clear();
    EndProgressLine();
    err_ << EscapeControls(text, LineBreaks::Keep) << '\n';
}

void ConsoleDialogs::ShowProgress(const std::string& text) {
    lastProgress_ = text;
    if (!showProgress_) return;
    auto now = std::chrono::steady_clock::now();
    // Texts at 0, 100 and 250 ms: only those at 0 and 250 are drawn.
    if (progressLineOpen_ && now - lastProgressShown_ < kProgressInterval) return;
    lastProgressShown_ = now;
    // '\r' goes back to the line's start and ESC [K clears the rest, so a shorter text leaves no
    // tail of a longer one.
    err_ << '\r' << EscapeControls(text) << "\x1b[K" << std::flush;
    progressLineOpen_ = true;
}

bool ConsoleDialogs::ProgressDue() {
    if (!showProgress_) return false;
    return !progressLineOpen_ || std::chrono::steady_clock::now() - lastProgressShown_ >= kProgressInterval;
}

std::string ConsoleDialogs::Prefixed(const std::string& text) const {
    // With prefix "velconv: ", "a\nb" becomes "velconv: a\nvelconv: b".
    if (prefix_.empty()) return text;
    std::string out = prefix_;
    for (char c : text) {
        out += c;
        if (c == '\n') out += prefix_;
    }
    return out;
}

void ConsoleDialogs::EndProgressLine() {
    if (!progressLineOpen_) return;
    err_ << '\n';
    progressLineOpen_ = false;
}

}  // namespace vel
