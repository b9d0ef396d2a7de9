#pragma once
// The registered menu commands made visible to the desktop's file managers, for the
// current user: KDE Dolphin, Nemo, Thunar, PCManFM-Qt and Caja, Nautilus (the files
// are described in filemanagers/FileManagerEntries.h). The install group instead
// offers this program to open handheld files, made their default application in
// mimeapps.list only when the user asks for that.
// The first group installed also brings the MIME package that tells the handheld
// files apart; the last one removed takes it away again.
//
// Each group remembers what it installed (in the settings store, section
// "Desktop Files", one value per group): the files it wrote (with a digest of what
// they held), the Thunar actions it added, and the default applications it replaced
// with their earlier values. The record is written before each file is, so nothing
// is ever left that no record names. Removing the group removes exactly that and
// puts those defaults back; a file the user has changed since stays. A folder that
// does not exist yet is made (and noted), as its file manager may be installed
// later; the last removal takes the folders made away again when they are empty,
// with the MIME database generated in a MIME folder made for the package.
// A file of ours' name that is not ours (the user's own Nautilus script, a link) is
// never written nor removed, and a file the user made read-only is never written:
// each is told and skipped. uca.xml and mimeapps.list are changed under their
// folder's lock, and one install or removal runs at a time.
// A group is installed whole or not at all: when a file cannot be written or the
// record cannot be kept, what it wrote is taken away again. Failures are told once
// on standard error.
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

    // Whether installing the install group also makes it the default application of
    // the handheld files it means (in mimeapps.list, the earlier defaults recorded to
    // be put back); off unless the user asks, so that a double-click on a database
    // shows it in velconv's viewer.
    void SetInstallIsDefault(bool on) { installIsDefault_ = on; }

    // One thing installed: a file ("file", its path, the digest of its content), a
    // Thunar action ("thunar", uca.xml and the unique-id), a default application
    // ("default", mimeapps.list, the type and the value it had before), a shared list
    // made for the entries ("created", the uca.xml or mimeapps.list behind any link;
    // "blank" and its bytes for a file that held only white space), removed (or put
    // back) with the last group when nothing else was put into it, or a folder made
    // ("folder"), removed with the last group when empty.
    struct Item {
        std::string kind;
        std::string target;
        std::string key;
        std::string value;
    };

private:
    std::vector<Item> Recorded(const std::string& name) const;
    bool Record(const std::string& name, const std::vector<Item>& items);
    bool AddShared(const Item& item);
    bool MakeFolders(const std::string& folder);
    bool RemoveItems(const std::vector<Item>& items);
    bool RemoveOwnFile(const Item& item);
    // Each writes the record (recordName's) before the file; false when the record
    // could not be kept or the file not written.
    bool WriteFile(const std::string& relativePath, const std::string& content, bool executable,
                   std::vector<Item>& record, const std::string& recordName);
    bool InstallMimePackage();
    bool NoteCreated(const std::string& path);
    bool IsUnusedCreatedFile(const std::string& path) const;
    void PutBackCreated(const Item& item);
    bool RemoveSharedIfUnused();
    void TellSkipped(const std::string& path, int error);
    // False only when the record could not be kept; a list that refuses the entries
    // is told and skipped.
    bool InstallThunarActions(MenuGroup group, std::vector<Item>& record, const std::string& name);
    bool InstallApplication(std::vector<Item>& record, const std::string& name);

    FrontEndSettings& settings_;
    std::string programPath_;
    DesktopFolders folders_;
    bool installIsDefault_ = false;
};

}  // namespace vel
