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
constexpr const char* kSpreadsheetVerb = "Open in Spreadsheet";
constexpr const char* kSpreadsheetProgram = "velconv";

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

std::string MenuRegistration::CommandText(MenuGroup group) const {
    return GroupProgram(group, programPath_) + CommandSuffix(group);
}

std::optional<std::string> MenuRegistration::ReadDefault(const std::string& key) const {
    return registry_.ReadString(ClassesKey(key), "");
}

namespace {

// The outermost key of the path that does not exist yet: the one a write would make.
std::string FirstMissingKey(const Registry& registry, const std::string& key) {
    for (std::size_t at = key.find('\\');; at = key.find('\\', at + 1)) {
        std::string prefix = key.substr(0, at);
        if (!registry.KeyExists(prefix)) return prefix;
        if (at == std::string::npos) return {};
    }
}

}  // namespace

void MenuRegistration::WriteValue(const std::string& key, const std::string& name, const std::string& value) {
    // A registration stops at its first failure; a removal goes on.
    if (failed_ && registering_) return;
    Change change{key, name, registry_.ReadString(key, name), FirstMissingKey(registry_, key)};
    if (!registry_.WriteString(key, name, value)) {
        failed_ = true;
        settings_.Failures().Report("the registry key " + key + " in " + registry_.Path());
        return;
    }
    changes_.push_back(std::move(change));
}

// Last change first, so a key made by an earlier write goes after the values
// written into it later.
void MenuRegistration::Undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        bool undone = !change->madeKey.empty() ? registry_.DeleteKey(change->madeKey)
                      : change->previous ? registry_.WriteString(change->key, change->name, *change->previous)
                                         : registry_.DeleteValue(change->key, change->name);
        if (!undone)
            settings_.Failures().Report("(putting back) the registry key " + change->key + " in " +
                                        registry_.Path());
    }
    changes_.clear();
}

void MenuRegistration::WriteDefault(const std::string& key, const std::string& value) {
    WriteValue(ClassesKey(key), "", value);
}

void MenuRegistration::WriteCommand(const std::string& fileClass, const std::string& verb,
                                    const std::string& command) {
    WriteDefault(CommandKey(fileClass, verb), command);
}

// A key another run took away meanwhile counts as removed: only one that is still
// there failed.
void MenuRegistration::DeleteKey(const std::string& key) {
    if (registry_.DeleteKey(key) || !registry_.KeyExists(key)) return;
    failed_ = true;
    settings_.Failures().Report("(removing) the registry key " + key + " in " + registry_.Path());
}

void MenuRegistration::DeleteVerb(const std::string& fileClass, const std::string& verb) {
    DeleteKey(ClassesKey(fileClass + "\\Shell\\" + verb));
}

void MenuRegistration::WriteDocKeys() {
    WriteDefault(".txt", "txtfile");
    WriteDefault(".pdb", "pdbFile");
    WriteDefault(".prc", "prcFile");
    std::string command = CommandText(MenuGroup::Doc);
    WriteCommand("txtfile", "Make Pilot Doc...", command);
    WriteCommand("pdbFile", "Make Text File...", command);
    WriteCommand("prcFile", "Make Text File...", command);
}

void MenuRegistration::WriteDbKeys() {
    if (ReadDefault(".csv") != csvFileClass_) WriteDefault(".csv", csvFileClass_);
    std::string command = CommandText(MenuGroup::Db);
    WriteCommand(csvFileClass_, "Make Pilot DB...", command);
    WriteCommand("pdbFile", "Make CSV File...", command);
    WriteCommand("prcFile", "Make CSV File...", command);
}

void MenuRegistration::WriteUpdateKeys() {
    std::string command = CommandText(MenuGroup::Update);
    WriteCommand("pdbFile", "Update Pilot PDB...", command);
    WriteCommand("prcFile", "Update Pilot PRC...", command);
}

// On this desktop the group always becomes the program that opens .pdb and .prc
// files (the file managers' default application), so the open commands are written
// even where none existed: the registry then tells truly that the group is
// registered. "Install..." offers the install tool that was there before; when the
// open command already ran this front-end (registering again after a move), that
// is the one kept in OldInstaller, since the earlier front-end command would only
// start this program again, from where it no longer is.
void MenuRegistration::WriteInstallKeys() {
    std::string previous;
    if (registry_.KeyExists(ClassesKey(kPdbOpen))) previous = ReadDefault(kPdbOpen).value_or("");
    std::string command = CommandText(MenuGroup::Install);
    WriteDefault(kPdbOpen, command);
    WriteDefault(kPrcOpen, command);

    bool previousIsOwn = IsOwnCommand(previous);
    std::string installer = previousIsOwn ? PreviousInstaller() : previous;
    if (!previousIsOwn)
        WriteValue(JoinKey(settings_.Key(), FrontEndSettings::kSettings), "OldInstaller", previous);
    WriteCommand("pdbFile", kInstallVerb, installer);
    WriteCommand("prcFile", kInstallVerb, installer);
}

