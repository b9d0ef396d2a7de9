#include "velconv/cli/BatchDialogs.h"

namespace vel {

MessageAnswer BatchDialogs::Message(const std::string& text, const std::string& caption, MessageIcon icon,
                                    MessageButtons buttons) {
    if (buttons != MessageButtons::Ok) {
        std::lock_guard lock(asking_);
        return inner_.Message(text, caption, icon, buttons);
    }
    told_.push_back(text);
    return MessageAnswer::Ok;
}

std::optional<std::string> BatchDialogs::ChooseFile(const FileDialogSetup& setup, const std::string& preset) {
    std::lock_guard lock(asking_);
    return inner_.ChooseFile(setup, preset);
}

std::optional<std::string> BatchDialogs::AskPassword() {
    std::lock_guard lock(asking_);
    return inner_.AskPassword();
}

PickerResult BatchDialogs::PickDatabase() {
    std::lock_guard lock(asking_);
    return inner_.PickDatabase();
}

}  // namespace vel
