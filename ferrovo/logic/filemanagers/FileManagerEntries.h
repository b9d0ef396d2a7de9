#pragma once
// What each file manager is given for a group of menu commands: the texts of the
// files that make the commands appear, built from one table of actions.
//
// Every entry starts the program with the group's switch and the one file chosen,
// as the registered command does:
//   KDE Dolphin        kio/servicemenus/ferrovo-<id>.desktop   (by MIME type; executable)
//   Nemo               nemo/actions/ferrovo-<id>.nemo_action   (by extension)
//   PCManFM-Qt, Caja   file-manager/actions/ferrovo-<id>.desktop (by MIME type and name)
//   Nautilus           nautilus/scripts/<caption>              (a script that checks
//                                                              the extension; executable)
//   Thunar             actions in Thunar/uca.xml (by name pattern), see ThunarActions.h
// The install group instead gets applications/ferrovo-install.desktop, the
// application that opens handheld files with /I.
#include <string>
#include <vector>

#include "ferrovo/logic/MenuGroup.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"

namespace vel {

// The kinds of handheld file, told apart by the type and creator at offset 60
// (the MIME package that teaches them to the desktop is MimePackage.h).
inline constexpr const char* kVelmoraDatabaseType = "application/x-velmora-database";
inline constexpr const char* kPilotDocType = "application/x-pilot-doc";
inline constexpr const char* kJFileDatabaseType = "application/x-jfile-database";
// The desktop's own type for Palm files that are none of these.
inline constexpr const char* kPalmType = "application/vnd.palm";

struct FileManagerAction {
    MenuGroup group;
    std::string id;       // in file names and Thunar's unique-id
    std::string caption;  // the menu text, as the registry's verb
    std::vector<std::string> extensions;  // lower case, without the dot
    std::vector<std::string> mimeTypes;
};

// The actions of a group; none for the install group.
std::vector<FileManagerAction> ActionsOf(MenuGroup group);

// A file to write, relative to the data folder ($XDG_DATA_HOME).
struct MenuFile {
    std::string relativePath;
    std::string content;
    bool executable = false;
};

// The files of every file manager but Thunar for the group.
std::vector<MenuFile> MenuFilesOf(MenuGroup group, const std::string& program);

// Thunar's actions for the group.
std::vector<ThunarAction> ThunarActionsOf(MenuGroup group, const std::string& program);

// The install group's application entry and the types it opens.
inline constexpr const char* kInstallDesktopId = "ferrovo-install.desktop";
MenuFile InstallApplicationEntry(const std::string& program);
std::vector<std::string> InstallMimeTypes();

}  // namespace vel
