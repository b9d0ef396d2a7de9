/*
 * Fills a PilotUser from the HotSync directory, either for its current user or for the one at a
 * given index; both paths share Take, which reports whether a name and a folder were found.
 */
#include "ferrovo/logic/main/PilotUser.h"

#include "hotsync/TUserData.h"
#include "platform/PathNames.h"

namespace vel {

namespace {

bool Take(const TUserData& data, int u, PilotUser& user) {
    user.PilotUser = data.UserName(u);
    std::string folder = data.UserFolder(u);
    // An empty user folder stays empty instead of becoming the bare desktop path, so the user is
    // refused below.
    user.PilotUserFolder = folder.empty() ? std::string() : AddBackslash(data.DesktopPath()) + folder;
    user.StandardInstallTool = AddBackslash(data.DesktopPath()) + "instapp.exe";
    user.PilotUserId = data.UserId(u);
    return !user.PilotUser.empty() && !user.PilotUserFolder.empty();
}

}  // namespace

bool GetPilotUser(Registry& registry, UserDataUi& ui, PilotUser& user) {
    TUserData data(registry, ui, "Ferrovo");
    return Take(data, data.CurrentUser(), user);
}

bool GetPilotUser(Registry& registry, UserDataUi& ui, int index, PilotUser& user) {
    TUserData data(registry, ui, "Ferrovo");
    return Take(data, index, user);
}

}  // namespace vel
