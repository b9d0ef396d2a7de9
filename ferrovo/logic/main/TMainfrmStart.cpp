// The start of the program and its end: settings, HotSync user, command line, the
// kind of the handheld file, the install mode, the first use and the options.
#include <sys/stat.h>

#include "ferrovo/logic/Exists.h"
#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/ProgramNames.h"
#include "ferrovo/logic/Quoted.h"
#include "ferrovo/logic/main/HotSyncQueue.h"
#include "ferrovo/logic/main/Invocation.h"
#include "ferrovo/logic/main/TMainfrm.h"
#include "ferrovo/logic/main/WrongKindMessage.h"
#include "ferrovo/logic/options/TOptionsfrm.h"
#include "hotsync/TUserData.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"

namespace vel::ferrovo {

namespace {

// The programs are named as the user finds them (ProgramNames.h).
std::string FirstUseText(const ProgramNames& names) {
    return "Before setting up Ferrovo you should move the following files to a permanent location:\n"
           "\n"
           "     " +
           names.front +
           "\n"
           "     " +
           names.makedoc +
           " (can be in your path)\n"
           "     " +
           names.jconv95 +
           " (can be in your path)\n"
           "     " +
           names.velconv +
           " (can be in your path)\n"
           "\n"
           "and then run " +
           names.front +
           " again from its new location. If you have already done this, then press "
           "'Yes' to continue with the setup, otherwise press 'No' and do the moves first. Thank you.";
}

// The install location named by a group's registered command: its text up to and
// with the first ".EXE" in any case; a program here has no extension, so without one
// it is the text before the group's suffix.
std::string InstallLocation(const std::string& command, MenuGroup group) {
    std::string folded = FoldCase(command);
    auto exe = folded.find(".exe");
    if (exe != std::string::npos) return command.substr(0, exe + 4);
    std::string suffix = FoldCase(CommandSuffix(group));
    if (folded.size() >= suffix.size() && folded.ends_with(suffix))
        return command.substr(0, command.size() - suffix.size());
    return command;
}

}  // namespace

TMainfrm::TMainfrm(const MainfrmParts& parts)
    : registry_(parts.registry),
      dialogs_(parts.dialogs),
      messages_(parts.messages),
      view_(parts.view),
      failures_(parts.failures),
      programPath_(parts.programPath) {
    OKbtn.text = "Make Doc";
    Optionsbtn.text = "&Options...";
    Cancelbtn.text = "Close";
    cb.text = "&Install after";
    Editbtn.text = "&Edit now";
    rbj.text = "&JFile";
    rbv.text = "&Velm";
    cb2.text = "&Use .ifo's";
    lFrom.text = "From file:";
    lTo.text = "To file:";
    lTtl.text = "&Title:";
    ed1.enabled = true;
    rbj.visible = rbv.visible = cb2.visible = Label1.visible = false;
}

TMainfrm::~TMainfrm() = default;

void TMainfrm::ShowUserDataError(const std::string& text, const std::string& caption) {
    if (quietUserData_) return;
    dialogs_.MessageWithSound(text, caption, MessageIcon::Error, MessageButtons::Ok, messages_.BeepOnError);
}

MenuRegistration& TMainfrm::Menus() {
    if (!menus_) {
        fileManagers_ = std::make_unique<FileManagerMenus>(*store_, programPath_);
        menus_ = std::make_unique<MenuRegistration>(
            registry_, *store_, programPath_, CsvFileClass,
            [this] { return TUserData(registry_, *this, kTitle).DesktopPath(); }, fileManagers_.get());
    }
    return *menus_;
}

bool TMainfrm::FormCreate() {
    store_ = std::make_unique<FrontEndSettings>(registry_, failures_, kTitle);
    messages_.BeepOnQuestion = true;
    CsvFileClass = DetermineCsvFileClass(registry_);
    Values = LoadSettings(*store_, programPath_);
    stored_ = Values;
    return true;
}

// Only installing needs a HotSync user: a conversion goes on without one, quietly
// ("Install after" then says why it is off).
bool TMainfrm::Start(const std::vector<std::string>& args) {
    args_ = args;
    bool installing = ReadInvocation(args).mode == Invocation::Mode::Install;
    quietUserData_ = !installing;
    bool found = GetPilotUser(registry_, *this, User);
    quietUserData_ = false;
    if (!found && installing) {
        messages_.ErrorMsg("Ferrovo is unable to determine pilot user...aborting!");
        return false;
    }
    if (!found) User = PilotUser{};
    if (!Values.Setup) {
        // After the first use the conversion asked for follows; the options alone end.
        if (!ShowOptions() || !Values.Setup || ReadInvocation(args).mode == Invocation::Mode::Options) {
            view_.Terminate();
            return true;
        }
    }
    view_.ShowDialog();
    return true;
}

std::string TMainfrm::CaptionWithUser() const {
    return User.PilotUser.empty() ? std::string(kTitle) : std::string(kTitle) + " [" + User.PilotUser + "]";
}

void TMainfrm::Close() {
    if (Closed) return;
    view_.CloseDialog();
}

void TMainfrm::FormClose() {
    if (Closed) return;
    Closed = true;
    SaveStoredSettings();
    temporary_.RemoveIfEmpty();
    view_.Terminate();
}

void TMainfrm::FormShow() {
    Menus().RemoveObsoleteMenus();
    Invocation run = ReadInvocation(args_);
    if (run.mode == Invocation::Mode::Options) {
        ShowOptions();
        Close();
        return;
    }
    if (run.mode == Invocation::Mode::Install) {
        InstallMode(args_);
        Close();
        return;
    }
    FileArg = run.FileArg;
    Flags.UpdateMode = run.UpdateMode;
    DocMode = run.DocMode;
    Caption = CaptionWithUser();
    std::string ext = ExtOf(FileArg);
    InputIsPalm = EqualsNoCase(ext, ".PDB") || EqualsNoCase(ext, ".PRC");
    Cancelbtn.hint = "Exit Ferrovo";
    Optionsbtn.hint = "Set Ferrovo options";
    ShowEditorSetting();
    if (InputIsPalm) {
        Kind = ClassifyPalmFile(FileArg, messages_);
        if (!ModeAllows()) {
            Close();
            return;
        }
    } else if (std::string wrong = WrongKindMessage(FileArg, DocMode, Flags.UpdateMode); !wrong.empty()) {
        messages_.ErrorMsg(wrong);
        Close();
        return;
    }
    if (InputIsPalm)
        SetUpPalmSource();
    else
        SetUpTextSource();
    SetButtonHints();
    view_.Refresh();
    view_.Reveal();
    if (Flags.UpdateMode) OKbtnClick();
}

// Whether the handheld file's kind suits the mode; the mode follows the kind in an
// automatic update.
bool TMainfrm::ModeAllows() {
    if (Flags.UpdateMode) {
        if (Kind == fkUnknown) return false;
        DocMode = Kind == fkDoc;
        return true;
    }
    if (DocMode) {
        if (Kind == fkDoc) return true;
        if (Kind != fkUnknown)
            messages_.ErrorMsg(Quoted(FileArg) + " is not a pilot doc file. It is a pilot DB file.");
        return false;
    }
    if (Kind == fkJFile || Kind == fkVelmora) return true;
    if (Kind == fkDoc)
        messages_.ErrorMsg(Quoted(FileArg) + " is not a pilot DB file. It is a pilot doc file.");
    return false;
}

void TMainfrm::InstallMode(const std::vector<std::string>& args) {
    Hidden = true;
    view_.Refresh();
    FileArg = args.size() > 1 ? args[1] : std::string();
    // No file: nothing to install (a folder's name is no file to copy).
    if (FileArg.empty()) return;
    HotSyncQueue queue(registry_, messages_, dialogs_, User, Values.SoundOnly);
    if (Exists(queue.InstalledName(FileArg)) && !queue.AskOverwrite(FileArg)) return;
    queue.CopyAndFlag(FileArg);
}

bool TMainfrm::ShowOptions() {
    rememberedUser_ = User.PilotUser;
    // Started from a file manager the programs are where the package put them, so
    // Enter goes on with the setup; No stays one key away for a copy still to be moved.
    if (!Values.Setup &&
        !dialogs_.AskWarningYesNo(FirstUseText(NamesBeside(programPath_)), FrontEndDialogs::Default::Yes))
        return false;
    bool goOn = true;
    CheckRelocation(goOn);
    if (!goOn) return false;
    TOptionsfrm form(OptionsParts{registry_, *this, dialogs_, messages_, programPath_});
    MenuStates registered = FillOptions(form);
    if (dialogs_.ShowOptionsWindow(form)) ApplyOptions(form, registered);
    return true;
}

// Registered menus that run the program from another place mean it was moved: the
// user may register them again for this place.
void TMainfrm::CheckRelocation(bool& goOn) {
    MenuRegistration& menus = Menus();
    std::string running = LongPathName(programPath_);
    std::vector<MenuGroup> registered;
    bool moved = false;
    for (MenuGroup group : kMenuGroups) {
        // The spreadsheet's command starts velconv, not this program.
        if (group == MenuGroup::OpenInSpreadsheet || !menus.IsRegistered(group)) continue;
        registered.push_back(group);
        std::string command = group == MenuGroup::Install ? menus.OwnInstallerCommand()
                                                          : menus.RegisteredCommand(group).value_or("");
        // The older doc key marks the group registered but is not compared.
        bool olderDocKey =
            group == MenuGroup::Doc &&
            !registry_.KeyExists("HKEY_CLASSES_ROOT\\txtfile\\Shell\\Make Pilot Doc...\\command");
        if (!olderDocKey && !TextEquals(command, running + CommandSuffix(group))) moved = true;
    }
    if (!moved) return;

    std::string location;
    for (MenuGroup group : {MenuGroup::Doc, MenuGroup::Db, MenuGroup::Update})
        if (auto command = menus.RegisteredCommand(group)) location = InstallLocation(*command, group);
    std::string text =
        "You are running Ferrovo from a location different from the location where it was initially "
        "installed.\n\n"
        "     Current install location:  " +
        Quoted(location) +
        "\n"
        "     You are running it from: " +
        Quoted(running) +
        "\n\n"
        "If you continue, it will be reinstalled for this new location. If you do not wish to do this, then "
        "press "
        "'No' and run it from its originally installed location. Do you want to reinstall it for this new "
        "location?.";
    if (!dialogs_.AskWarningYesNo(text, FrontEndDialogs::Default::No)) {
        goOn = false;
        return;
    }
    for (MenuGroup group : registered) menus.Register(group);
}

}  // namespace vel::ferrovo
