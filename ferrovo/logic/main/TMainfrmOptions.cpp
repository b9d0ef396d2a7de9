// The options window filled from the settings and applied back after OK.
#include <sys/stat.h>

#include <algorithm>

#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/main/TMainfrm.h"
#include "ferrovo/logic/options/TOptionsfrm.h"
#include "platform/PathNames.h"
#include "platform/TextTrim.h"

namespace vel::ferrovo {

namespace {

// The menu check boxes in the order of kMenuGroups.
std::array<Control*, kMenuGroups.size()> MenuBoxes(TOptionsfrm& form) {
    return {&form.cbr, &form.cbr2, &form.cbr3, &form.cbn, &form.cbs};
}
std::array<const Control*, kMenuGroups.size()> MenuBoxes(const TOptionsfrm& form) {
    return {&form.cbr, &form.cbr2, &form.cbr3, &form.cbn, &form.cbs};
}

// The radio button checked for an editor kind: none for a kind that is no choice.
void CheckEditor(int kind, Control& internal, Control& system, Control& yours) {
    internal.checked = kind == 0;
    system.checked = kind == 1;
    yours.checked = kind == 2;
}

int ChosenEditor(int kept, const Control& internal, const Control& system, const Control& yours) {
    if (system.checked) return 1;
    if (yours.checked) return 2;
    if (internal.checked) return 0;
    return kept;
}

}  // namespace

TMainfrm::MenuStates TMainfrm::FillOptions(TOptionsfrm& form) {
    form.OptionsShown = false;
    form.Caption = Values.Setup ? TOptionsfrm::kCaption : TOptionsfrm::kFirstUseCaption;
    form.edm.text = Values.ConvPath;
    form.edd.text = Values.SourceFolder;
    MenuStates registered{};
    auto boxes = MenuBoxes(form);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        registered[i] = Menus().IsRegistered(kMenuGroups[i]);
        boxes[i]->checked = registered[i];
    }
    form.cbi.checked = Values.InstallDef;
    form.cbe.checked = Values.EditDef;
    form.cbf.checked = Values.IFODef;
    form.cbf2.checked = Values.VFODef;
    CheckEditor(Values.EditMeType, form.rb11, form.rb12, form.rb13);
    form.yours1.text = Values.EditMeProg;
    CheckEditor(Values.EditMeType2, form.rb21, form.rb22, form.rb23);
    form.yours2.text = Values.EditMeProg2;
    form.cba.checked = Values.SoundOnly;
    return registered;
}

void TMainfrm::ApplyOptions(const TOptionsfrm& form, const MenuStates& registered) {
    Values.Setup = true;
    TakeChosenUser(form);
    SetConvPath(Values, form.edm.text);
    Values.SourceFolder = form.edd.text;
    Values.InstallDef = form.cbi.checked;
    Values.IFODef = form.cbf.checked;
    Values.VFODef = form.cbf2.checked;
    Values.EditDef = form.cbe.checked;
    TakeEditorChoices(form);
    Values.SoundOnly = form.cba.checked;
    ApplyMenuGroups(form, registered);
    MakeDefaultFolder();
    SaveStoredSettings();
    if (!choice.FromHandheld()) RefreshInstallAfter();
    view_.Refresh();
}

void TMainfrm::SaveStoredSettings() {
    if (!Values.Setup) return;
    SaveSettings(*store_, Values, &stored_);
    stored_ = Values;
}

// Another user serves this run only; the next start takes the desktop's last user.
void TMainfrm::TakeChosenUser(const TOptionsfrm& form) {
    if (form.ItemIndex < 0 || form.ItemIndex >= static_cast<int>(form.Users.size())) return;
    if (form.Users[form.ItemIndex] == rememberedUser_) return;
    GetPilotUser(registry_, *this, form.ItemIndex, User);
    Caption = CaptionWithUser();
}

void TMainfrm::TakeEditorChoices(const TOptionsfrm& form) {
    Values.EditMeType = ChosenEditor(Values.EditMeType, form.rb11, form.rb12, form.rb13);
    Values.EditMeProg = std::string(Trim(form.yours1.text, kBlanksAndControls));
    Values.EditMeType2 = ChosenEditor(Values.EditMeType2, form.rb21, form.rb22, form.rb23);
    Values.EditMeProg2 = std::string(Trim(form.yours2.text, kBlanksAndControls));
    ShowEditorSetting();
}

// Only a group whose box was changed is touched, so a group registered by another
// install is left as it is unless the user asks otherwise.
void TMainfrm::ApplyMenuGroups(const TOptionsfrm& form, const MenuStates& registered) {
    auto boxes = MenuBoxes(form);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->checked == registered[i]) continue;
        if (boxes[i]->checked)
            Menus().Register(kMenuGroups[i]);
        else
            Menus().Unregister(kMenuGroups[i]);
    }
}

// The default folder is made one level deep; when that fails nothing of this run is
// saved and the dialog's action stays off.
void TMainfrm::MakeDefaultFolder() {
    const std::string& folder = Values.SourceFolder;
    if (folder.empty() || FolderExists(folder)) return;
    if (::mkdir(folder.c_str(), 0777) == 0) return;
    Values.Setup = false;
    messages_.ErrorMsg("Unable to create default doc directory \"" + folder + "\".");
}

// "Install after" follows whether an install tool is there now; a box that stays
// enabled keeps the user's choice.
void TMainfrm::RefreshInstallAfter() {
    followUpBox.enabled = InstallerAvailable();
    if (!followUpBox.enabled) choice.installAfter = false;
    SetButtonHints();
}

}  // namespace vel::ferrovo
