/*
 * Handles the register, unregister and registered switches without a display. It checks the
 * arguments and parses the group list, then builds a Registration that sets up the registry,
 * settings, file manager menus and HotSync user data as the program's start does. It then asks
 * MenuRegistration about each group. Usage and parse errors return before any Registration exists.
 * Reports go to out, and problems to err.
 */
#include "ferrovo/logic/AdminCommands.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/RunningProgram.h"
#include "ferrovo/logic/filemanagers/FileManagerEntries.h"
#include "ferrovo/logic/filemanagers/FileManagerSupport.h"
#include "hotsync/TUserData.h"
#include "platform/Registry.h"

namespace vel {
namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr const char* kGroupList = "doc, db, update, install, spreadsheet or all";
// The caption of the HotSync directory's messages in this program.
constexpr const char* kUserDataCaption = "Tesselka";

// HotSync user data errors appear on the error stream as "caption: text" instead of in a dialog
// box.
class UserDataOnConsole : public UserDataUi {
public:
    explicit UserDataOnConsole(std::ostream& err) : err_(err) {}
    void ShowUserDataError(const std::string& text, const std::string& caption) override {
        err_ << caption << ": " << text << '\n';
    }

private:
    std::ostream& err_;
};

// The groups named, in registration order; nothing after telling what is wrong.
std::optional<std::set<MenuGroup>> ParseGroups(const std::string& list, bool registering, std::ostream& err) {
    std::set<MenuGroup> groups;
    std::size_t start = 0;
    while (true) {
        auto comma = list.find(',', start);
        // On the last name comma is npos, so the count is huge and substr takes the rest of the
        // string.
        std::string name = list.substr(start, comma - start);
        if (name == "all" && registering) {
            groups.insert(kRegisterAllGroups.begin(), kRegisterAllGroups.end());
        } else if (name == "all") {
            groups.insert(kMenuGroups.begin(), kMenuGroups.end());
        } else if (auto group = GroupNamed(name)) {
            groups.insert(*group);
        } else {
            err << "ferrovo: unknown menu group \"" << name << "\"; the groups are " << kGroupList << ".\n";
            return std::nullopt;
        }
        if (comma == std::string::npos) return groups;
        start = comma + 1;
    }
}

// Everything the registration needs, set up as a start of the program would.
struct Registration {
    // Members are built in declaration order (registry, failures, settings, fileManagers,
    // userDataUi, menus), so each exists before a later one takes a reference to it. The lambda
    // builds a new TUserData each time it is called.
    explicit Registration(std::ostream& err)
        : failures(err),
          settings(registry, failures),
          fileManagers(settings, RunningProgramPath()),
          userDataUi(err),
          menus(
              registry, settings, RunningProgramPath(), DetermineCsvFileClass(registry),
              [this] { return TUserData(registry, userDataUi, kUserDataCaption).DesktopPath(); },
              &fileManagers) {}

    Registry registry;
    SilentFailures failures;
    FrontEndSettings settings;
    FileManagerMenus fileManagers;
    UserDataOnConsole userDataUi;
    MenuRegistration menus;
};

int Usage(std::ostream& err, const std::string& problem) {
    err << "ferrovo: " << problem << "\n"
        << "usage: ferrovo --register GROUPS [--default] | --unregister GROUPS | --registered\n"
        << "       GROUPS: a comma-separated list of " << kGroupList << "\n"
        << "       --default: the install group opens the handheld files on a double-click\n";
    return kUsageError;
}

}  // namespace

std::optional<int> RunAdminCommand(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& command = args[0];
    if (command != "--register" && command != "--unregister" && command != "--registered")
        return std::nullopt;

    if (command == "--registered") {
        // Extra arguments give status 2 and the usage text.
        if (args.size() != 1) return Usage(err, "--registered takes no more arguments");
        Registration r(err);
        for (MenuGroup group : kMenuGroups)
            out << GroupName(group) << ": " << (r.menus.IsRegistered(group) ? "registered" : "not registered")
                << '\n';
        out << '\n' << FileManagersNote(CajaActionsInstalled());
        return 0;
    }

    bool registering = command == "--register";
    // "--default" makes the install group what opens the handheld files, as the user
    // asked; without it a double-click on a database still shows it in velconv.
    bool asDefault = registering && args.size() == 3 && args[2] == "--default";
    if (args.size() != 2 && !asDefault) return Usage(err, command + " needs one list of menu groups");
    auto groups = ParseGroups(args[1], registering, err);
    if (!groups) return kUsageError;
    // For example, "--register doc --default" is a usage error.
    if (asDefault && !groups->contains(MenuGroup::Install))
        return Usage(err, "--default applies to the install group");
    Registration r(err);
    // The flag is set, false included, before any group is registered, so the install group
    // registers with it.
    r.fileManagers.SetInstallIsDefault(asDefault);
    int status = 0;
    for (MenuGroup group : *groups) {
        // Every group is tried, even after another one fails; any failure makes the status 1.
        if (registering ? r.menus.Register(group) : r.menus.Unregister(group)) continue;
        err << "ferrovo: the " << GroupName(group) << " menus were not "
            << (registering ? "registered; nothing of them was left behind.\n" : "wholly removed.\n");
        status = kFailed;
    }
    // Thunar reads its actions when it starts; the other file managers see them at once.
    bool thunar = std::any_of(groups->begin(), groups->end(),
                              [](MenuGroup group) { return !ThunarActionsOf(group, "").empty(); });
    if (registering && thunar && status == 0) out << kThunarRestartNote << '\n';
    return status;
}

}  // namespace vel
