/*
 * Queues a file for the handheld's next sync in one of two ways. When the front-end is the install
 * tool, the file is copied into the user's Install folder, and the folder and the user folder are
 * both found regardless of letter case. Otherwise the file is handed to the desktop's standard
 * install tool. After a successful copy, SetHotSyncInstallFlag marks the user's next sync in the
 * registry. Errors and confirmations go through Messages, and dialogs_ supplies the busy cursor
 * and the asterisk sound.
 */
#include "ferrovo/logic/HotSyncQueue.h"

#include <sys/stat.h>

#include "ferrovo/logic/CopyFileTo.h"
#include "platform/FindNoCase.h"
#include "platform/PathNames.h"
#include "platform/process/ShellOpen.h"

namespace vel {

namespace {

constexpr const char* kHotSyncManager = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// stat succeeds for any existing path, folders included, so this tells only that the name is
// taken.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

void SetHotSyncInstallFlag(Registry& registry, std::uint16_t userId) {
    // A missing sync manager key means nothing is written and nothing is reported. For user id 3,
    // the value written is "Install3" = 1.
    if (!registry.KeyExists(kHotSyncManager)) return;
    registry.WriteNumber(kHotSyncManager, "Install" + std::to_string(userId), 1);
}

HotSyncQueue::HotSyncQueue(Registry& registry, Messages& messages, FrontEndDialogs& dialogs, const PilotUser& user,
                           bool soundOnly)
    : registry_(registry), messages_(messages), dialogs_(dialogs), user_(user), soundOnly_(soundOnly) {}

std::string HotSyncQueue::InstallFolder() const {
    std::string folder = RemoveBackslash(user_.PilotUserFolder);
    // Only the last component and "Install" are matched without regard to case. For example,
    // "/home/a/Pilot/SmithJ\" loses its backslash, then "SmithJ" is looked up in "/home/a/Pilot/".
    // With no '/', the folder is used as it stands.
    auto slash = folder.rfind('/');
    // The user's folder and its Install folder may have come from Windows in any case.
    std::string userFolder =
        slash == std::string::npos ? folder : FindNoCase(folder.substr(0, slash + 1), folder.substr(slash + 1)).string();
    return FindNoCase(userFolder, "Install").string();
}

std::string HotSyncQueue::InstalledName(const std::string& fileName) const {
    return AddBackslash(InstallFolder()) + FileNamePart(fileName);
}

bool HotSyncQueue::AskOverwrite(const std::string& fileName) {
    return messages_.AskYesNo(Quoted(FileNamePart(fileName)) + " already exists in " + user_.PilotUser +
                              "'s install directory. Overwrite?");
}

bool HotSyncQueue::CopyAndFlag(const std::string& fileName) {
    // The busy cursor lasts for the whole copy and acknowledgement, and it ends when busy goes out
    // of scope.
    HourGlassCursor busy(dialogs_);
    std::string folder = InstallFolder();
    if (!FolderExists(folder)) ::mkdir(folder.c_str(), 0777);
    std::string name = FileNamePart(fileName);
    if (!CopyFileTo(messages_, fileName, AddBackslash(folder) + name)) {
        messages_.ErrorMsg("Unable to install " + Quoted(name) + ".");
        return false;
    }
    if (soundOnly_)
        dialogs_.Asterisk();
    else
        messages_.InfoMsg(Quoted(name) + " is installed for " + user_.PilotUser + "'s next HotSync.");
    // The flag is set only after a successful copy, so a failed install never marks the next sync.
    SetHotSyncInstallFlag(registry_, user_.PilotUserId);
    return true;
}

void HotSyncQueue::Queue(const std::string& fileName, bool ownInstaller, bool askBeforeReplacing) {
    if (ownInstaller) {
        // Asking happens only when askBeforeReplacing is set and a file of that name is already
        // there; a No leaves both files untouched.
        if (askBeforeReplacing && Exists(InstalledName(fileName)) && !AskOverwrite(fileName)) return;
        CopyAndFlag(fileName);
        return;
    }
    if (!Exists(user_.StandardInstallTool)) {
        messages_.ErrorMsg("Unable to use Ferrovo to install and unable to find standard install tool.");
        return;
    }
    // The file is passed to the standard tool as its only argument.
    if (!ShellOpen(user_.StandardInstallTool, {fileName}, ""))
        messages_.ErrorMsg("Unable to install " + Quoted(FileNamePart(fileName)) + " with standard install tool.");
}

}  // namespace vel
