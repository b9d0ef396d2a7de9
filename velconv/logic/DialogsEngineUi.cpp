/*
 * Turns the engine's user-interface calls into the main window's dialogs. Each error is reduced to
 * its text without digits and compared with the last one shown: a match is only counted, while a
 * new kind first reports the count, then shows its own box. EndRun reports the count and forgets
 * the last kind, so the next operation's first error is shown. Status texts go to the progress
 * sink.
 */
#include "velconv/logic/DialogsEngineUi.h"

namespace vel {

namespace {

// For example, "Record 12 damaged" and "Record 40 damaged" both become "Record  damaged", so the
// second counts as a repeat.
std::string WithoutDigits(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c < '0' || c > '9') kept += c;
    }
    return kept;
}

}  // namespace

void DialogsEngineUi::ShowEngineError(const std::string& message) {
    std::string kind = WithoutDigits(message);
    // An empty kind is never matched, so a message made only of digits is shown every time.
    if (!lastError_.empty() && kind == lastError_) {
        ++repeats_;
        return;
    }
    TellRepeats();
    lastError_ = std::move(kind);
    dialogs_.Message(message, "ERROR!", MessageIcon::Warning, MessageButtons::Ok);
}

void DialogsEngineUi::TellRepeats() {
    if (repeats_ > 0) {
        dialogs_.Message("The same error occurred " + std::to_string(repeats_) +
                             (repeats_ == 1 ? " more time." : " more times."),
                         "ERROR!", MessageIcon::Warning, MessageButtons::Ok);
    }
    // Reset so that a later run of repeats counts from zero.
    repeats_ = 0;
}

void DialogsEngineUi::EndRun() {
    TellRepeats();
    lastError_.clear();
}

void DialogsEngineUi::SetStatus(const std::string& text) { progress_(text); }

std::optional<std::string> DialogsEngineUi::AskPassword() { return dialogs_.AskPassword(""); }

std::optional<std::string> DialogsEngineUi::AskPasswordFor(const std::string& database) {
    return dialogs_.AskPassword(database);
}

void DialogsEngineUi::ShowMessage(const std::string& text, const std::string& caption) {
    dialogs_.Message(text, caption, MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace vel
