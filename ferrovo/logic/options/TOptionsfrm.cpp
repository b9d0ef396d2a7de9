/*
 * Runs the options window that TMainfrm fills before showing and reads back after OK. The
 * constructor sets the fixed texts, and FormShow then loads the HotSync users, sets the hints and
 * runs Change and Change2 so that OK and the "Yours" radios match the filled values. OptionsShown
 * is set only at the end of FormShow, and cbfClick and cbf2Click check it, so their notes appear
 * for the user's own clicks and not while the boxes are being filled. Browse lets a picked folder
 * or editor path replace an edit's text and then re-runs the matching check. Quietly shows a
 * message box with its beep turned off.
 */
#include "ferrovo/logic/options/TOptionsfrm.h"

#include "ferrovo/logic/ProgramNames.h"
#include "ferrovo/logic/about/TAboutfrm.h"
#include "hotsync/TUserData.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace vel {

namespace {

// Paragraphs are set apart by an empty line, which is how a message box here shows
// them.
// front: the running program's file name.
std::string InstallWarning(const std::string& front) {
    return "If you move " + front +
           " to another location, you must run Ferrovo directly from the new location and let it reinstall "
           "the "
           "active registry support options to point to the new location, otherwise all registry entries "
           "will point "
           "to the wrong place.\n\n"
           "If you remove Ferrovo from your system, you must FIRST uncheck all registry support checkboxes, "
           "otherwise "
           "the Ferrovo context menu items will remain on your context menus and be useless.";
}

// Shown by cbfClick each time cbf becomes checked after the form is shown, and never when it is
// unchecked.
const char* const kIfoWarning =
    "Using .ifo infomation files to convert JFile DB files to and from CSV files is a great way to preserve "
    "column "
    "widths and other things normally remembered by the DB file itself.\n\n"
    "Warning: If jconv95 uses a .ifo file during a conversion from a CSV file to a DB file, and this file "
    "happens "
    "to be corrupted or improperly formatted, Ferrovo has no way of seeing that the conversion failed: JFile "
    "still "
    "writes a DB file, but of length 0, and automatic update processing will already have removed the "
    "temporary "
    "CSV file.\n\n"
    "So please keep backups of your DB files. Ferrovo only protects you against a missing .ifo file (it does "
    "not "
    "use a .ifo file that is not found during a CSV to DB conversion), not against a corrupt one.\n\n"
    "(This warning will popup everytime you check this option.)";

// Shown by cbf2Click under the same rule as kIfoWarning, but as an info box whose beep is
// controlled by BeepOnInfo.
const char* const kVelmoraNote =
    "This option allows you to more easily obtain the same results gained by using .ifo infomation files for "
    "JFile "
    "DBs -- convert Velmora DB files to and from CSV files while preserving column widths, pick lists, "
    "etc.\n\n"
    "Velmora has a similar feature, but it needs a second database to take the information from. Ferrovo "
    "makes "
    "this easy: for CSV to PDB conversions it first copies the existing database file to a secondary "
    "temporary "
    "database file and uses that as the information file; for PDB to CSV conversions nothing is done; in "
    "automatic update processing the copy is made on the CSV to PDB leg. This is also safer, because Ferrovo "
    "controls more of the process.\n\n"
    "(This note will popup everytime you check this option.)";

// Blanks, tabs and control characters count as nothing.
bool Blank(const std::string& text) { return Trim(text, kBlanksAndControls).empty(); }

// One editor group's rule: "Yours" needs an editor; losing it moves the choice to
// Internal.
void EditorRule(const Control& yours, Control& rbYours, Control& rbInternal, Control& rbOther) {
    // The radio counts an editor path made only of spaces or control characters as empty, so such
    // a path disables "Yours" just as an empty one does.
    rbYours.enabled = !Blank(yours.text);
    // If the checked radio has just been disabled, the check moves to Internal and the other two
    // are cleared, so a group is never left with a disabled choice checked.
    if (rbYours.checked && !rbYours.enabled) TOptionsfrm::Choose(rbInternal, rbOther, rbYours);
}

}  // namespace

