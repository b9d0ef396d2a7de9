#pragma once
// The options window's behaviour: the controls that set the front-end up (the menu
// groups, the utilities and default folders, the editors, the conversion dialog's
// defaults, the install acknowledgement, the HotSync user of this run), the rule that
// enables OK, the "Yours" editor rule, the explanations shown when some boxes are
// checked, the browse buttons and the about box. The window writes no setting: the
// conversion dialog fills the controls before showing it and reads them after OK
// (TMainfrm::ShowOptions). The Qt view is TOptionsfrmWindow.
#include <string>
#include <vector>

#include "ferrovo/logic/Control.h"
#include "ferrovo/logic/FrontEndDialogs.h"
#include "hotsync/UserDataUi.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

namespace vel {

struct OptionsParts {
    Registry& registry;      // the HotSync user list
    UserDataUi& userDataUi;  // where the user list's own messages go
    FrontEndDialogs dialogs;
    Messages& messages;
    std::string programPath;  // the running program (the about box finds its documents from it)
};

class TOptionsfrm {
public:
    static constexpr const char* kFirstUseCaption = "First Time Use - Required Ferrovo Options";
    static constexpr const char* kCaption = "Ferrovo Options";

    explicit TOptionsfrm(const OptionsParts& parts);

    // The window is on the screen: the user list, the hints, the two rules; from
    // then on checking cbf or cbf2 explains itself.
    void FormShow();
    // The hint of the control under the mouse goes to the status bar.
    void DisplayHint(const std::string& hint);
    // OK only for an empty utilities folder or one that exists.
    void Change();
    // "Yours" only with an editor named; a "Yours" that loses it falls back to Internal.
    void Change2();
    void cbfClick();
    void cbf2Click();
    void WarnbtnClick();
    // The browse buttons: each changes only its edit, and only when confirmed.
    void edmbtnClick();
    void eddbtnClick();
    void yours1btnClick();
    void yours2btnClick();
    // Whether the browse dialog's OK may be pressed on this selection.
    bool BrowseDirectoryDlg1SelChanged(const std::string& selection) const;
    void AboutbtnClick();

    // The radio buttons of one editor group: checking one unchecks the others.
    static void Choose(Control& chosen, Control& a, Control& b);

    std::string Caption = kCaption;
    // Context menu registry support.
    Control cbr, cbr2, cbr3, cbn, Warnbtn;
    Control cbs;     // "Open in Spreadsheet" on Velmora databases
    Control Label5;  // the note on where the menu commands appear
    // Conversion setup.
    Control edm, edmbtn, edd, eddbtn;
    Control rb11, rb12, rb13, yours1, yours1btn;  // editor for TXT files
    Control rb21, rb22, rb23, yours2, yours2btn;  // editor for CSV files
    Control cbe, cbf, cbf2, cbi, cba;
    // The HotSync users in the order of the users file, and the one chosen (-1: none).
    Control ComboBox1;
    std::vector<std::string> Users;
    int ItemIndex = -1;
    Control OKbtn, Cancelbtn, Aboutbtn;
    std::string sb2;  // the status bar's one panel

    bool OptionsShown = false;   // FormShow has run: the explanations may appear
    bool BrowseForFile = false;  // the browse dialog picks a program, not a folder

private:
    void SetHints();
    void Browse(Control& edit, const char* title, bool forFile);
    // A box shown without the sound its kind would make.
    void Quietly(bool& beepFlag, void (Messages::*box)(const std::string&), const std::string& text);

    Registry& registry_;
    UserDataUi& userDataUi_;
    FrontEndDialogs dialogs_;
    Messages& messages_;
    std::string programPath_;
};

}  // namespace vel
