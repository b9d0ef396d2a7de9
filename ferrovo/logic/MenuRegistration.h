#pragma once
// The front-end's commands on the right-click menus of .txt, .csv, .pdb and .prc
// files, kept as file classes and verbs under HKEY_CLASSES_ROOT of the registry
// store, and made visible to the desktop's file managers as well.
//
// A command key is "<class>\Shell\<verb>\command"; its default value is the
// command text: the program's full path, not quoted, then the group's suffix
// (MenuGroup.h). The verb key's own default stays unset, so the verb is the
// caption. Classes: "txtfile" (.txt), "pdbFile" (.pdb), "prcFile" (.prc), and the
// class of .csv (CsvFileClass).
//
//   doc      .txt/.pdb/.prc -> txtfile/pdbFile/prcFile, and the commands
//            txtfile "Make Pilot Doc...", pdbFile and prcFile "Make Text File..."
//   db       .csv -> the csv class (written only when different), and the commands
//            <csv class> "Make Pilot DB...", pdbFile and prcFile "Make CSV File..."
//   update   pdbFile "Update Pilot PDB...", prcFile "Update Pilot PRC..."
//   install  pdbFile and prcFile "open" run the program with /I; "Install..."
//            keeps the install command that was there before
//   spreadsheet  .pdb -> pdbFile, and pdbFile "Open in Spreadsheet" running the
//            velconv beside the program: velconv open "%1"
// A group counts as registered when its first command contains "Ferrovo" in any
// letter case (the spreadsheet group: "velconv"). A group is registered whole or not
// at all: its registry keys are written first, which proves the registry can be
// written, then the file managers' files; when a write fails, the group's writes stop, what was written is
// undone, and the routine returns false. Failures are told once on standard error; no routine shows an error
// to the user.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/MenuGroup.h"
#include "platform/Registry.h"

namespace vel {

class FileManagerMenus;

// The class named by the default value of .csv, or "csvfiledb" when there is none.
std::string DetermineCsvFileClass(const Registry& registry);

class MenuRegistration {
public:
    // programPath: the running program's canonical path, written into the commands.
    // desktopPath: the HotSync desktop data folder, asked for only when an install
    // command must be put back and none was kept. fileManagers, when given, gets
    // the same commands installed into the file managers' own menus.
    MenuRegistration(Registry& registry, FrontEndSettings& settings, std::string programPath,
                     std::string csvFileClass, std::function<std::string()> desktopPath,
                     FileManagerMenus* fileManagers = nullptr);

    // True when the whole group was written (or removed).
    bool RegisterDocMenus() { return Register(MenuGroup::Doc); }
    bool RegisterDbMenus() { return Register(MenuGroup::Db); }
    bool RegisterUpdateMenus() { return Register(MenuGroup::Update); }
    bool RegisterInstallMenus() { return Register(MenuGroup::Install); }
    bool UnregisterDocMenus() { return Unregister(MenuGroup::Doc); }
    bool UnregisterDbMenus() { return Unregister(MenuGroup::Db); }
    bool UnregisterUpdateMenus() { return Unregister(MenuGroup::Update); }
    bool UnregisterInstallMenus() { return Unregister(MenuGroup::Install); }

    // Registering leaves nothing of the group behind when it fails; removing goes on
    // past a failure and removes what it can.
    bool Register(MenuGroup group);
    bool Unregister(MenuGroup group);
    bool IsRegistered(MenuGroup group);

    // The open command of .pdb files runs this front-end. The text read is kept
    // (OwnInstallerCommand) for the check whether the program has moved.
    bool IsOwnInstallerRegistered();
    const std::string& OwnInstallerCommand() const { return ownInstallerCommand_; }

    // The command text of the key that tells whether the group is registered;
    // nothing when that key has no command.
    std::optional<std::string> RegisteredCommand(MenuGroup group) const;

    // Once per user: removes the "Edit Pilot Doc..." menus of earlier versions.
    void RemoveObsoleteMenus();

    // The group's program's path (MenuGroup.h) followed by the group's suffix.
    std::string CommandText(MenuGroup group) const;
    const std::string& CsvFileClass() const { return csvFileClass_; }

private:
    void WriteDocKeys();
    void WriteDbKeys();
    void WriteUpdateKeys();
    void WriteInstallKeys();
    void WriteSpreadsheetKeys();
    void RemoveSpreadsheetKeys();
    void RemoveDocKeys();
    void RemoveDbKeys();
    void RemoveUpdateKeys();
    void RemoveInstallKeys();

    // What a registration changed in the registry, to put back when it fails: the
    // value as it was (nothing: there was none), or the key that the write made.
    struct Change {
        std::string key;
        std::string name;
        std::optional<std::string> previous;
        std::string madeKey;
    };
    void WriteValue(const std::string& key, const std::string& name, const std::string& value);
    void Undo();

    std::optional<std::string> ReadDefault(const std::string& key) const;
    void WriteDefault(const std::string& key, const std::string& value);
    void WriteCommand(const std::string& fileClass, const std::string& verb, const std::string& command);
    void DeleteKey(const std::string& key);
    void DeleteVerb(const std::string& fileClass, const std::string& verb);
    // The install command put back on removal: the one kept before, or the
    // desktop software's install tool.
    std::string PreviousInstaller() const;

    Registry& registry_;
    FrontEndSettings& settings_;
    std::string programPath_;
    std::string csvFileClass_;
    std::function<std::string()> desktopPath_;
    FileManagerMenus* fileManagers_;
    std::string ownInstallerCommand_;
    bool failed_ = false;  // a write of the group being registered or removed failed
    bool registering_ = false;
    std::vector<Change> changes_;
};

}  // namespace vel