TOptionsfrm::TOptionsfrm(const OptionsParts& parts)
    : registry_(parts.registry),
      userDataUi_(parts.userDataUi),
      dialogs_(parts.dialogs),
      messages_(parts.messages),
      programPath_(parts.programPath) {
    // ApplyMenuGroups reads cbr, cbr2, cbr3, cbn and cbs through MenuBoxes in this order, one box
    // for each entry of kMenuGroups.
    cbr.text = "Install \"Make Pilot Doc...\"/\"Make Text File...\" menus";
    cbr2.text = "Install \"Make Pilot DB...\"/\"Make CSV File...\" menus";
    cbr3.text = "Install \"Update Pilot PDB...\"/\"Update Pilot PRC...\" menus";
    cbn.text = "Install Ferrovo as your default pilot install tool";
    cbs.text = "Install \"Open in Spreadsheet\" menu";
    Warnbtn.text = "&Please read this installation warning message...";
    // Each chained assignment labels the matching radio in both editor groups: rb1x is for TXT
    // editing and rb2x is for CSV editing.
    rb11.text = rb21.text = "Internal";
    rb12.text = rb22.text = "System";
    rb13.text = rb23.text = "Yours";
    cbe.text = "Default to \"Edit after\" making TXT/CSV files";
    cbf.text = "Default to utilizing JFile .ifo information files";
    cbf2.text = "Default to re-using Velmora file information";
    cbi.text = "Default to \"Install after\" making doc/DB files";
    cba.text = "Acknowledge all installs with sound only";
    OKbtn.text = "OK";
    Cancelbtn.text = "Cancel";
    Aboutbtn.text = "&About";
    // The menu commands are the file manager's here; there is no Windows Explorer.
    Label5.text =
        EqualsNoCase(ExtOf(programPath_), ".exe")
            ? "Ferrovo is accessed from Windows Explorer's shell context menu (right-click a PDB, PRC, TXT, "
              "or CSV file) by choosing one of the above installed menu items."
            : "Ferrovo is accessed from your file manager's context menu (right-click a PDB, PRC, TXT, or "
              "CSV file) by choosing one of the above installed menu items.";
}

void TOptionsfrm::FormShow() {
    {
        // The user data is read inside this block, so TUserData is destroyed before the hints are
        // set.
        TUserData users(registry_, userDataUi_, "Ferrovo");
        Users.clear();
        // With no users the combo box is disabled and ItemIndex is -1, and TakeChosenUser treats
        // -1 as no change of user.
        ComboBox1.enabled = users.UserCount() > 0;
        for (int u = 0; u < users.UserCount(); ++u) Users.push_back(users.UserName(u));
        ItemIndex = ComboBox1.enabled ? users.CurrentUser() : -1;
    }
    SetHints();
    // Change and Change2 run before OptionsShown is set, so their state matches the filled values
    // without any notes popping up.
    Change();
    Change2();
    OptionsShown = true;
}

void TOptionsfrm::SetHints() {
    cbr.hint =
        "Install context menu items for PDB/PRC standard pilot doc files and TXT file conversions (uncheck "
        "to uninstall)";
    cbr2.hint =
        "Install context menu items for PDB/PRC JFile/Velmora DB files and CSV file conversions (uncheck to "
        "uninstall)";
    cbr3.hint = "Install context menu items for PDB/PRC automatic updates (uncheck to uninstall)";
    cbn.hint = "Install Ferrovo as the default pilot file install tool (uncheck to uninstall)";
    cbs.hint =
        "Install the context menu item that opens a Velmora DB file in your spreadsheet program (uncheck to "
        "uninstall)";
    ProgramNames names = NamesBeside(programPath_);
    edm.hint =
        "Location of freeware " + names.makedoc + ", " + names.jconv95 + ", " + names.velconv + " programs";
    edmbtn.hint = "Define location folder for conversion utilities";
    edd.hint = "Where to place made PDB/PRC/TXT/CSV files by default";
    eddbtn.hint =
        "Choose a directory (add \\directory_name if necessary after choosing and it will be made if "
        "necessary)";
    cbi.hint = "Toggle default of installing doc/DB files after making them";
    cbe.hint = "Toggle default of editing TXT/CSV files after making them";
    rb11.hint = "Use Ferrovo's internal text editor for \"Edit now\"/\"Edit after\" TXT file editing";
    rb12.hint = "Use system default TXT handler (Notepad?) for \"Edit now\"/\"Edit after\" TXT file editing";
    rb13.hint = "Use the editor of your choice \"Edit now\"/\"Edit after\" TXT file editing";
    yours1.hint = "You editor choice for TXT files";
    yours1btn.hint = "Choose your TXT file editor";
    yours2.hint = "You editor choice for CSV files";
    yours2btn.hint = "Choose your CSV file editor";
    cbf.hint =
        "Toggle default of making/using JFiles .ifo files for more accurate conversions (note WARNING after "
        "checking this option)";
    cbf2.hint =
        "Toggle default of using existing file information for more accurate conversions (note INFORMATION "
        "after checking this option)";
    cba.hint = "Make sound confirming pilot file installations (vs showing a message)";
}

