// The dialog set up for its direction, and the handlers of its controls.
#include "ferrovo/logic/main/TMainfrm.h"

#include <sys/stat.h>

#include "ferrovo/logic/Exists.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/main/HandheldTitle.h"
#include "ferrovo/logic/main/HotSyncQueue.h"
#include "platform/FindNoCase.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace vel::ferrovo {

std::string TMainfrm::DefaultTarget(const std::string& ext) const {
    std::string name = ChangeExt(FileNamePart(FileArg), ext);
    // The automatic update's text lives in the run's private folder.
    if (Flags.UpdateMode) return const_cast<TMainfrm*>(this)->temporary_.File(name);
    std::string folder =
        !Values.SourceFolder.empty() ? AddBackslash(Values.SourceFolder) : FolderPart(FileArg);
    // A file of that name in another letter case (addr.pdb for addr.PDB) is the one
    // meant, as it was where names ignore case.
    return folder + FindNoCase(folder.empty() ? std::string(".") : folder, name).filename().string();
}

std::string TMainfrm::StoredTitle() {
    std::string title = store_->Title(NameWithoutExt(FileArg));
    return title.empty() ? FileNameTitle() : title;
}

std::string TMainfrm::FileNameTitle() {
    NameTitle proposed = TitleFromFileName(FileArg);
    std::string note = LackingCharactersNote(FileArg, proposed);
    if (!note.empty()) messages_.WarningMsg(note);
    return proposed.title;
}

void TMainfrm::SetUpPalmSource() {
    if (DocMode) {
        OKbtn = {"Make Text", "Make TXT file from doc file"};
        lFrom.text = "Doc file:";
        lTo.text = "&Text file:";
        ed1 = {FileArg, "Doc file to uncompress"};
        ed2 = {DefaultTarget(".txt"), "TXT file to be made from doc file"};
    } else {
        OKbtn = {"Make CSV", "Make CSV file from DB file"};
        lFrom.text = "DB file:";
        lTo.text = "&CSV file:";
        ed1 = {FileArg, "DB file to convert"};
        ed2 = {DefaultTarget(".csv"), "CSV file to be made from DB file"};
    }
    lTtl.visible = edt.visible = Editbtn.visible = false;
    if (Kind == fkJFile || Kind == fkVelmora) {
        Label1.visible = true;
        Label1.text = Kind == fkJFile ? "(JFile)" : "(Velmora)";
    }
    cb.text = "&Edit after";
    cb.checked = Values.EditDef;
    if (Kind == fkJFile) {
        cb2.visible = true;
        cb2.text = "&Make .ifo";
        cb2.checked = Values.IFODef;
        cb2.hint = "Generate .ifo information file to be used when reconverting this file back to a DB file.";
    }
    Change();
}

void TMainfrm::SetUpTextSource() {
    if (DocMode) {
        OKbtn = {"Make Doc", "Make doc file from TXT file"};
        lFrom.text = "Text file:";
        lTo.text = "&Doc file:";
        ed1 = {FileArg, "TXT file source for doc file"};
        ed2 = {DefaultTarget(".PDB"), "Doc file to be made from TXT file"};
        edt.hint =
            "Optional title of document for pilot doc application (31 chars max) (filename is used if blank)";
    } else {
        OKbtn = {"Make DB", "Make DB file from CSV file"};
        lFrom.text = "CSV file:";
        lTo.text = "&DB file:";
        lTo.visible = false;
        ed1 = {FileArg, "CSV file source for DB file"};
        ed2 = {DefaultTarget(".PDB"), "DB file to be made from CSV file"};
        edt.hint =
            "Optional title of DB for pilot database application (31 chars max) (filename is used if blank)";
        rbj.visible = rbv.visible = true;
        rbj.checked = Values.LastDBType == 0;
        rbv.checked = Values.LastDBType == 1;
        rbj.hint = rbv.hint = "Choose the type of DB file you wish to create -- JFile or Velmora";
        cb2.visible = true;
        rbjClick();
    }
    edt.text = StoredTitle();
    cb.text = "&Install after";
    SetUpInstallAfter();
    Change();
}

