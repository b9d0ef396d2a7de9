#pragma once
// Queueing a file for the user's next HotSync: copied into the user's Install folder
// with the install flag set (the front-end's own queue), or handed to the desktop
// software's install tool. The own queue serves when the front-end is the
// registered install tool, and whenever there is no install tool but a HotSync
// user, as on this platform, where the desktop software brings none.
#include <string>

#include "ferrovo/logic/FrontEndDialogs.h"
#include "ferrovo/logic/main/PilotUser.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

namespace vel {

class HotSyncQueue {
public:
    HotSyncQueue(Registry& registry, Messages& messages, const FrontEndDialogs& dialogs,
                 const PilotUser& user, bool soundOnly);

    // The user's Install folder (found in any letter case), and the name a file
    // takes there.
    std::string InstallFolder() const;
    std::string InstalledName(const std::string& fileName) const;

    // Copies the file into the Install folder (made when missing) and sets the
    // install flag; only then acknowledges it, by the asterisk sound alone
    // (soundOnly) or by a message. Nothing is copied when the flag cannot be set,
    // and every failure is told ("Unable to install ..."). True when queued.
    bool CopyAndFlag(const std::string& fileName);

    // The whole queueing of a made file. ownInstaller: the front-end is the registered
    // install tool. askBeforeReplacing: a file of that name already in the Install
    // folder is replaced only after a Yes.
    void Queue(const std::string& fileName, bool ownInstaller, bool askBeforeReplacing);

    // Why no file can be queued now, as a sentence for the user (the hint of
    // "Install after"); empty when Queue can work.
    std::string Unavailable(bool ownInstaller) const;

    // "<name>" already exists in <user>'s install directory. Overwrite?
    bool AskOverwrite(const std::string& fileName);

private:
    enum class Route { Own, Tool, None };
    Route RouteFor(bool ownInstaller) const;
    bool HasUser() const;

    Registry& registry_;
    Messages& messages_;
    FrontEndDialogs dialogs_;
    const PilotUser& user_;
    bool soundOnly_;
};

}  // namespace vel
