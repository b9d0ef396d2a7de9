/*
 * Reads the HotSync user directory once, at construction. The vendor root leads to the
 * preferences, whose "Path" leads to users.dat, and users.dat is parsed into the entries that the
 * accessors index. A missing step stops the chain and leaves no users; only a missing root and an
 * unreadable or malformed list are shown through the UI. Installing a file checks the user, the
 * folder and the file name, copies the file into the user's Install folder, and only then sets the
 * registry flag; every failure records its reason in installError_.
 */
#include "hotsync/TUserData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "hotsync/HotSyncDataHint.h"
#include "hotsync/HotSyncKeys.h"
#include "platform/FileCopy.h"
#include "platform/FindNoCase.h"
#include "platform/WholeFile.h"

namespace vel {
namespace {

// The longest texts the desktop software's fixed buffers take, without the terminator.
constexpr std::size_t kMaxUserName = 31;
constexpr std::size_t kMaxDesktopPath = 255;

// Shown with this fixed caption, not the directory's own caption, when a file was copied but no
// vendor root is found.
constexpr const char* kInstallNotInstalled = "The Pilot DeskTop Software is not Correctly Installed";
constexpr const char* kInstallCaption = "Tesselka";

// A single name that stays inside the folder it is joined to.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Keeps the part after the last '/'. With no '/', rfind's npos plus one wraps to 0 and the whole
// text is kept; a trailing '/' leaves empty text, which IsPlainName refuses.
std::string FileNamePart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

TUserData::TUserData(Registry& registry, UserDataUi& ui, std::string caption)
    : registry_(registry), ui_(ui), caption_(std::move(caption)) {
    auto root = HotSyncRoot(registry_);
    if (!root) {
        ui_.ShowUserDataError(kHotSyncNotInstalled, caption_);
        return;
    }
    ReadPreferences(*root);
}

void TUserData::ReadPreferences(const std::string& root) {
    auto last = registry_.ReadString(JoinKey(root, "Pilot Desktop\\Preferences"), "LastUserName");
    // A name longer than the desktop's buffer is ignored, and the last user name stays empty.
    if (last && last->size() <= kMaxUserName) lastUserName_ = *last;

    auto path = registry_.ReadString(JoinKey(root, "Pilot Desktop\\Core"), "Path");
    // An empty path would make users.dat a name relative to wherever the program runs.
    if (!path || path->empty() || path->size() > kMaxDesktopPath) return;
    desktopPath_ = *path;
    ReadUsers();
}

void TUserData::ReadUsers() {
    std::string file = FindNoCase(desktopPath_, "users.dat").string();
    std::string bytes, error;
    // A nonzero result is taken as an error number and shown as the system's text for it.
    if (int failure = ReadWholeFile(file, bytes)) {
        error = std::strerror(failure);
    } else {
        UserList list = ReadUserList(bytes, lastUserName_);
        users_ = std::move(list.users);
        currentUser_ = list.currentUser;
        error = list.error;
    }
    if (!error.empty())
        ui_.ShowUserDataError("Cannot read the HotSync user list " + file + ": " + error + ".", caption_);
}

const TUserEntry* TUserData::Entry(int user) const {
    // Negative and too-large numbers give no entry; the accessors below turn that into 0 or empty
    // text.
    if (user < 0 || user >= UserCount()) return nullptr;
    return &users_[static_cast<std::size_t>(user)];
}

int TUserData::UserCount() const { return static_cast<int>(users_.size()); }
int TUserData::CurrentUser() const { return currentUser_; }
std::string TUserData::DesktopPath() const { return desktopPath_; }

std::uint16_t TUserData::UserId(int user) const {
    const TUserEntry* e = Entry(user);
    return e ? e->id : 0;
}

std::string TUserData::UserName(int user) const {
    const TUserEntry* e = Entry(user);
    return e ? e->name : std::string();
}

std::string TUserData::UserFolder(int user) const {
    const TUserEntry* e = Entry(user);
    return e ? e->folder : std::string();
}

bool TUserData::InstallFailed(std::string reason) {
    installError_ = std::move(reason);
    return false;
}

bool TUserData::InstallFile(int user, const std::string& fileName) {
    installError_.clear();
    const TUserEntry* e = Entry(user);
    std::string target = FileNamePart(fileName);
    // The file name is split off before the user is checked, but nothing is copied or set until
    // all three checks pass.
    if (!e) return InstallFailed("there is no HotSync user number " + std::to_string(user));
    if (!IsPlainName(e->folder))
        return InstallFailed("the user's folder \"" + e->folder + "\" is no plain folder name");
    if (!IsPlainName(target)) return InstallFailed("\"" + target + "\" is no plain file name");

    std::filesystem::path user_folder = FindNoCase(desktopPath_, e->folder);
    if (!std::filesystem::is_directory(user_folder)) {
        return InstallFailed("the user's folder " + user_folder.string() + " does not exist");
    }
    std::filesystem::path install = FindNoCase(user_folder, "Install");
    std::error_code ec;
    // A folder that cannot be made is the reason, not the missing folder the copy would
    // meet; anything else in the way shows in the copy.
    if (!std::filesystem::create_directory(install, ec) && ec && !std::filesystem::exists(install))
        return InstallFailed("cannot make the folder " + install.string() + ": " + ec.message());
    if (!CopyFileReplacing(fileName, (install / target).string())) {
        return InstallFailed("cannot copy it into " + install.string() + ": " + std::strerror(errno));
    }

    // The flag is set only after the copy succeeded, so this call raises no flag for a file that
    // failed to copy.
    InstallFlagResult flag = SetInstallFlag(registry_, e->id);
    if (flag.outcome == InstallFlagResult::Outcome::NoRoot)
        ui_.ShowUserDataError(kInstallNotInstalled, kInstallCaption);
    // Any flag failure makes the install report false with the registry's reason, although the
    // file stays copied.
    if (!flag.Set()) return InstallFailed(flag.reason);
    return true;
}

}  // namespace vel
