#include "velconv/logic/HotSyncUsers.h"

#include "hotsync/TUserData.h"
#include "platform/Registry.h"

namespace vel {

namespace {

constexpr const char* kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";

// The box of a missing desktop installation also says where the data folder is set:
// here it is a value in the registry file, not an installation.
class DialogsUserDataUi : public UserDataUi {
public:
    DialogsUserDataUi(Dialogs& dialogs, std::string registryFile)
        : dialogs_(dialogs), registryFile_(std::move(registryFile)) {}
    void ShowUserDataError(const std::string& text, const std::string& caption) override {
        std::string shown = text;
        if (text == kNotInstalled) shown += "\n" + NotInstalledHint(registryFile_);
        dialogs_.Message(shown, caption, MessageIcon::Error, MessageButtons::Ok);
    }

private:
    Dialogs& dialogs_;
    std::string registryFile_;
};

class HotSyncUsers : public UserDirectory {
public:
    explicit HotSyncUsers(Dialogs& dialogs)
        : ui_(dialogs, registry_.Path()), users_(registry_, ui_, "Velmora Desktop") {}
    int UserCount() const override { return users_.UserCount(); }
    std::string UserName(int user) const override { return users_.UserName(user); }
    // The current user is user 0 also when no name matched.
    int LastUser() const override {
        int user = users_.CurrentUser();
        bool named = !users_.LastUserName().empty() && users_.UserName(user) == users_.LastUserName();
        return named ? user : -1;
    }
    bool InstallFile(int user, const std::string& fileName) override {
        return users_.InstallFile(user, fileName);
    }
    std::string InstallError() const override { return users_.InstallError(); }
    std::string DesktopPath() const override { return users_.DesktopPath(); }
    std::string UserFolder(int user) const override { return users_.UserFolder(user); }

private:
    Registry registry_;
    DialogsUserDataUi ui_;
    TUserData users_;
};

// Reads the desktop software's users on first use, so that runs which never look at
// them (an export, say) neither read them nor report a missing installation.
class UsersOnDemand : public UserDirectory {
public:
    explicit UsersOnDemand(Dialogs& dialogs) : dialogs_(dialogs) {}
    int UserCount() const override { return Users().UserCount(); }
    std::string UserName(int user) const override { return Users().UserName(user); }
    int LastUser() const override { return Users().LastUser(); }
    bool InstallFile(int user, const std::string& fileName) override {
        return Users().InstallFile(user, fileName);
    }
    std::string InstallError() const override { return Users().InstallError(); }
    std::string DesktopPath() const override { return Users().DesktopPath(); }
    std::string UserFolder(int user) const override { return Users().UserFolder(user); }

private:
    HotSyncUsers& Users() const {
        if (!users_) users_ = std::make_unique<HotSyncUsers>(dialogs_);
        return *users_;
    }

    Dialogs& dialogs_;
    mutable std::unique_ptr<HotSyncUsers> users_;
};

}  // namespace

std::string NotInstalledHint(const std::string& registryFile) {
    return "The HotSync data folder is set as \"Path\" in " + registryFile +
           " (see \"Pointing the programs at your HotSync data\" in the README).";
}

std::unique_ptr<UserDirectory> OpenHotSyncUsers(Dialogs& dialogs) {
    return std::make_unique<UsersOnDemand>(dialogs);
}

}  // namespace vel