// Hints are shown as text in the status line sb2.
void TOptionsfrm::DisplayHint(const std::string& hint) { sb2 = hint; }

// OK is enabled when the conversion folder is blank or names an existing folder. For example, a
// path typed to a folder that does not exist greys out OK until it is corrected or cleared.
void TOptionsfrm::Change() { OKbtn.enabled = edm.text.empty() || FolderExists(RemoveBackslash(edm.text)); }

void TOptionsfrm::Change2() {
    EditorRule(yours1, rb13, rb11, rb12);
    EditorRule(yours2, rb23, rb21, rb22);
}

// Always checks exactly one of the three radios. It is static so that EditorRule can call it
// without a form.
void TOptionsfrm::Choose(Control& chosen, Control& a, Control& b) {
    chosen.checked = true;
    a.checked = b.checked = false;
}

// The flag is saved, cleared and then restored, so the box opens silently and the user's beep
// setting is unchanged afterwards. The member pointer lets one helper serve WarningMsg with
// BeepOnError and InfoMsg with BeepOnInfo.
void TOptionsfrm::Quietly(bool& beepFlag, void (Messages::*box)(const std::string&),
                          const std::string& text) {
    bool kept = beepFlag;
    beepFlag = false;
    (messages_.*box)(text);
    beepFlag = kept;
}

// OK is re-checked on every click, while the warning is shown only when the box becomes checked.
void TOptionsfrm::cbfClick() {
    Change();
    if (OptionsShown && cbf.checked) Quietly(messages_.BeepOnError, &Messages::WarningMsg, kIfoWarning);
}

void TOptionsfrm::cbf2Click() {
    Change();
    if (OptionsShown && cbf2.checked) Quietly(messages_.BeepOnInfo, &Messages::InfoMsg, kVelmoraNote);
}

void TOptionsfrm::WarnbtnClick() {
    Quietly(messages_.BeepOnError, &Messages::WarningMsg, InstallWarning(NamesBeside(programPath_).front));
}

void TOptionsfrm::Browse(Control& edit, const char* title, bool forFile) {
    // Set before the dialog opens, because the selection filter BrowseDirectoryDlg1SelChanged
    // reads it while the dialog is open.
    BrowseForFile = forFile;
    auto chosen = dialogs_.options.BrowseDirectory(
        {title, forFile, edit.text},
        [this](const std::string& selection) { return BrowseDirectoryDlg1SelChanged(selection); });
    // A cancelled browse leaves the edit and both enable checks unchanged.
    if (!chosen) return;
    edit.text = *chosen;
    // An editor path can enable or disable "Yours" (Change2), while a folder affects whether OK is
    // enabled (Change).
    if (forFile)
        Change2();
    else
        Change();
}

void TOptionsfrm::edmbtnClick() { Browse(edm, "Browse for folder containing conversion utilites", false); }

void TOptionsfrm::eddbtnClick() { Browse(edd, "Browse for Directory", false); }

void TOptionsfrm::yours1btnClick() { Browse(yours1, "Browse for TXT Editor", true); }

void TOptionsfrm::yours2btnClick() { Browse(yours2, "Browse for CSV Editor", true); }

bool TOptionsfrm::BrowseDirectoryDlg1SelChanged(const std::string& selection) const {
    // When browsing for a folder every selection is accepted. When browsing for an editor only an
    // existing entry that is not a folder is accepted.
    return !BrowseForFile || ExistsAsNonFolder(selection);
}

void TOptionsfrm::AboutbtnClick() {
    // The about box gets the program path and is shown through the dialogs' about service.
    TAboutfrm about(programPath_);
    dialogs_.about.ShowAboutBox(about);
}

}  // namespace vel
