/*
 * Maps each menu group to its command-line name, its switch, the program it starts and the tail of
 * its registered command. The switch statements cover every enumerator. GroupNamed finds a group
 * by searching kMenuGroups with GroupName.
 */
#include "ferrovo/logic/MenuGroup.h"

#include <unistd.h>

#include "platform/TextCase.h"

namespace vel {

std::string_view GroupName(MenuGroup group) {
    switch (group) {
        case MenuGroup::Doc:
            return "doc";
        case MenuGroup::Db:
            return "db";
        case MenuGroup::Update:
            return "update";
        case MenuGroup::Install:
            return "install";
        case MenuGroup::OpenInSpreadsheet:
            return "spreadsheet";
    }
    // Reached only for a value outside the enumerators; it gives a name that GroupNamed never
    // matches.
    return "";
}

std::optional<MenuGroup> GroupNamed(std::string_view name) {
    for (MenuGroup group : kMenuGroups)
        if (EqualsNoCase(name, GroupName(group))) return group;
    return std::nullopt;
}

std::string_view GroupSwitch(MenuGroup group) {
    switch (group) {
        case MenuGroup::Doc:
            return "";
        case MenuGroup::Db:
            return "/D";
        case MenuGroup::Update:
            return "/U";
        case MenuGroup::Install:
            return "/I";
        case MenuGroup::OpenInSpreadsheet:
            return "open";
    }
    return "";
}

std::string GroupProgram(MenuGroup group, const std::string& frontEnd) {
    if (group != MenuGroup::OpenInSpreadsheet) return frontEnd;
    auto slash = frontEnd.rfind('/');
    std::string beside =
        (slash == std::string::npos ? std::string() : frontEnd.substr(0, slash + 1)) + "velconv";
    // For example, "/usr/bin/ferrovo" gives "/usr/bin/velconv" when that file is executable.
    // Otherwise, and whenever frontEnd has no '/', the bare "velconv" is used.
    return slash != std::string::npos && ::access(beside.c_str(), X_OK) == 0 ? beside : "velconv";
}

std::string CommandSuffix(MenuGroup group) {
    std::string suffix = " ";
    if (!GroupSwitch(group).empty()) suffix.append(GroupSwitch(group)).append(" ");
    // For example, Doc gives " \"%1\"", Db gives " /D \"%1\"", and the spreadsheet group gives "
    // open \"%1\"".
    return suffix + "\"%1\"";
}

}  // namespace vel
