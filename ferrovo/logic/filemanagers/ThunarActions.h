#pragma once
// Thunar's custom actions live in one file, $XDG_CONFIG_HOME/Thunar/uca.xml, beside
// the user's own:
//   <actions>
//     <action><icon/><name/><submenu/><unique-id/><command/><description/>
//             <range/><patterns/><other-files/><text-files/>...</action>
//   </actions>
// The file is read as XML but changed as text: ours (told by their unique-id) are
// cut out of it or added before </actions>, and everything else, the user's actions,
// comments, a DOCTYPE, namespaces and character references, stays byte for byte.
// Ours are always written in one form.
#include <optional>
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

// The text with the actions whose unique-id is in removeIds taken out and actions
// added after the others; an empty text is an empty list. Nothing when the text is
// not an actions list Thunar could read (nor UTF-8).
std::optional<std::string> ChangeThunarActions(const std::string& xml,
                                               const std::vector<ThunarAction>& actions,
                                               const std::set<std::string>& removeIds);

// The unique-ids of the actions in the text, in order; nothing when it is no list.
std::optional<std::vector<std::string>> ThunarActionIdsIn(const std::string& xml);

// What a user without a uca.xml of their own sees: the first system-wide uca.xml
// along $XDG_CONFIG_DIRS (/etc/xdg when unset), else an empty list. Thunar reads only
// the user's file once there is one, so a new one starts from this.
std::string ThunarStartingFile();

// Removes the actions whose unique-id is in removeIds and adds actions (after the
// others), under the folder's lock. A missing file is made from ThunarStartingFile.
// False, with the file untouched, when the file is not an actions list Thunar could
// read (EINVAL), is read-only (EACCES), or cannot be read or written; errorNumber
// then tells why.
bool UpdateThunarActions(const std::string& path, const std::vector<ThunarAction>& actions,
                         const std::set<std::string>& removeIds, int& errorNumber);

// Why the file is no actions list Thunar could read, in words for the user ("is not
// UTF-8 text..."); "" when it is one, or cannot be read.
std::string ThunarActionsProblem(const std::string& path);

// True when the file reads as an actions list that holds no action.
bool ThunarActionsAreEmpty(const std::string& path);

// The unique-ids of the actions in the file; empty when it is missing or unreadable.
std::vector<std::string> ThunarActionIds(const std::string& path);

}  // namespace vel
