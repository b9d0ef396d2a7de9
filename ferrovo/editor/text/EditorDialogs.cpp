/*
 * The editor's message boxes and value prompts over EditorDialogs: messages go to the shared or
 * the editor's own Messages, and a prompt fills FindState and shows a TFindfrm through
 * EditorPrompts.
 */
#include "ferrovo/editor/text/EditorDialogs.h"

#include "ferrovo/editor/text/TFindfrm.h"

namespace vel {

// Once ShareMessages is called the shared routines win, even over own ones made earlier; own_ is
// made on first need and then kept.
Messages& EditorDialogs::Boxes() {
    if (shared_) return *shared_;
    if (!own_) {
        own_ = std::make_unique<Messages>(dialogs_);
        own_->BeepOnQuestion = true;
    }
    return *own_;
}

void ErrorMsg(EditorDialogs& dialogs, const std::string& text) { dialogs.Boxes().ErrorMsg(text); }

void InfoMsg(EditorDialogs& dialogs, const std::string& text) { dialogs.Boxes().InfoMsg(text); }

bool AskYesNo(EditorDialogs& dialogs, const std::string& text) { return dialogs.Boxes().AskYesNo(text); }

MessageAnswer AskYesNoCancel(EditorDialogs& dialogs, const std::string& text) {
    return dialogs.Boxes().AskYesNoCancel(text);
}

// The job and preset go into state before the form shows, and InputValue is read back only after
// OK; any other close returns nothing.
std::optional<QString> AskForValue(EditorDialogs& dialogs, FindState& state, FindJob job,
                                   const QString& value) {
    state.FindMode = job;
    state.InputValue = value;
    TFindfrm form(state);
    if (!dialogs.Prompts().ShowFindForm(form)) return std::nullopt;
    return state.InputValue;
}

std::optional<QString> AskPilotTitle(EditorDialogs& dialogs, FindState& state, const QString& preset) {
    return AskForValue(dialogs, state, FindJob::fmTitle, preset);
}

}  // namespace vel
