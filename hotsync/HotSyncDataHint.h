#pragma once
// What to do when the HotSync data cannot be found: the words both programs add to
// the message of a missing desktop installation, and that their manual pages give
// under HOTSYNC DATA, so that the message and the documentation say the same.
#include <string>

namespace vel {

// The message of a missing desktop installation, which the hint follows.
inline constexpr const char* kHotSyncNotInstalled =
    "The PalmPilot Desktop software is not correctly installed.";

// The sentence, without a registry file named: "in the registry file".
inline constexpr const char* kHotSyncDataSteps =
    "To point the programs at your HotSync data, set \"Path\" under "
    "HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core in the registry file to the "
    "folder that holds users.dat and one folder per HotSync user; to install, the key "
    "HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\HotSync Manager must exist too.";

// The lines shown below the message: the steps, the registry file in use, and where
// the manual says more.
std::string HotSyncDataHint(const std::string& registryFile);

}  // namespace vel
