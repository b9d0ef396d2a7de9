#pragma once
// What each file manager is given for a group of menu commands: the texts of the
// files that make the commands appear, built from one table of actions.
//
// Every entry starts the group's program with its switch and the one file chosen,
// as the registered command does. Each file manager gets the narrowest match it
// has; where it cannot tell the kinds apart, the program tells a wrong click what
// the file is and what the entry expects:
//   KDE Dolphin        kio/servicemenus/ferrovo-<id>.desktop   (executable) by MIME
//                      type with its subtypes, less excluded types. Dolphin types a
//                      file by its name first, so it sees the handheld databases only
//                      as the desktop's Palm files: the kinds' entries show on those
//                      (.pdb and .prc alike), not on e-books or doc files
//   Nemo               nemo/actions/ferrovo-<id>.nemo_action  by extension (the text
//                      files) or by exact MIME type (the handheld files; Nemo adds
//                      either condition to the other, so they are never combined)
//   PCManFM-Qt, Caja   file-manager/actions/ferrovo-<id>.desktop  by MIME type and
//                      name together (Caja only with its caja-actions extension)
//   Nautilus           nautilus/scripts/<caption>              (executable) on every
//                      file: each file chosen goes to the program, which tells a
//                      file of the wrong kind
//   Thunar             actions in Thunar/uca.xml by name pattern and Thunar's text
//                      or other files, see ThunarActions.h
// The install group instead gets applications/ferrovo-install.desktop, the
// application that opens handheld files with /I.
#include <string>
#include <vector>

#include "ferrovo/logic/MenuGroup.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"

namespace vel {

// The kinds of handheld file, told apart by the type and creator at offset 60
// (the MIME package that teaches them to the desktop is MimePackage.h; the names
// are those of engine/HandheldSignature.h).
inline constexpr const char* kVelmoraDatabaseType = "application/x-velmora-database";
inline constexpr const char* kPilotDocType = "application/x-pilot-doc";
inline constexpr const char* kJFileDatabaseType = "application/x-jfile-database";
// The desktop's own types: Palm files that are none of these, its doc files (of
// which ours are a kind), and the e-books that are a kind of Palm file too.
inline constexpr const char* kPalmType = "application/vnd.palm";
inline constexpr const char* kDesktopDocType = "application/x-aportisdoc";
inline constexpr const char* kEbookType = "application/x-mobipocket-ebook";

// The MIME types of the handheld files' table, each once, in its order.
std::vector<std::string> HandheldMimeTypes();

struct FileManagerAction {
    MenuGroup group;
    std::string id;                            // in file names and Thunar's unique-id
    std::string caption;                       // the menu text, as the registry's verb
    std::vector<std::string> extensions;       // lower case, without the dot
    std::vector<std::string> mimeTypes;        // exactly the kinds, as the content shows them
    std::vector<std::string> dolphinTypes;     // as Dolphin sees them, with subtypes
    std::vector<std::string> dolphinExcluded;  // subtypes of those that are no such kind
    bool handheld = false;                     // .pdb/.prc files rather than text files
};

// The actions of a group; none for the install group.
std::vector<FileManagerAction> ActionsOf(MenuGroup group);

// A file to write, relative to the data folder ($XDG_DATA_HOME).
struct MenuFile {
    std::string relativePath;
    std::string content;
    bool executable = false;
};

// The files of every file manager but Thunar for the group; program is this
// front-end (the spreadsheet group starts the velconv beside it, MenuGroup.h).
std::vector<MenuFile> MenuFilesOf(MenuGroup group, const std::string& program);

// Thunar's actions for the group.
std::vector<ThunarAction> ThunarActionsOf(MenuGroup group, const std::string& program);

// The install group's application entry, "Install with Ferrovo", and the types it
// opens: the handheld files it means, not the desktop's Palm files at large (an
// e-book or a handheld application is no file to queue for a HotSync).
inline constexpr const char* kInstallDesktopId = "ferrovo-install.desktop";
MenuFile InstallApplicationEntry(const std::string& program);
std::vector<std::string> InstallMimeTypes();

// Of InstallMimeTypes, those the install group may make its own the default for in
// the mimeapps.list at path: not a type whose default the user chose (one that is
// not ours), nor a doc file while the user chose a program for the desktop's doc
// files, of which ours are a kind.
std::vector<std::string> DefaultTypesToClaim(const std::string& mimeappsPath);

}  // namespace vel
