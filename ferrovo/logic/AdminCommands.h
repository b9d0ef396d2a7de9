#pragma once
// The switches for scripts and administrators, which need no display:
//   ferrovo --register GROUPS     registers the groups' menu commands
//   ferrovo --unregister GROUPS   removes them
//   ferrovo --registered          prints each group and whether it is registered,
//                                 then which file managers show the entries
// GROUPS is a comma-separated list of doc, db, update, install, spreadsheet, or all
// (all of them). These run the same routines as the options window.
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
