#pragma once
// The HotSync users and their folders, as the handheld vendor's desktop software
// records them, and the queue of files to install on a user's next HotSync.
//
// The desktop software's keys lie under HKEY_CURRENT_USER\Software\U.S. Robotics
// or, failing that, HKEY_CURRENT_USER\Software\Palm Computing:
//   Pilot Desktop\Preferences  "LastUserName"   the last user to HotSync
//   Pilot Desktop\Core         "Path"           the data folder holding users.dat
//                                               and one folder per user
//   Pilot Desktop\HotSync Manager  "Install<id>"  1 when the user's Install folder
//                                               holds files to install
// The directory is read once, when made. users.dat, a user's folder and its Install
// folder are found in any letter case, as they may have been copied from Windows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hotsync/UserDataUi.h"
#include "hotsync/UserList.h"
#include "platform/Registry.h"

namespace vel {

class TUserData {
public:
    // caption is the title of the program's message boxes. A missing desktop
    // installation or an unreadable users.dat is shown once through ui and leaves
    // the directory empty.
    TUserData(Registry& registry, UserDataUi& ui, std::string caption);

    int UserCount() const;
    // The user whose name is the last HotSync user's name; 0 when none is.
    int CurrentUser() const;
    // The registry's "LastUserName"; empty when not set.
    const std::string& LastUserName() const { return lastUserName_; }
    std::string DesktopPath() const;
    // Outside 0 to UserCount()-1 these answer 0 and empty text.
    std::uint16_t UserId(int user) const;
    std::string UserName(int user) const;
    std::string UserFolder(int user) const;

    // Copies fileName into the user's Install folder and sets the user's install
    // flag. False, with nothing copied, for a user outside the list or a folder
    // name that would lead out of the data folder.
    bool InstallFile(int user, const std::string& fileName);
    // Why the last InstallFile returned false; empty after one that succeeded.
    const std::string& InstallError() const { return installError_; }

private:
    bool InstallFailed(std::string reason);
    void ReadPreferences(const std::string& root);
    void ReadUsers();
    const TUserEntry* Entry(int user) const;

    Registry& registry_;
    UserDataUi& ui_;
    std::string caption_;
    int currentUser_ = 0;
    std::string desktopPath_;
    std::string lastUserName_;
    std::vector<TUserEntry> users_;
    std::string installError_;
};

}  // namespace vel
