#pragma once
// The HotSync user the front-end works for: the desktop software's last user.
#include <cstdint>
#include <string>

#include "hotsync/UserDataUi.h"
#include "platform/Registry.h"

namespace vel {

struct PilotUser {
    std::string PilotUser;            // the user's name
    std::string PilotUserFolder;      // the desktop data folder and the user's folder
    std::uint16_t PilotUserId = 0;    // the HotSync identifier
    std::string StandardInstallTool;  // the desktop software's install tool, "instapp.exe" in its data folder
};

// The current user of the HotSync directory; false when there is no name or no
// folder (no desktop software, no users). The directory's own messages go to ui
// with the caption "Ferrovo".
bool GetPilotUser(Registry& registry, UserDataUi& ui, PilotUser& user);

// The user at this index of the directory instead (the options window's choice).
bool GetPilotUser(Registry& registry, UserDataUi& ui, int index, PilotUser& user);

}  // namespace vel
