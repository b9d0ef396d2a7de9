// The dialog set up for its direction, and the handlers of its controls.
#include "ferrovo/logic/main/TMainfrm.h"

#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/Quoted.h"
#include "ferrovo/logic/main/HandheldTitle.h"
#include "ferrovo/logic/main/HotSyncQueue.h"
#include "platform/FindNoCase.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace vel::ferrovo {

using TargetKind = ConversionChoice::TargetKind;

// The start file's name with the new extension, placed in the settings' source folder when one is
// set, else beside the start file. For example, addr.PDB with ".txt" gives addr.txt in that
// folder.
std::string TMainfrm::DefaultTarget(const std::string& ext) {
    std::string name = ChangeExt(FileNamePart(run_.startFile), ext);
    // The automatic update's text lives in the run's private folder.
    if (run_.flags.UpdateMode) return run_.Temporary().File(name);
    std::string folder =
        !Values.SourceFolder.empty() ? AddBackslash(Values.SourceFolder) : FolderPart(run_.startFile);
    // A file of that name in another letter case (addr.pdb for addr.PDB) is the one
    // meant, as it was where names ignore case.
    return folder + FindNoCase(folder.empty() ? std::string(".") : folder, name).filename().string();
}

// Doc mode never replaces a database. Any target kind other than JFile or Velmora, a missing file
// included, counts as none.
FileKind TMainfrm::ReplacedDatabaseKind() {
    if (choice.Doc()) return fkUnknown;
    FileKind kind = KindOfFile(choice.target);
    return kind == fkJFile || kind == fkVelmora ? kind : fkUnknown;
}

// A database that is replaced keeps its name: the handheld knows it by that name, and
// another (the file's name, "Ed" for "Contacts") would make a second database there.
std::string TMainfrm::StoredTitle() {
    if (ReplacedDatabaseKind() != fkUnknown) {
        std::string own = StoredDatabaseName(choice.target);
        // A database without a stored name of its own falls through to the title kept for the
        // file's base name.
        if (!own.empty()) return own;
    }
    std::string title = store_->Title(NameWithoutExt(run_.startFile));
    // With no kept title, the title the file name proposes is used, or an empty one when it
    // proposes none.
    return title.empty() ? run_.FileNameTitle().value_or("") : title;
}

// Sets up the handheld-to-text direction. Labels, hints and the .txt or .csv target follow doc or
// database mode, and the title controls are hidden. The kind label appears only for JFile or
// Velmora sources, and the make-.ifo box only for JFile.
void TMainfrm::SetUpPalmSource() {
    choice.source = run_.startFile;
    if (choice.Doc()) {
        convertButton = {"Make Text", "Make TXT file from doc file"};
        sourceLabel.text = "Doc file:";
        targetLabel.text = "&Text file:";
        sourceEdit.hint = "Doc file to uncompress";
        choice.target = DefaultTarget(".txt");
        targetEdit.hint = "TXT file to be made from doc file";
    } else {
        convertButton = {"Make CSV", "Make CSV file from DB file"};
        sourceLabel.text = "DB file:";
        targetLabel.text = "&CSV file:";
        sourceEdit.hint = "DB file to convert";
        choice.target = DefaultTarget(".csv");
        targetEdit.hint = "CSV file to be made from DB file";
    }
    titleLabel.visible = titleEdit.visible = editButton.visible = false;
    FileKind kind = run_.sourceKind;
    if (kind == fkJFile || kind == fkVelmora) {
        kindLabel.visible = true;
        kindLabel.text = kind == fkJFile ? "(JFile)" : "(Velmora)";
    }
    followUpBox.text = "&Edit after";
    choice.editAfter = Values.EditDef;
    if (kind == fkJFile) {
        informationBox.visible = true;
        informationBox.text = "&Make .ifo";
        choice.informationFile = Values.IFODef;
        informationBox.hint =
            "Generate .ifo information file to be used when reconverting this file back to a DB file.";
    }
    // Enables or disables OK for the default target just chosen.
    ChoiceChanged();
}

