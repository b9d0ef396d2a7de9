// The start of the program and its end: settings, HotSync user, command line, the
// kind of the handheld file, the install mode, the first use and the options.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
#include "hotsync/HotSyncDataHint.h"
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

// A program in a folder of the system's programs, or in one the user cannot change or
// does not own, was put there by whoever installed it (/usr/bin by the package): it
// needs no moving.
bool IsInstalledProgram(const std::string& programPath) {
    auto slash = programPath.rfind('/');
    if (slash == std::string::npos) return false;
    std::string folder = slash == 0 ? "/" : programPath.substr(0, slash);
    for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin", "/usr/games", "/usr/lib/velmora"})
        if (folder == system) return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    return info.st_uid != ::geteuid() || (::access(folder.c_str(), W_OK) != 0 && errno == EACCES);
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
      programPath_(parts.programPath),
      run_(RunParts{registry_, messages_, dialogs_, Values, User,
                    [this] { return Menus().IsOwnInstallerRegistered(); }, *this}) {
    convertButton.text = "Make Doc";
    optionsButton.text = "&Options...";
    closeButton.text = "Close";
    followUpBox.text = "&Install after";
    editButton.text = "&Edit now";
    jfileButton.text = "&JFile";
    velmoraButton.text = "&Velm";
    informationBox.text = "&Use .ifo's";
    sourceLabel.text = "From file:";
    targetLabel.text = "To file:";
    titleLabel.text = "&Title:";
    sourceEdit.enabled = true;
    jfileButton.visible = velmoraButton.visible = informationBox.visible = kindLabel.visible = false;
}

TMainfrm::~TMainfrm() = default;

void TMainfrm::ShowUserDataError(const std::string& text, const std::string& caption) {
    if (quietUserData_) return;
    // Installing is what needs the HotSync data: the box says how to point us at it.
    std::string shown = text;
    if (text == kHotSyncNotInstalled) shown += "\n" + HotSyncDataHint(registry_.Path());
    dialogs_.boxes.MessageWithSound(shown, caption, MessageIcon::Error, MessageButtons::Ok,
                                    messages_.BeepOnError);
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
    run_.UseStore(*store_);
    messages_.BeepOnQuestion = true;
    CsvFileClass = DetermineCsvFileClass(registry_);
    Values = LoadSettings(*store_, programPath_);
    stored_ = Values;
    return true;
}

// Only installing needs a HotSync user: a conversion goes on without one, quietly
// ("Install after" then says why it is off).
bool TMainfrm::FindUser(bool installing) {
    quietUserData_ = !installing;
    bool found = GetPilotUser(registry_, *this, User);
    quietUserData_ = false;
    if (!found && installing) {
        messages_.ErrorMsg("Ferrovo is unable to determine pilot user...aborting!");
        return false;
    }
    if (!found) User = PilotUser{};
    return true;
}

bool TMainfrm::Start(const std::vector<std::string>& args) {
    args_ = args;
    Invocation::Mode mode = ReadInvocation(args).mode;
    if (!FindUser(mode == Invocation::Mode::Install)) return false;
    if (!Values.Setup) {
        // After the first use the conversion asked for follows; the options alone end.
        if (!ShowOptions() || !Values.Setup || mode == Invocation::Mode::Options) {
            view_.Terminate();
            return true;
        }
    }
    Begin();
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
    run_.Temporary().RemoveIfEmpty();
    view_.Terminate();
}

// What the command line asks, once the user and the settings are known.
void TMainfrm::Begin() {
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
    SetUpDialog(run);
}

// The dialog set up for the file and shown; an automatic update goes on at once.
void TMainfrm::SetUpDialog(const Invocation& invocation) {
    run_.startFile = invocation.FileArg;
    run_.flags.UpdateMode = invocation.UpdateMode;
    std::string ext = ExtOf(run_.startFile);
    bool fromHandheld = EqualsNoCase(ext, ".PDB") || EqualsNoCase(ext, ".PRC");
    choice.direction = ConversionChoice::DirectionOf(invocation.DocMode, fromHandheld);
    Caption = CaptionWithUser();
    closeButton.hint = "Exit Ferrovo";
    optionsButton.hint = "Set Ferrovo options";
    if (!SourceSuits()) {
        Close();
        return;
    }
    // After the kind is known: an update's mode follows the kind of its file.
    ShowEditorSetting();
    if (choice.FromHandheld())
        SetUpPalmSource();
    else
        SetUpTextSource();
    SetButtonHints();
    view_.Refresh();
    view_.Reveal();
    if (run_.flags.UpdateMode) ConvertClick();
}

// A handheld file of a kind the mode can take, or a text of the mode's kind; what
// does not suit is told.
bool TMainfrm::SourceSuits() {
    // A word that names no file ("-x", a mistyped name) gets no dialog to convert it.
    if (!Exists(run_.startFile)) {
        messages_.ErrorMsg(Quoted(run_.startFile) + " does not exist.");
        return false;
    }
    if (choice.FromHandheld()) {
        run_.sourceKind = ClassifyPalmFile(run_.startFile, messages_);
        return ModeAllows();
    }
    std::string wrong = WrongKindMessage(run_.startFile, choice.Doc(), run_.flags.UpdateMode);
    if (!wrong.empty()) messages_.ErrorMsg(wrong);
    return wrong.empty();
}

// Whether the handheld file's kind suits the mode; the mode follows the kind in an
// automatic update.
bool TMainfrm::ModeAllows() {
    FileKind kind = run_.sourceKind;
    const std::string& file = run_.startFile;
    if (run_.flags.UpdateMode) {
        if (kind == fkUnknown) return false;
        choice.direction = ConversionChoice::DirectionOf(kind == fkDoc, true);
        return true;
    }
    if (choice.Doc()) {
        if (kind == fkDoc) return true;
        if (kind != fkUnknown)
            messages_.ErrorMsg(Quoted(file) + " is not a pilot doc file. It is a pilot DB file.");
        return false;
    }
    if (kind == fkJFile || kind == fkVelmora) return true;
    if (kind == fkDoc) messages_.ErrorMsg(Quoted(file) + " is not a pilot DB file. It is a pilot doc file.");
    return false;
}

void TMainfrm::InstallMode(const std::vector<std::string>& args) {
    Hidden = true;
    view_.Refresh();
    std::string file = args.size() > 1 ? args[1] : std::string();
    run_.startFile = file;
    // No file: nothing to install (a folder's name is no file to copy).
    if (file.empty()) return;
    HotSyncQueue queue(registry_, messages_, dialogs_, User, Values.SoundOnly);
    if (Exists(queue.InstalledName(file)) && !queue.AskOverwrite(file)) return;
    queue.CopyAndFlag(file);
}

bool TMainfrm::ShowOptions() {
    rememberedUser_ = User.PilotUser;
    // Started from a file manager the programs are where the package put them, so
    // Enter goes on with the setup; No stays one key away for a copy still to be moved.
    // An installed program (in a folder the user cannot write, as the package's) is in
    // its permanent place already and is not asked to be moved.
    if (!Values.Setup && !IsInstalledProgram(programPath_) &&
        !dialogs_.prompts.AskWarningYesNo(FirstUseText(NamesBeside(programPath_)),
                                          FrontEndPrompts::Default::Yes))
        return false;
    bool goOn = true;
    CheckRelocation(goOn);
    if (!goOn) return false;
    TOptionsfrm form(OptionsParts{registry_, *this, dialogs_, messages_, programPath_});
    MenuStates registered = FillOptions(form);
    if (dialogs_.options.ShowOptionsWindow(form)) ApplyOptions(form, registered);
    return true;
}

// Registered menus that run the program from another place mean it was moved: the
// user may register them again for this place.
void TMainfrm::CheckRelocation(bool& goOn) {
    std::vector<MenuGroup> registered;
    if (!MovedSinceRegistered(registered)) return;
    if (!AskToReinstall()) {
        goOn = false;
        return;
    }
    for (MenuGroup group : registered) Menus().Register(group);
}

// registered: the groups registered now, whether moved or not.
bool TMainfrm::MovedSinceRegistered(std::vector<MenuGroup>& registered) {
    MenuRegistration& menus = Menus();
    std::string running = LongPathName(programPath_);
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
    return moved;
}

bool TMainfrm::AskToReinstall() {
    std::string location;
    for (MenuGroup group : {MenuGroup::Doc, MenuGroup::Db, MenuGroup::Update})
        if (auto command = Menus().RegisteredCommand(group)) location = InstallLocation(*command, group);
    std::string text =
        "You are running Ferrovo from a location different from the location where it was initially "
        "installed.\n\n"
        "     Current install location:  " +
        Quoted(location) +
        "\n"
        "     You are running it from: " +
        Quoted(LongPathName(programPath_)) +
        "\n\n"
        "If you continue, it will be reinstalled for this new location. If you do not wish to do this, then "
        "press "
        "'No' and run it from its originally installed location. Do you want to reinstall it for this new "
        "location?.";
    return dialogs_.prompts.AskWarningYesNo(text, FrontEndPrompts::Default::No);
}

}  // namespace vel::ferrovo
