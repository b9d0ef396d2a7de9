#include "velconv/logic/HotSyncUsers.h"

#include <utility>
#include <vector>

#include "hotsync/HotSyncDataHint.h"
#include "hotsync/TUserData.h"
#include "platform/Registry.h"

namespace vel {

namespace {

// What kept the users from being read is kept, not shown: a run that needs no HotSync
// (a conversion without install, the viewer) never mentions it. It is shown where the
// users are needed, once; the box of a missing desktop installation also says how to
// point the programs at the HotSync data, which here is a value in the registry file.
class DialogsUserDataUi : public UserDataUi {
public:
    DialogsUserDataUi(Dialogs& dialogs, std::string registryFile)
        : dialogs_(dialogs), registryFile_(std::move(registryFile)) {}
    void ShowUserDataError(const std::string& text, const std::string& caption) override {
        std::string shown = text;
        if (text == kHotSyncNotInstalled) shown += "\n" + NotInstalledHint(registryFile_);
        pending_.emplace_back(shown, caption);
    }
    bool ShowPending() {
        bool shown = !pending_.empty();
        for (const auto& [text, caption] : std::exchange(pending_, {}))
            dialogs_.Message(text, caption, MessageIcon::Error, MessageButtons::Ok);
        return shown;
    }

private:
    Dialogs& dialogs_;
    std::string registryFile_;
    std::vector<std::pair<std::string, std::string>> pending_;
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
    bool TellUnreadUsers() override { return ui_.ShowPending(); }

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
    bool TellUnreadUsers() override { return Users().TellUnreadUsers(); }

private:
    HotSyncUsers& Users() const {
        if (!users_) users_ = std::make_unique<HotSyncUsers>(dialogs_);
        return *users_;
    }

    Dialogs& dialogs_;
    mutable std::unique_ptr<HotSyncUsers> users_;
};

}  // namespace

std::string NotInstalledHint(const std::string& registryFile) { return HotSyncDataHint(registryFile); }

std::unique_ptr<UserDirectory> OpenHotSyncUsers(Dialogs& dialogs) {
    return std::make_unique<UsersOnDemand>(dialogs);
}

}  // namespace vel
