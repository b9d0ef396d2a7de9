#include "ferrovo/editor/text/EditorDialogs.h"

#include "ferrovo/editor/text/TFindfrm.h"

namespace vel {

void ErrorMsg(Dialogs& dialogs, const std::string& text) {
    dialogs.MessageWithSound(text, "Error", MessageIcon::Error, MessageButtons::Ok, true);
}

void InfoMsg(Dialogs& dialogs, const std::string& text) {
    dialogs.MessageWithSound(text, "Information", MessageIcon::Information, MessageButtons::Ok, false);
}

bool AskYesNo(Dialogs& dialogs, const std::string& text) {
    return dialogs.MessageWithSound(text, "Confirm", MessageIcon::Question, MessageButtons::YesNo, true) ==
           MessageAnswer::Yes;
}

MessageAnswer AskYesNoCancel(Dialogs& dialogs, const std::string& text) {
    return dialogs.MessageWithSound(text, "Confirm", MessageIcon::Question, MessageButtons::YesNoCancel, true);
}

std::optional<QString> AskForValue(EditorDialogs& dialogs, FindState& state, FindJob job, const QString& value) {
    state.FindMode = job;
    state.InputValue = value;
    TFindfrm form(state);
    if (!dialogs.ShowFindForm(form)) return std::nullopt;
    return state.InputValue;
}

std::optional<QString> AskPilotTitle(EditorDialogs& dialogs, FindState& state, const QString& preset) {
    return AskForValue(dialogs, state, FindJob::fmTitle, preset);
}

}  // namespace vel