// Sets up the text-to-handheld direction. The target defaults to .PDB in both modes, and the title
// is only worked out after the target is set.
void TMainfrm::SetUpTextSource() {
    choice.source = run_.startFile;
    choice.target = DefaultTarget(".PDB");
    if (choice.Doc()) {
        convertButton = {"Make Doc", "Make doc file from TXT file"};
        sourceLabel.text = "Text file:";
        targetLabel.text = "&Doc file:";
        sourceEdit.hint = "TXT file source for doc file";
        targetEdit.hint = "Doc file to be made from TXT file";
        titleEdit.hint =
            "Optional title of document for pilot doc application (31 chars max) (filename is used if blank)";
    } else {
        SetUpDatabaseKind();
    }
    // This must follow the target and kind set-up, because StoredTitle prefers the name of the
    // database the target would replace.
    choice.title = StoredTitle();
    followUpBox.text = "&Install after";
    SetUpInstallAfter();
    ChoiceChanged();
}

void TMainfrm::SetUpDatabaseKind() {
    convertButton = {"Make DB", "Make DB file from CSV file"};
    sourceLabel.text = "CSV file:";
    targetLabel.text = "&DB file:";
    targetLabel.visible = false;
    sourceEdit.hint = "CSV file source for DB file";
    targetEdit.hint = "DB file to be made from CSV file";
    titleEdit.hint =
        "Optional title of DB for pilot database application (31 chars max) (filename is used if blank)";
    jfileButton.visible = velmoraButton.visible = true;
    // The database being replaced is rebuilt in its own kind, on its own field
    // information when the user keeps "Use info" or "Use .ifo".
    FileKind replaced = ReplacedDatabaseKind();
    // With no database to replace, the kind last built is proposed. LastDBType 0 gives JFile, 1
    // gives Velmora, and any other value selects neither.
    if (replaced == fkJFile)
        choice.targetKind = TargetKind::JFile;
    else if (replaced == fkVelmora)
        choice.targetKind = TargetKind::Velmora;
    else
        choice.targetKind = Values.LastDBType == 0   ? TargetKind::JFile
                            : Values.LastDBType == 1 ? TargetKind::Velmora
                                                     : TargetKind::None;
    jfileButton.hint = velmoraButton.hint =
        "Choose the type of DB file you wish to create -- JFile or Velmora";
    informationBox.visible = true;
    // This must follow the kind choice, because the box's text, hint and default all depend on the
    // kind.
    OfferInformationFile();
}

// Why "Install after" cannot be offered now; empty when it can.
std::string TMainfrm::InstallUnavailable() {
    // A queue is built only to ask whether it could take a file; it is told whether the program's
    // own installer is registered.
    HotSyncQueue queue(registry_, messages_, dialogs_, User, Values.SoundOnly);
    return queue.Unavailable(Menus().IsOwnInstallerRegistered());
}

bool TMainfrm::InstallerAvailable() { return InstallUnavailable().empty(); }

// Install after is ticked only when a file can be queued and the InstallDef setting asks for it.
void TMainfrm::SetUpInstallAfter() {
    followUpBox.enabled = InstallerAvailable();
    choice.installAfter = followUpBox.enabled && Values.InstallDef;
}

// The follow-up box means editing when the source is a handheld file, and installing otherwise.
void TMainfrm::SetButtonHints() {
    bool doc = choice.Doc();
    editButton.hint = doc ? "Edit TXT file before converting it" : "Edit CSV file before converting it";
    if (choice.FromHandheld())
        followUpBox.hint = doc ? "Edit TXT file after making it" : "Edit CSV file after making it";
    else if (!followUpBox.enabled)
        followUpBox.hint = InstallUnavailable();  // a greyed box says why
    else
        followUpBox.hint = doc ? "Prepare (install) doc file for next HotSync after making it"
                               : "Prepare (install) DB file for next HotSync after making it";
}

// EditMeType picks the text editor and EditMeType2 the CSV editor. A value outside 0 to 2 leaves
// the panel as it was.
void TMainfrm::ShowEditorSetting() {
    static const char* const kTxt[] = {"TXT Editor = Internal", "TXT Editor = System", "TXT Editor = Yours"};
    static const char* const kCsv[] = {"CSV Editor = Internal", "CSV Editor = System", "CSV Editor = Yours"};
    int kind = choice.Doc() ? Values.EditMeType : Values.EditMeType2;
    if (kind >= 0 && kind <= 2) Panel[1] = choice.Doc() ? kTxt[kind] : kCsv[kind];
}

