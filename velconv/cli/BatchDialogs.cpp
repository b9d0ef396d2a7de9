/*
 * Keeps OK-only messages for the summary and hands every question to the serving thread through
 * BatchQuestions, waiting there for the answer.
 */
#include "velconv/cli/BatchDialogs.h"

namespace vel {

MessageAnswer BatchDialogs::Message(const std::string& text, const std::string& caption, MessageIcon icon,
                                    MessageButtons buttons) {
    // A box with only OK asks nothing, so it is stored rather than shown.
    if (buttons == MessageButtons::Ok) {
        told_.push_back(text);
        return MessageAnswer::Ok;
    }
    MessageAnswer answer = MessageAnswer::Cancel;
    // The references the lambda captures stay valid, because Ask returns only after the question
    // has run.
    questions_.Ask([&] { answer = inner_.Message(text, caption, icon, buttons); });
    return answer;
}

std::optional<std::string> BatchDialogs::ChooseFile(const FileDialogSetup& setup, const std::string& preset) {
    std::optional<std::string> chosen;
    questions_.Ask([&] { chosen = inner_.ChooseFile(setup, preset); });
    return chosen;
}

std::optional<std::string> BatchDialogs::AskPassword(const std::string& database) {
    std::optional<std::string> typed;
    questions_.Ask([&] { typed = inner_.AskPassword(database); });
    return typed;
}

PickerResult BatchDialogs::PickDatabase() {
    PickerResult picked;
    questions_.Ask([&] { picked = inner_.PickDatabase(); });
    return picked;
}

}  // namespace vel
