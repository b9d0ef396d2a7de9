#include "ferrovo/logic/MenuGroup.h"

#include "platform/TextCase.h"

namespace vel {

std::string_view GroupName(MenuGroup group) {
    switch (group) {
        case MenuGroup::Doc: return "doc";
        case MenuGroup::Db: return "db";
        case MenuGroup::Update: return "update";
        case MenuGroup::Install: return "install";
        case MenuGroup::OpenInSpreadsheet: return "spreadsheet";
    }
    return "";
}

std::optional<MenuGroup> GroupNamed(std::string_view name) {
    for (MenuGroup group : kMenuGroups)
        if (EqualsNoCase(name, GroupName(group))) return group;
    return std::nullopt;
}

std::string_view GroupSwitch(MenuGroup group) {
    switch (group) {
        case MenuGroup::Doc: return "";
        case MenuGroup::Db: return "/D";
        case MenuGroup::Update: return "/U";
        case MenuGroup::Install: return "/I";
    }
    return "";
}

std::string CommandSuffix(MenuGroup group) {
    std::string suffix = " ";
    if (!GroupSwitch(group).empty()) suffix.append(GroupSwitch(group)).append(" ");
    return suffix + "\"%1\"";
}

}  // namespace vel
