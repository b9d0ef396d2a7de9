/*
 * Builds the hint from the fixed steps, a line naming the registry file in use, and the manual's
 * section.
 */
#include "hotsync/HotSyncDataHint.h"

namespace vel {

std::string HotSyncDataHint(const std::string& registryFile) {
    return std::string(kHotSyncDataSteps) + "\nThe registry file is " + registryFile +
           " (the environment variable VELMORA_REGISTRY names another); see HOTSYNC DATA in man velconv.";
}

}  // namespace vel
