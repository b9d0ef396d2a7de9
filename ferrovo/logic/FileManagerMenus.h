#pragma once
// The registered menu commands made visible to the desktop's file managers, for the
// current user: KDE Dolphin, Nemo, Thunar, PCManFM-Qt and Caja, Nautilus (the files
// are described in filemanagers/FileManagerEntries.h). The install group makes this
// program the default application for handheld files in mimeapps.list instead.
// The first group installed also brings the MIME package that tells the handheld
// files apart; the last one removed takes it away again.
//
// Each group remembers what it installed (in the settings store, section
// "Desktop Files", one value per group): the files it wrote, the Thunar actions it
// added, and the default applications it replaced with their earlier values.
// Removing the group removes exactly that and puts those defaults back. A folder
// that does not exist yet is made, as its file manager may be installed later.
// A group is installed whole or not at all: when a file cannot be written or the
// record cannot be kept, what it wrote is taken away again, so nothing is left that
// no record names. Failures are told once on standard error.
#include <string>
#include <vector>

#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/MenuGroup.h"

namespace vel {

struct DesktopFolders {
    std::string dataHome;    // $XDG_DATA_HOME, or ~/.local/share
    std::string configHome;  // $XDG_CONFIG_HOME, or ~/.config

    static DesktopFolders FromEnvironment();
};

class FileManagerMenus {
public:
    FileManagerMenus(FrontEndSettings& settings, std::string programPath,
                     DesktopFolders folders = DesktopFolders::FromEnvironment());

    // Installs the group's entries, replacing what an earlier install of it left;
    // false, with nothing of the group left, when that failed.
    bool Install(MenuGroup group);
    // False when something could not be removed.
    bool Remove(MenuGroup group);
    bool IsInstalled(MenuGroup group) const;

    const DesktopFolders& Folders() const { return folders_; }

    // One thing installed: a file ("file", its path), a Thunar action ("thunar",
    // uca.xml and the unique-id), a default application ("default", mimeapps.list,
    // the type and the value it had before), or a shared list made for the entries
    // ("created", uca.xml or mimeapps.list), removed with the last group when
    // nothing else was put into it.
    struct Item {
        std::string kind;
        std::string target;
        std::string key;
        std::string value;
    };

private:
    std::vector<Item> Recorded(const std::string& name) const;
    bool Record(const std::string& name, const std::vector<Item>& items);
    bool RemoveItems(const std::vector<Item>& items);
    bool WriteFile(const std::string& relativePath, const std::string& content, bool executable,
                   std::vector<Item>& record);
    bool InstallMimePackage();
    bool NoteCreated(const std::string& path);
    bool RemoveSharedIfUnused();
    void InstallThunarActions(MenuGroup group, std::vector<Item>& record);
    void InstallDefaultApplication(std::vector<Item>& record);

    FrontEndSettings& settings_;
    std::string programPath_;
    DesktopFolders folders_;
};

}  // namespace vel
