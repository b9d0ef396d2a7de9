#pragma once
// The conversion dialog's behaviour: the start of the program (its settings, the
// HotSync user, the command line, the handheld file's kind), the dialog set up for
// one of four directions, and the user's choice handed to the conversion run
// (ConversionRun) on OK. The window (TMainfrmWindow) shows the face and the choice
// and hands typing and clicks to the handlers.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ferrovo/logic/Control.h"
#include "ferrovo/logic/FrontEndDialogs.h"
#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/MenuGroup.h"
#include "ferrovo/logic/Settings.h"
#include "ferrovo/logic/SilentFailures.h"
#include "ferrovo/logic/main/ConversionChoice.h"
#include "ferrovo/logic/main/ConversionRun.h"
#include "ferrovo/logic/main/Invocation.h"
#include "ferrovo/logic/main/MainfrmView.h"
#include "ferrovo/logic/main/PilotUser.h"
#include "ferrovo/logic/main/RunFolder.h"
#include "hotsync/UserDataUi.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

namespace vel {
class FileManagerMenus;
class MenuRegistration;
class TOptionsfrm;
}  // namespace vel

// Ferrovo's conversion dialog has a namespace of its own, apart from velconv's
// main window (vel::TMainForm).
namespace vel::ferrovo {

struct MainfrmParts {
    Registry& registry;
    FrontEndDialogs dialogs;
    Messages& messages;
    MainfrmView& view;
    SilentFailures& failures;
    std::string programPath;  // the running program's canonical path
};

class TMainfrm : private UserDataUi, private RunFace {
public:
    static constexpr const char* kTitle = "Ferrovo";

    explicit TMainfrm(const MainfrmParts& parts);
    ~TMainfrm() override;

    // Opens the settings and loads them.
    bool FormCreate();
    // The rest of the start: the HotSync user, the first-use options, then what the
    // command line (args without the program's name) asks: the options, an install,
    // or the dialog set up for its file (an automatic update goes on at once). False,
    // after the error box, when the file is to be installed and no user can be found.
    bool Start(const std::vector<std::string>& args);
    // Closing the dialog: the settings are saved and the program ends.
    void FormClose();

    // The handlers of the dialog.
    void TargetTyped(const std::string& target);
    // The title as typed: Windows-1252 for the database, UTF-8 as typed, and the
    // characters the database cannot hold (a title holding any is refused on OK).
    void TitleTyped(const std::string& title, const std::string& typed, std::vector<char32_t> lacking);
    void TargetKindChosen(ConversionChoice::TargetKind kind);
    void ChoiceChanged();
    void ConvertClick();
    void EditNowClick();
    void CloseClick();
    void OptionsClick();
    void DisplayHint(const std::string& hint);

    // First use, relocation check and options window; false when it ended early.
    // After OK the options take effect at once and are saved; after Cancel nothing
    // changes.
    bool ShowOptions();

    // What the user asks of the conversion: the files, the title, the database kind
    // and the follow-ups, as the controls show them.
    ConversionChoice choice;
    // The rest of the dialog's face: captions, hints, and whether each control is
    // shown and enabled (the values are the choice's).
    Control sourceEdit, targetEdit, titleEdit;
    Control sourceLabel, targetLabel, titleLabel, kindLabel;
    Control convertButton, optionsButton, closeButton, editButton;
    Control followUpBox, informationBox, jfileButton, velmoraButton;
    std::string Caption = kTitle;
    std::string Panel[2];  // the status bar: hints and progress, the editor setting
    bool Hidden = false;   // width and height 0: nothing of the dialog is seen
    bool Closed = false;
    // What the conversion made when nothing else tells it (no install message, no
    // editor): shown for a moment as the program ends; empty otherwise.
    std::string MadeNotice;  // file-name bytes (UTF-8 here)

    std::string CsvFileClass;
    PilotUser User;
    Settings Values;
    FrontEndSettings& Store() { return *store_; }
    // The private folder of the run's temporary files.
    RunFolder& Temporary() { return run_.Temporary(); }

private:
    // Start-up (TMainfrmStart.cpp).
    void ShowUserDataError(const std::string& text, const std::string& caption) override;
    bool FindUser(bool installing);
    void Begin();
    void SetUpDialog(const Invocation& invocation);
    bool SourceSuits();
    bool ModeAllows();
    void InstallMode(const std::vector<std::string>& args);
    void CheckRelocation(bool& goOn);
    bool MovedSinceRegistered(std::vector<MenuGroup>& registered);
    bool AskToReinstall();
    void Close();
    // "Ferrovo [user]", or the title alone without a HotSync user.
    std::string CaptionWithUser() const;
    // The settings this run changed, written back (Settings.h).
    void SaveStoredSettings();

    // The options window (TMainfrmOptions.cpp): filled from the settings and the
    // registered menus, and applied after OK. registered: each group's state, in
    // the order of kMenuGroups, as detected when the window was filled.
    using MenuStates = std::array<bool, kMenuGroups.size()>;
    MenuStates FillOptions(TOptionsfrm& form);
    void ApplyOptions(const TOptionsfrm& form, const MenuStates& registered);
    void TakeChosenUser(const TOptionsfrm& form);
    void TakeEditorChoices(const TOptionsfrm& form);
    void ApplyMenuGroups(const TOptionsfrm& form, const MenuStates& registered);
    void MakeDefaultFolder();
    void RefreshInstallAfter();

    // Set-up (TMainfrm.cpp).
    void SetUpPalmSource();
    void SetUpTextSource();
    void SetUpDatabaseKind();
    std::string DefaultTarget(const std::string& ext);
    // The name of the database the CSV text replaces, else the title kept for the
    // file's base name, else the one its name proposes.
    std::string StoredTitle();
    // The kind of the database already where the CSV text's database goes; fkUnknown
    // when there is none.
    FileKind ReplacedDatabaseKind();
    void SetButtonHints();
    void ShowEditorSetting();
    void DisableAllControls();
    std::string InstallUnavailable();
    bool InstallerAvailable();
    void SetUpInstallAfter();
    void OfferInformationFile();

    // RunFace
    void Converting() override;
    void HideDialog() override;
    void Made(const std::string& file) override;

    MenuRegistration& Menus();

    Registry& registry_;
    FrontEndDialogs dialogs_;
    Messages& messages_;
    MainfrmView& view_;
    SilentFailures& failures_;
    std::string programPath_;
    std::unique_ptr<FrontEndSettings> store_;
    std::unique_ptr<FileManagerMenus> fileManagers_;
    std::unique_ptr<MenuRegistration> menus_;
    std::vector<std::string> args_;
    std::string rememberedUser_;
    Settings stored_;                     // the settings as this run last read or wrote them
    bool quietUserData_ = false;          // the HotSync directory's messages are not shown
    std::string typedTitle_;              // UTF-8, as the user typed it
    std::vector<char32_t> titleLacking_;  // what of it no title can hold
    ConversionRun run_;
};

}  // namespace vel::ferrovo
