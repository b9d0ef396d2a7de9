#pragma once
// The message boxes of a program that announces its boxes by sound as the user
// chose: errors and warnings, information, and questions, each kind switched on or
// off on its own. Each box is shown through the program's dialogs with the caption
// and icon of its kind and the arrow cursor.
#include <string>

#include "ui/Dialogs.h"

namespace vel {

class Messages {
public:
    explicit Messages(Dialogs& dialogs) : dialogs_(dialogs) {}

    // Which boxes the platform's sound announces. A window that shows a box quietly
    // turns its flag off for that box and back on afterwards.
    bool BeepOnError = true;      // ErrorMsg, WarningMsg
    bool BeepOnQuestion = false;  // AskYesNo, AskYesNoCancel
    bool BeepOnInfo = false;      // InfoMsg, ConfirmOKCancel

    // "Error", an error icon and OK.
    void ErrorMsg(const std::string& text);
    // "Warning", a warning icon and OK.
    void WarningMsg(const std::string& text);
    // "Information", an information icon and OK.
    void InfoMsg(const std::string& text);
    // "Confirm", a question icon, Yes and No: true for Yes.
    bool AskYesNo(const std::string& text);
    // "Confirm", a question icon, Yes, No and Cancel: the button chosen.
    MessageAnswer AskYesNoCancel(const std::string& text);
    // "Confirm", a question icon, OK and Cancel: true for OK.
    bool ConfirmOKCancel(const std::string& text);

private:
    Dialogs& dialogs_;
};

}  // namespace vel