// Velmora databases open in the spreadsheet program through velconv, which this
// front-end does not start: the command is velconv's own.
void MenuRegistration::WriteSpreadsheetKeys() {
    WriteDefault(".pdb", "pdbFile");
    WriteCommand("pdbFile", kSpreadsheetVerb, CommandText(MenuGroup::OpenInSpreadsheet));
}

void MenuRegistration::RemoveSpreadsheetKeys() { DeleteVerb("pdbFile", kSpreadsheetVerb); }

void MenuRegistration::RemoveDocKeys() {
    DeleteVerb("txtfile", "Make Pilot Doc...");
    DeleteVerb("pdbFile", "Make Text File...");
    DeleteVerb("prcFile", "Make Text File...");
}

void MenuRegistration::RemoveDbKeys() {
    if (ReadDefault(".csv") == std::optional<std::string>(kDefaultCsvClass)) DeleteKey(ClassesKey(".csv"));
    DeleteVerb(csvFileClass_, "Make Pilot DB...");
    DeleteVerb("pdbFile", "Make CSV File...");
    DeleteVerb("prcFile", "Make CSV File...");
}

void MenuRegistration::RemoveUpdateKeys() {
    DeleteVerb("pdbFile", "Update Pilot PDB...");
    DeleteVerb("prcFile", "Update Pilot PRC...");
}

// An empty install command to put back means there was no open command before the
// front-end made one; the open verb then goes rather than stay as an empty command.
void MenuRegistration::RemoveInstallKeys() {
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
}

std::string MenuRegistration::PreviousInstaller() const {
    if (auto kept = settings_.ReadText(FrontEndSettings::kSettings, "OldInstaller")) return *kept;
    return AddBackslash(desktopPath_ ? desktopPath_() : std::string()) + "instapp.exe %1";
}

bool MenuRegistration::Register(MenuGroup group) {
    failed_ = false;
    registering_ = true;
    changes_.clear();
    switch (group) {
        case MenuGroup::Doc:
            WriteDocKeys();
            break;
        case MenuGroup::Db:
            WriteDbKeys();
            break;
        case MenuGroup::Update:
            WriteUpdateKeys();
            break;
        case MenuGroup::Install:
            WriteInstallKeys();
            break;
        case MenuGroup::OpenInSpreadsheet:
            WriteSpreadsheetKeys();
            break;
    }
    // The file managers' files come after the registry has taken the keys, since
    // what they hold is recorded there too.
    if (!failed_ && fileManagers_ && !fileManagers_->Install(group)) failed_ = true;
    if (failed_) Undo();
    changes_.clear();
    registering_ = false;
    return !failed_;
}

bool MenuRegistration::Unregister(MenuGroup group) {
    failed_ = false;
    switch (group) {
        case MenuGroup::Doc:
            RemoveDocKeys();
            break;
        case MenuGroup::Db:
            RemoveDbKeys();
            break;
        case MenuGroup::Update:
            RemoveUpdateKeys();
            break;
        case MenuGroup::Install:
            RemoveInstallKeys();
            break;
        case MenuGroup::OpenInSpreadsheet:
            RemoveSpreadsheetKeys();
            break;
    }
    // Removal goes on past a failure: what can go, goes.
    bool removed = !failed_;
    changes_.clear();
    if (fileManagers_ && !fileManagers_->Remove(group)) removed = false;
    return removed;
}

std::optional<std::string> MenuRegistration::RegisteredCommand(MenuGroup group) const {
    switch (group) {
        case MenuGroup::Doc: {
            auto command = ReadDefault(CommandKey("txtfile", "Make Pilot Doc..."));
            return command ? command : ReadDefault(CommandKey("txtfile", "Make Pilot Doc"));
        }
        case MenuGroup::Db:
            return ReadDefault(CommandKey(csvFileClass_, "Make Pilot DB..."));
        case MenuGroup::Update:
            return ReadDefault(CommandKey("pdbFile", "Update Pilot PDB..."));
        case MenuGroup::Install:
            return ReadDefault(kPdbOpen);
        case MenuGroup::OpenInSpreadsheet:
            return ReadDefault(CommandKey("pdbFile", kSpreadsheetVerb));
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
    if (group == MenuGroup::OpenInSpreadsheet) {
        auto command = RegisteredCommand(group);
        return command && ContainsNoCase(*command, kSpreadsheetProgram);
    }
    return IsOwnCommand(RegisteredCommand(group));
}

void MenuRegistration::RemoveObsoleteMenus() {
    if (settings_.ReadInteger(FrontEndSettings::kSettings, "MenusUpdated", 0) == 1) return;
    DeleteVerb("pdbFile", "Edit Pilot Doc...");
    DeleteVerb("prcFile", "Edit Pilot Doc...");
    settings_.WriteInteger(FrontEndSettings::kSettings, "MenusUpdated", 1);
}

}  // namespace vel
