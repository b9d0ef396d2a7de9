/*
 * Builds the user directory that the picker lists. With TUserData available, HotSync users are
 * read through the registry, and their errors appear as warning boxes through the given Dialogs;
 * otherwise the directory is an empty NoUsers.
 */
#include "velconv/HotSyncUsers.h"

#if VELCONV_HAVE_TUSERDATA
#include "hotsync/TUserData.h"
#include "platform/Registry.h"
#endif

namespace vel {

#if VELCONV_HAVE_TUSERDATA

namespace {

class DialogsUserDataUi : public UserDataUi {
public:
    explicit DialogsUserDataUi(Dialogs& dialogs) : dialogs_(dialogs) {}
    void ShowUserDataError(const std::string& text, const std::string& caption) override {
        dialogs_.Message(text, caption, MessageIcon::Warning, MessageButtons::Ok);
    }

private:
    Dialogs& dialogs_;
};

class HotSyncUsers : public UserDirectory {
public:
    // Members are built in declaration order, so registry_ and ui_ exist before users_ receives
    // references to them; reordering the fields would hand users_ unbuilt objects.
    explicit HotSyncUsers(Dialogs& dialogs) : ui_(dialogs), users_(registry_, ui_, "Velmora Desktop") {}
    int UserCount() const override { return users_.UserCount(); }
    std::string UserName(int user) const override { return users_.UserName(user); }
    bool InstallFile(int user, const std::string& fileName) override { return users_.InstallFile(user, fileName); }

private:
    Registry registry_;
    DialogsUserDataUi ui_;
    TUserData users_;
};

}  // namespace

std::unique_ptr<UserDirectory> OpenHotSyncUsers(Dialogs& dialogs) { return std::make_unique<HotSyncUsers>(dialogs); }

#else

std::unique_ptr<UserDirectory> OpenHotSyncUsers(Dialogs&) { return std::make_unique<NoUsers>(); }

#endif

}  // namespace vel
