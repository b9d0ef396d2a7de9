#pragma once
// The groups of menu commands the front-end can put on the file manager's
// right-click menus, each starting a program with its own switch.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vel {

enum class MenuGroup {
    Doc,                // "Make Pilot Doc..." on .txt, "Make Text File..." on .pdb and .prc
    Db,                 // "Make Pilot DB..." on .csv, "Make CSV File..." on .pdb and .prc
    Update,             // "Update Pilot PDB..." and "Update Pilot PRC..."
    Install,            // opening .pdb and .prc files installs them for the next HotSync
    OpenInSpreadsheet,  // "Open in Spreadsheet" on Velmora .pdb files
};

// In the order they are registered and shown; "all" names every one.
inline constexpr std::array<MenuGroup, 5> kMenuGroups = {MenuGroup::Doc, MenuGroup::Db, MenuGroup::Update,
                                                         MenuGroup::Install, MenuGroup::OpenInSpreadsheet};

// Those "--register all" registers: the conversions. The install group (which queues
// files for a HotSync) and the spreadsheet (which needs a spreadsheet program) are
// registered only when named, or checked in the options; "--unregister all" removes
// every group.
inline constexpr std::array<MenuGroup, 3> kRegisterAllGroups = {MenuGroup::Doc, MenuGroup::Db,
                                                                MenuGroup::Update};

// "doc", "db", "update", "install", "spreadsheet": the names used on the command line.
std::string_view GroupName(MenuGroup group);
std::optional<MenuGroup> GroupNamed(std::string_view name);

// The switch the group's commands start their program with: "", "/D", "/U" or "/I"
// for this front-end; the command "open" for velconv (the spreadsheet group).
std::string_view GroupSwitch(MenuGroup group);

// The program the group's commands start: frontEnd itself, or for the spreadsheet
// group the velconv beside it (by its bare name, found on PATH, when none is there).
std::string GroupProgram(MenuGroup group, const std::string& frontEnd);

// What follows the program's path in the group's registered command: the switch,
// then the file in double quotes, e.g. " /D \"%1\"".
std::string CommandSuffix(MenuGroup group);

}  // namespace vel
