#include "velconv/logic/DialogsEngineUi.h"

namespace vel {

void DialogsEngineUi::ShowEngineError(const std::string& message) {
    dialogs_.Message(message, "ERROR!", MessageIcon::Warning, MessageButtons::Ok);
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
