#pragma once
// The dialogs of the editor: the shared message boxes plus the "Replace?" question and
// the input form. Virtual inheritance lets one object be the shared Qt dialogs and
// these.
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "ferrovo/editor/text/FindState.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace vel {

class TFindfrm;

enum class ReplaceAnswer { Yes, No, Cancel, All };

class EditorDialogs : public virtual Dialogs {
public:
    // "Replace?" with Yes, No, Cancel and All; a box closed otherwise is Cancel.
    virtual ReplaceAnswer AskReplace() = 0;

    // Shows the input form modally in its job; true when it closed with OK.
    virtual bool ShowFindForm(TFindfrm& form) = 0;

    // The message routines whose sound flags announce the editor's boxes: the
    // program's own once it shares them, so the front-end and its editor follow one
    // set of flags; until then routines of the editor's own, whose errors and
    // questions are announced and information is not.
    Messages& Boxes();
    void ShareMessages(Messages& messages) { shared_ = &messages; }

private:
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
std::optional<QString> AskForValue(EditorDialogs& dialogs, FindState& state, FindJob job, const QString& value);

// The handheld file title asked during the automatic update processing: 1 to 31
// characters; the prompt cannot be cancelled.
std::optional<QString> AskPilotTitle(EditorDialogs& dialogs, FindState& state, const QString& preset);

}  // namespace vel
