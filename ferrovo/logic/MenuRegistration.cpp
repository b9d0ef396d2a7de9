#include "ferrovo/logic/MenuRegistration.h"

#include "ferrovo/logic/FileManagerMenus.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"

namespace vel {
namespace {

constexpr const char* kClasses = "HKEY_CLASSES_ROOT";
constexpr const char* kDefaultCsvClass = "csvfiledb";
constexpr const char* kOwnName = "Ferrovo";
constexpr const char* kPdbOpen = "pdbFile\\Shell\\open\\command";
constexpr const char* kPrcOpen = "prcFile\\Shell\\open\\command";
constexpr const char* kInstallVerb = "Install...";

std::string ClassesKey(const std::string& key) { return JoinKey(kClasses, key); }

std::string CommandKey(const std::string& fileClass, const std::string& verb) {
    return fileClass + "\\Shell\\" + verb + "\\command";
}

bool IsOwnCommand(const std::optional<std::string>& command) {
    return command && ContainsNoCase(*command, kOwnName);
}

}  // namespace

std::string DetermineCsvFileClass(const Registry& registry) {
    auto name = registry.ReadString(ClassesKey(".csv"), "");
    return name && !name->empty() ? *name : std::string(kDefaultCsvClass);
}

MenuRegistration::MenuRegistration(Registry& registry, FrontEndSettings& settings, std::string programPath,
                                   std::string csvFileClass, std::function<std::string()> desktopPath,
                                   FileManagerMenus* fileManagers)
    : registry_(registry),
      settings_(settings),
      programPath_(std::move(programPath)),
      csvFileClass_(std::move(csvFileClass)),
      desktopPath_(std::move(desktopPath)),
      fileManagers_(fileManagers) {}

std::string MenuRegistration::CommandText(MenuGroup group) const { return programPath_ + CommandSuffix(group); }

std::optional<std::string> MenuRegistration::ReadDefault(const std::string& key) const {
    return registry_.ReadString(ClassesKey(key), "");
}

void MenuRegistration::WriteDefault(const std::string& key, const std::string& value) {
    if (!registry_.WriteString(ClassesKey(key), "", value))
        settings_.Failures().Report("the registry key " + ClassesKey(key) + " in " + registry_.Path());
}

void MenuRegistration::WriteCommand(const std::string& fileClass, const std::string& verb,
                                    const std::string& command) {
    WriteDefault(CommandKey(fileClass, verb), command);
}

void MenuRegistration::DeleteVerb(const std::string& fileClass, const std::string& verb) {
    std::string key = ClassesKey(fileClass + "\\Shell\\" + verb);
    if (registry_.KeyExists(key) && !registry_.DeleteKey(key))
        settings_.Failures().Report("(removing) the registry key " + key + " in " + registry_.Path());
}

void MenuRegistration::RegisterDocMenus() {
    WriteDefault(".txt", "txtfile");
    WriteDefault(".pdb", "pdbFile");
    WriteDefault(".prc", "prcFile");
    std::string command = CommandText(MenuGroup::Doc);
    WriteCommand("txtfile", "Make Pilot Doc...", command);
    WriteCommand("pdbFile", "Make Text File...", command);
    WriteCommand("prcFile", "Make Text File...", command);
    if (fileManagers_) fileManagers_->Install(MenuGroup::Doc);
}

void MenuRegistration::RegisterDbMenus() {
    if (ReadDefault(".csv") != csvFileClass_) WriteDefault(".csv", csvFileClass_);
    std::string command = CommandText(MenuGroup::Db);
    WriteCommand(csvFileClass_, "Make Pilot DB...", command);
    WriteCommand("pdbFile", "Make CSV File...", command);
    WriteCommand("prcFile", "Make CSV File...", command);
    if (fileManagers_) fileManagers_->Install(MenuGroup::Db);
}

void MenuRegistration::RegisterUpdateMenus() {
    std::string command = CommandText(MenuGroup::Update);
    WriteCommand("pdbFile", "Update Pilot PDB...", command);
    WriteCommand("prcFile", "Update Pilot PRC...", command);
    if (fileManagers_) fileManagers_->Install(MenuGroup::Update);
}

// On this desktop the group always becomes the program that opens .pdb and .prc
// files (the file managers' default application), so the open commands are written
// even where none existed: the registry then tells truly that the group is
// registered. "Install..." offers the install tool that was there before; when the
// open command already ran this front-end (registering again after a move), that
// is the one kept in OldInstaller, since the earlier front-end command would only
// start this program again, from where it no longer is.
void MenuRegistration::RegisterInstallMenus() {
    std::string previous;
    if (registry_.KeyExists(ClassesKey(kPdbOpen))) previous = ReadDefault(kPdbOpen).value_or("");
    std::string command = CommandText(MenuGroup::Install);
    WriteDefault(kPdbOpen, command);
    WriteDefault(kPrcOpen, command);

    bool previousIsOwn = IsOwnCommand(previous);
    if (!previousIsOwn) settings_.WriteString(FrontEndSettings::kSettings, "OldInstaller", previous);
    std::string installer = previousIsOwn ? PreviousInstaller() : previous;
    WriteCommand("pdbFile", kInstallVerb, installer);
    WriteCommand("prcFile", kInstallVerb, installer);
    if (fileManagers_) fileManagers_->Install(MenuGroup::Install);
}

void MenuRegistration::UnregisterDocMenus() {
    DeleteVerb("txtfile", "Make Pilot Doc...");
    DeleteVerb("pdbFile", "Make Text File...");
    DeleteVerb("prcFile", "Make Text File...");
    if (fileManagers_) fileManagers_->Remove(MenuGroup::Doc);
}

void MenuRegistration::UnregisterDbMenus() {
    if (ReadDefault(".csv") == std::optional<std::string>(kDefaultCsvClass)) {
        if (!registry_.DeleteKey(ClassesKey(".csv")))
            settings_.Failures().Report("(removing) the registry key " + ClassesKey(".csv") + " in " +
                                        registry_.Path());
    }
    DeleteVerb(csvFileClass_, "Make Pilot DB...");
    DeleteVerb("pdbFile", "Make CSV File...");
    DeleteVerb("prcFile", "Make CSV File...");
    if (fileManagers_) fileManagers_->Remove(MenuGroup::Db);
}

void MenuRegistration::UnregisterUpdateMenus() {
    DeleteVerb("pdbFile", "Update Pilot PDB...");
    DeleteVerb("prcFile", "Update Pilot PRC...");
    if (fileManagers_) fileManagers_->Remove(MenuGroup::Update);
}

// An empty install command to put back means there was no open command before the
// front-end made one; the open verb then goes rather than stay as an empty command.
void MenuRegistration::UnregisterInstallMenus() {
    std::string restore = PreviousInstaller();
    for (const char* fileClass : {"pdbFile", "prcFile"}) {
        std::string key = CommandKey(fileClass, "open");
        if (!registry_.KeyExists(ClassesKey(key))) continue;
        if (restore.empty())
            DeleteVerb(fileClass, "open");
        else
            WriteDefault(key, restore);
    }
    DeleteVerb("pdbFile", kInstallVerb);
    DeleteVerb("prcFile", kInstallVerb);
    if (fileManagers_) fileManagers_->Remove(MenuGroup::Install);
}

std::string MenuRegistration::PreviousInstaller() const {
    if (auto kept = settings_.ReadText(FrontEndSettings::kSettings, "OldInstaller")) return *kept;
    return AddBackslash(desktopPath_ ? desktopPath_() : std::string()) + "instapp.exe %1";
}

void MenuRegistration::Register(MenuGroup group) {
    switch (group) {
        case MenuGroup::Doc: RegisterDocMenus(); break;
        case MenuGroup::Db: RegisterDbMenus(); break;
        case MenuGroup::Update: RegisterUpdateMenus(); break;
        case MenuGroup::Install: RegisterInstallMenus(); break;
    }
}

void MenuRegistration::Unregister(MenuGroup group) {
    switch (group) {
        case MenuGroup::Doc: UnregisterDocMenus(); break;
        case MenuGroup::Db: UnregisterDbMenus(); break;
        case MenuGroup::Update: UnregisterUpdateMenus(); break;
        case MenuGroup::Install: UnregisterInstallMenus(); break;
    }
}

std::optional<std::string> MenuRegistration::RegisteredCommand(MenuGroup group) const {
    switch (group) {
        case MenuGroup::Doc: {
            auto command = ReadDefault(CommandKey("txtfile", "Make Pilot Doc..."));
            return command ? command : ReadDefault(CommandKey("txtfile", "Make Pilot Doc"));
        }
        case MenuGroup::Db: return ReadDefault(CommandKey(csvFileClass_, "Make Pilot DB..."));
        case MenuGroup::Update: return ReadDefault(CommandKey("pdbFile", "Update Pilot PDB..."));
        case MenuGroup::Install: return ReadDefault(kPdbOpen);
    }
    return std::nullopt;
}

bool MenuRegistration::IsOwnInstallerRegistered() {
    auto command = ReadDefault(kPdbOpen);
    ownInstallerCommand_ = command.value_or("");
    return IsOwnCommand(command);
}

bool MenuRegistration::IsRegistered(MenuGroup group) {
    if (group == MenuGroup::Install) return IsOwnInstallerRegistered();
    return IsOwnCommand(RegisteredCommand(group));
}

void MenuRegistration::RemoveObsoleteMenus() {
    if (settings_.ReadInteger(FrontEndSettings::kSettings, "MenusUpdated", 0) == 1) return;
    DeleteVerb("pdbFile", "Edit Pilot Doc...");
    DeleteVerb("prcFile", "Edit Pilot Doc...");
    settings_.WriteInteger(FrontEndSettings::kSettings, "MenusUpdated", 1);
}

}  // namespace vel
