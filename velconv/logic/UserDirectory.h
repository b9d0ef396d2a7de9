#pragma once
// The HotSync users as the main window needs them: their names in list order (a list
// position is a user index) and the install queue.
#include <string>

namespace vel {

class UserDirectory {
public:
    virtual ~UserDirectory() = default;
    virtual int UserCount() const = 0;
    virtual std::string UserName(int user) const = 0;
    // The user whose name the desktop software keeps as the last to HotSync; -1
    // when it keeps none or names nobody in the list.
    virtual int LastUser() const { return -1; }
    // True when the file was queued for the user's next HotSync.
    virtual bool InstallFile(int user, const std::string& fileName) = 0;
    // Why the last InstallFile did not queue the file.
    virtual std::string InstallError() const { return ""; }
    // The desktop software's data folder and a user's folder in it, where the
    // user's backup folder lies; empty text when unknown.
    virtual std::string DesktopPath() const { return ""; }
    virtual std::string UserFolder(int) const { return ""; }
    // Shows what kept the users from being read (no desktop software, an unreadable
    // user list), once, where they are needed: installing, picking a user's
    // database. True when there was something to show.
    virtual bool TellUnreadUsers() { return false; }
};

// No HotSync users at all, for runs that never install.
class NoUsers : public UserDirectory {
public:
    int UserCount() const override { return 0; }
    std::string UserName(int) const override { return ""; }
    bool InstallFile(int, const std::string&) override { return false; }
};

}  // namespace vel
