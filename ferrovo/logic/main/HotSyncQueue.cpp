#include "ferrovo/logic/main/HotSyncQueue.h"

#include <sys/stat.h>

#include "ferrovo/logic/Exists.h"
#include "ferrovo/logic/Quoted.h"
#include "ferrovo/logic/main/CopyFileTo.h"
#include "hotsync/HotSyncKeys.h"
#include "platform/FindNoCase.h"
#include "platform/PathNames.h"
#include "platform/Utf8Text.h"
#include "platform/process/ShellOpen.h"

namespace vel {

HotSyncQueue::HotSyncQueue(Registry& registry, Messages& messages, const FrontEndDialogs& dialogs,
                           const PilotUser& user, bool soundOnly)
    : registry_(registry), messages_(messages), dialogs_(dialogs), user_(user), soundOnly_(soundOnly) {}

std::string HotSyncQueue::InstallFolder() const {
    std::string folder = RemoveBackslash(user_.PilotUserFolder);
    auto slash = folder.rfind('/');
    // The user's folder and its Install folder may have come from Windows in any case.
    std::string userFolder = slash == std::string::npos
                                 ? folder
                                 : FindNoCase(folder.substr(0, slash + 1), folder.substr(slash + 1)).string();
    return FindNoCase(userFolder, "Install").string();
}

std::string HotSyncQueue::InstalledName(const std::string& fileName) const {
    return AddBackslash(InstallFolder()) + FileNamePart(fileName);
}

bool HotSyncQueue::AskOverwrite(const std::string& fileName) {
    return messages_.AskYesNo(Quoted(FileNamePart(fileName)) + " already exists in " + user_.PilotUser +
                              "'s install directory. Overwrite?");
}

// The flag is what makes the HotSync install the file, so a file is reported as
// installed only once its flag is set; without the flag's key nothing is copied.
bool HotSyncQueue::CopyAndFlag(const std::string& fileName) {
    HourGlassCursor busy(dialogs_.cursor);
    std::string name = FileNamePart(fileName);
    InstallFlagResult flag = CheckInstallFlag(registry_);
    if (!flag.Set()) {
        messages_.ErrorMsg("Unable to install " + Quoted(name) + ": " + flag.reason + " (in " +
                           registry_.Path() + ").");
        return false;
    }
    std::string folder = InstallFolder();
    if (!FolderExists(folder)) ::mkdir(folder.c_str(), 0777);
    if (!CopyFileTo(messages_, fileName, AddBackslash(folder) + name)) {
        messages_.ErrorMsg("Unable to install " + Quoted(name) + ".");
        return false;
    }
    flag = SetInstallFlag(registry_, user_.PilotUserId);
    if (!flag.Set()) {
        messages_.ErrorMsg("Unable to install " + Quoted(name) + ": " + flag.reason + " (in " +
                           registry_.Path() + ").");
        return false;
    }
    if (soundOnly_)
        dialogs_.prompts.Asterisk();
    else
        messages_.InfoMsg(Quoted(name) + " is installed for " + user_.PilotUser + "'s next HotSync.");
    return true;
}

bool HotSyncQueue::HasUser() const { return !user_.PilotUser.empty() && !user_.PilotUserFolder.empty(); }

HotSyncQueue::Route HotSyncQueue::RouteFor(bool ownInstaller) const {
    if (ownInstaller) return Route::Own;
    if (Exists(user_.StandardInstallTool)) return Route::Tool;
    return HasUser() ? Route::Own : Route::None;
}

// The registered front-end is offered as it always was (a flag that then cannot be
// set is told when installing); without it, the own queue is offered when the flag
// can be set.
std::string HotSyncQueue::Unavailable(bool ownInstaller) const {
    switch (RouteFor(ownInstaller)) {
        case Route::Tool:
            return {};
        case Route::None:
            return "Install after is unavailable: there is no HotSync user to install for.";
        case Route::Own:
            if (ownInstaller) return {};
            break;
    }
    InstallFlagResult flag = CheckInstallFlag(registry_);
    if (flag.Set()) return {};
    // Hints are Windows-1252, as the dialog's texts are; the registry file's name is a
    // file name.
    std::vector<char32_t> lacking;
    return "Install after is unavailable: " + flag.reason + " (in " +
           NameToWindows1252(registry_.Path(), lacking) + "), so the HotSync install flag cannot be set.";
}

void HotSyncQueue::Queue(const std::string& fileName, bool ownInstaller, bool askBeforeReplacing) {
    switch (RouteFor(ownInstaller)) {
        case Route::Own:
            if (askBeforeReplacing && Exists(InstalledName(fileName)) && !AskOverwrite(fileName)) return;
            CopyAndFlag(fileName);
            return;
        case Route::Tool:
            if (!ShellOpen(user_.StandardInstallTool, {fileName}, ""))
                messages_.ErrorMsg("Unable to install " + Quoted(FileNamePart(fileName)) +
                                   " with standard install tool.");
            return;
        case Route::None:
            messages_.ErrorMsg("Unable to use Ferrovo to install and unable to find standard install tool.");
            return;
    }
}

}  // namespace vel