// Every control, labels included, is greyed while a conversion runs.
void TMainfrm::DisableAllControls() {
    for (Control* c : {&sourceLabel, &targetLabel, &jfileButton, &velmoraButton, &titleLabel, &sourceEdit,
                       &targetEdit, &titleEdit, &editButton, &followUpBox, &informationBox, &convertButton,
                       &closeButton, &optionsButton})
        c->enabled = false;
}

void TMainfrm::Converting() {
    DisableAllControls();
    Panel[0] = "Converting file...";
    view_.Refresh();
}

// This only sets the flag; the window applies it on Refresh.
void TMainfrm::HideDialog() {
    Hidden = true;
    view_.Refresh();
}

// This only stores the notice; nothing is shown here.
void TMainfrm::Made(const std::string& file) { MadeNotice = Quoted(file) + " is made."; }

void TMainfrm::DisplayHint(const std::string& hint) {
    Panel[0] = hint;
    view_.Refresh();
}

void TMainfrm::ChoiceChanged() {
    std::string target(Trim(choice.target, kSpaces));
    std::string ext = ExtOf(target);
    bool rightKind = choice.FromHandheld() ? EqualsNoCase(ext, ".txt") || EqualsNoCase(ext, ".csv")
                                           : EqualsNoCase(ext, ".PDB") || EqualsNoCase(ext, ".PRC");
    convertButton.enabled = !target.empty() && Values.Setup && rightKind;
}

// Each keystroke in the target re-runs the check on OK.
void TMainfrm::TargetTyped(const std::string& target) {
    choice.target = target;
    ChoiceChanged();
}

// Switching kind re-offers the information file, since the box's text and default setting differ
// by kind.
void TMainfrm::TargetKindChosen(TargetKind kind) {
    choice.targetKind = kind;
    OfferInformationFile();
}

// The information file a database kind can take, offered when it is there.
void TMainfrm::OfferInformationFile() {
    // JFile takes its default from IFODef and Velmora from VFODef. With neither kind chosen, the
    // box is left as it was.
    if (choice.targetKind == TargetKind::JFile) {
        informationBox.enabled = run_.InformationAvailable(choice);
        choice.informationFile = informationBox.enabled && Values.IFODef;
        informationBox.text = "&Use .ifo";
        informationBox.hint =
            "Use previously generated .ifo information file to determine column sizing info, etc.";
    } else if (choice.targetKind == TargetKind::Velmora) {
        informationBox.enabled = run_.InformationAvailable(choice);
        choice.informationFile = informationBox.enabled && Values.VFODef;
        informationBox.text = "&Use info";
        informationBox.hint =
            "Use info from existing DB file of the same name to determine column sizing info, etc.";
    }
}

// The lacking characters are kept until OK, where a non-empty list refuses the title.
void TMainfrm::TitleTyped(const std::string& title, const std::string& typed, std::vector<char32_t> lacking) {
    choice.title = title;
    typedTitle_ = typed;
    titleLacking_ = std::move(lacking);
}

// Both title checks apply only when building from text outside an automatic update, where the
// title comes from the typed field.
void TMainfrm::ConvertClick() {
    // A title the database cannot hold: the dialog stays for another.
    if (!choice.FromHandheld() && !run_.flags.UpdateMode && !titleLacking_.empty()) {
        messages_.ErrorMsg(TypedTitleNote(typedTitle_, titleLacking_));
        return;
    }
    // Nor does a file name that proposes no title, while none is typed.
    if (!choice.FromHandheld() && !run_.flags.UpdateMode && choice.title.empty() && !run_.FileNameTitle())
        return;
    // Only a choice that passed both checks reaches the run.
    run_.Carry(choice);
    Close();
}

void TMainfrm::CloseClick() { Close(); }

// The options may change the HotSync user and Values.Setup, so the caption and OK's state are
// redone before the window is shown again.
void TMainfrm::OptionsClick() {
    ShowOptions();
    Caption = CaptionWithUser();
    ChoiceChanged();
    view_.Refresh();
}

// The file to edit is always the text side: the target when converting from the handheld, and the
// source otherwise.
void TMainfrm::EditNowClick() {
    run_.OpenInEditor(choice, choice.FromHandheld() ? choice.target : choice.source);
}

}  // namespace vel::ferrovo
