#pragma once
// Thunar's custom actions live in one file, $XDG_CONFIG_HOME/Thunar/uca.xml, beside
// the user's own:
//   <actions>
//     <action><icon/><name/><submenu/><unique-id/><command/><description/>
//             <range/><patterns/><other-files/><text-files/>...</action>
//   </actions>
// The file is read and rewritten as XML, so every action of the user's, and any
// comment or unknown element, passes through unchanged; ours are told by their
// unique-id.
#include <set>
#include <string>
#include <vector>

namespace vel {

struct ThunarAction {
    std::string uniqueId;
    std::string name;
    std::string command;   // %f stands for the chosen file, quoted by Thunar
    std::string patterns;  // "*.pdb;*.PDB"
    // Which files by their content type Thunar shows it on besides the patterns:
    // "text-files", "other-files" (and Thunar's "audio-files", "image-files", ...).
    std::vector<std::string> fileClasses;
};

// Removes the actions whose unique-id is in removeIds and adds actions (after the
// others). A missing file is made. False, with the file untouched, when the file
// is not an actions list Thunar could read or cannot be written; errorNumber then
// tells why when the system did.
bool UpdateThunarActions(const std::string& path, const std::vector<ThunarAction>& actions,
                         const std::set<std::string>& removeIds, int& errorNumber);

// True when the file reads as an actions list that holds no action.
bool ThunarActionsAreEmpty(const std::string& path);

// The unique-ids of the actions in the file; empty when it is missing or unreadable.
std::vector<std::string> ThunarActionIds(const std::string& path);

}  // namespace vel
