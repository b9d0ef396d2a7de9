#pragma once
// The HotSync user directory of the desktop software, as the main window uses it.
#include <memory>
#include <string>

#include "ui/Dialogs.h"
#include "velconv/logic/UserDirectory.h"

namespace vel {

// The users of the shared registry, read when first asked for; their messages are
// shown through `dialogs`, which must outlive the directory.
std::unique_ptr<UserDirectory> OpenHotSyncUsers(Dialogs& dialogs);

// The line added below the message of a missing desktop installation: where the
// HotSync data folder is configured.
std::string NotInstalledHint(const std::string& registryFile);

}  // namespace vel
