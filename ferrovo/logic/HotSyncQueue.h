#pragma once
// Queueing a file for the user's next HotSync: copied into the user's Install folder
// with the install flag set, when the front-end is the registered install tool, or
// else handed to the desktop software's install tool.
#include <string>

#include "ferrovo/logic/FrontEndDialogs.h"
#include "ferrovo/logic/PilotUser.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

namespace vel {

// Marks the user's next HotSync as having files to install: the number value
// "Install<id>" = 1 under the HotSync Manager's key, which is never created here;
// nothing is told when it is missing.
void SetHotSyncInstallFlag(Registry& registry, std::uint16_t userId);

class HotSyncQueue {
public:
    HotSyncQueue(Registry& registry, Messages& messages, FrontEndDialogs& dialogs, const PilotUser& user,
                 bool soundOnly);

    // The user's Install folder (found in any letter case), and the name a file
    // takes there.
    std::string InstallFolder() const;
    std::string InstalledName(const std::string& fileName) const;

    // Copies the file into the Install folder (made when missing), acknowledges it
    // by the asterisk sound alone (soundOnly) or by a message, and sets the flag;
    // "Unable to install ..." when the copy failed. True when queued.
    bool CopyAndFlag(const std::string& fileName);

    // The whole queueing of a made file. ownInstaller: the front-end is the registered
    // install tool. askBeforeReplacing: a file of that name already in the Install
    // folder is replaced only after a Yes.
    void Queue(const std::string& fileName, bool ownInstaller, bool askBeforeReplacing);

    // "<name>" already exists in <user>'s install directory. Overwrite?
    bool AskOverwrite(const std::string& fileName);

private:
    Registry& registry_;
    Messages& messages_;
    FrontEndDialogs& dialogs_;
    const PilotUser& user_;
    bool soundOnly_;
};

}  // namespace vel
