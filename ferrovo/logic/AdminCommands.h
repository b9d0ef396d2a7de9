#pragma once
// The switches for scripts and administrators, which need no display:
//   ferrovo --register GROUPS [--default]
//                                 registers the groups' menu commands (--default: the
//                                 install group opens handheld files on a double-click),
//                                 then tells that Thunar must be restarted
//   ferrovo --unregister GROUPS   removes them
//   ferrovo --registered          prints each group and whether it is registered,
//                                 then which file managers show the entries
// GROUPS is a comma-separated list of doc, db, update, install, spreadsheet, or all
// (to register: the conversions doc, db and update; to unregister: every group).
// These run the same routines as the options window.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// The exit status when args (without the program name) hold one of these switches:
// 0 when done, 1 when a group could not be registered (nothing of it is left) or
// removed, 2 for a wrong group name or a missing list. Nothing when they hold
// none, and the program starts as usual.
std::optional<int> RunAdminCommand(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err);

}  // namespace vel
