#pragma once
// What the editor asks of whoever shows its dialogs, composed of two roles: the
// program's dialogs (message boxes, file dialogs, the status line) and the editor's
// own prompts. One object may play both roles; the editor sees them apart.
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "ferrovo/editor/text/EditorPrompts.h"
#include "ferrovo/editor/text/FindState.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace vel {

class EditorDialogs {
public:
    EditorDialogs(Dialogs& dialogs, EditorPrompts& prompts) : dialogs_(dialogs), prompts_(prompts) {}
    EditorDialogs(const EditorDialogs&) = delete;
    EditorDialogs& operator=(const EditorDialogs&) = delete;

    EditorPrompts& Prompts() const { return prompts_; }
    // The program's dialogs, for a file dialog.
    Dialogs& Files() const { return dialogs_; }

    // The message routines whose sound flags announce the editor's boxes: the
    // program's own once it shares them, so the front-end and its editor follow one
    // set of flags; until then routines of the editor's own, whose errors and
    // questions are announced and information is not.
    Messages& Boxes();
    void ShareMessages(Messages& messages) { shared_ = &messages; }

private:
    Dialogs& dialogs_;
    EditorPrompts& prompts_;
    Messages* shared_ = nullptr;
    std::unique_ptr<Messages> own_;
};

// The message boxes of the editor, each with its dialog type's caption, announced by
// sound as the dialogs' message routines say.
void ErrorMsg(EditorDialogs& dialogs, const std::string& text);
void InfoMsg(EditorDialogs& dialogs, const std::string& text);
bool AskYesNo(EditorDialogs& dialogs, const std::string& text);
MessageAnswer AskYesNoCancel(EditorDialogs& dialogs, const std::string& text);

// A value prompt of the input form (fmTabSize or fmTitle) preset with value:
// the entered text on OK, nothing otherwise.
std::optional<QString> AskForValue(EditorDialogs& dialogs, FindState& state, FindJob job,
                                   const QString& value);

// The handheld file title asked during the automatic update processing: 1 to 31
// characters; the prompt cannot be cancelled.
std::optional<QString> AskPilotTitle(EditorDialogs& dialogs, FindState& state, const QString& preset);

}  // namespace vel