// Why "Install after" cannot be offered now; empty when it can.
std::string TMainfrm::InstallUnavailable() {
    HotSyncQueue queue(registry_, messages_, dialogs_, User, Values.SoundOnly);
    return queue.Unavailable(Menus().IsOwnInstallerRegistered());
}

bool TMainfrm::InstallerAvailable() { return InstallUnavailable().empty(); }

void TMainfrm::SetUpInstallAfter() {
    cb.enabled = InstallerAvailable();
    cb.checked = cb.enabled && Values.InstallDef;
}

void TMainfrm::SetButtonHints() {
    Editbtn.hint = DocMode ? "Edit TXT file before converting it" : "Edit CSV file before converting it";
    if (InputIsPalm)
        cb.hint = DocMode ? "Edit TXT file after making it" : "Edit CSV file after making it";
    else if (!cb.enabled)
        cb.hint = InstallUnavailable();  // a greyed box says why
    else
        cb.hint = DocMode ? "Prepare (install) doc file for next HotSync after making it"
                          : "Prepare (install) DB file for next HotSync after making it";
}

void TMainfrm::ShowEditorSetting() {
    static const char* const kTxt[] = {"TXT Editor = Internal", "TXT Editor = System", "TXT Editor = Yours"};
    static const char* const kCsv[] = {"CSV Editor = Internal", "CSV Editor = System", "CSV Editor = Yours"};
    int kind = DocMode ? Values.EditMeType : Values.EditMeType2;
    if (kind >= 0 && kind <= 2) Panel[1] = DocMode ? kTxt[kind] : kCsv[kind];
}

void TMainfrm::DisableAllControls() {
    for (Control* c : {&lFrom, &lTo, &rbj, &rbv, &lTtl, &ed1, &ed2, &edt, &Editbtn, &cb, &cb2, &OKbtn,
                       &Cancelbtn, &Optionsbtn})
        c->enabled = false;
}

void TMainfrm::DisplayHint(const std::string& hint) {
    Panel[0] = hint;
    view_.Refresh();
}

void TMainfrm::Change() {
    std::string target(Trim(ed2.text, kSpaces));
    std::string ext = ExtOf(target);
    bool rightKind = InputIsPalm ? EqualsNoCase(ext, ".txt") || EqualsNoCase(ext, ".csv")
                                 : EqualsNoCase(ext, ".PDB") || EqualsNoCase(ext, ".PRC");
    OKbtn.enabled = !target.empty() && Values.Setup && rightKind;
}

void TMainfrm::rbjClick() {
    if (rbj.checked) {
        cb2.enabled = Exists(InformationFile(InfoUse::Find));
        cb2.checked = cb2.enabled && Values.IFODef;
        cb2.text = "&Use .ifo";
        cb2.hint = "Use previously generated .ifo information file to determine column sizing info, etc.";
    } else if (rbv.checked) {
        cb2.enabled = Exists(ed2.text);
        cb2.checked = cb2.enabled && Values.VFODef;
        cb2.text = "&Use info";
        cb2.hint = "Use info from existing DB file of the same name to determine column sizing info, etc.";
    }
}

void TMainfrm::TitleTyped(const std::string& title, const std::string& typed, std::vector<char32_t> lacking) {
    edt.text = title;
    typedTitle_ = typed;
    titleLacking_ = std::move(lacking);
}

void TMainfrm::CancelbtnClick() { Close(); }

void TMainfrm::OptionsbtnClick() {
    ShowOptions();
    Caption = CaptionWithUser();
    Change();
    view_.Refresh();
}

void TMainfrm::EditbtnClick() { OpenInEditor(InputIsPalm ? ed2.text : ed1.text); }

}  // namespace vel::ferrovo
