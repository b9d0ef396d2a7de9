/*
 * Finds the vendor root by probing the registry in a fixed order, derives the HotSync Manager key
 * below it, and checks or writes the per-user install flag there. Setting runs the same check
 * first, so both functions report the same outcome and reason.
 */
#include "hotsync/HotSyncKeys.h"

namespace vel {
namespace {

// Order matters: the first root that exists wins, even when both exist.
const char* const kVendorRoots[] = {
    "HKEY_CURRENT_USER\\Software\\U.S. Robotics",
    "HKEY_CURRENT_USER\\Software\\Palm Computing",
};
constexpr const char* kManager = "Pilot Desktop\\HotSync Manager";

}  // namespace

std::optional<std::string> HotSyncRoot(const Registry& registry) {
    for (const char* root : kVendorRoots)
        if (registry.KeyExists(root)) return std::string(root);
    return std::nullopt;
}

std::optional<std::string> HotSyncManagerKey(const Registry& registry) {
    auto root = HotSyncRoot(registry);
    if (!root) return std::nullopt;
    return JoinKey(*root, kManager);
}

InstallFlagResult CheckInstallFlag(const Registry& registry) {
    using Outcome = InstallFlagResult::Outcome;
    auto manager = HotSyncManagerKey(registry);
    if (!manager) return {Outcome::NoRoot, "the desktop software's registry keys are missing"};
    if (!registry.KeyExists(*manager)) return {Outcome::NoManagerKey, "the registry has no key " + *manager};
    return {};
}

InstallFlagResult SetInstallFlag(Registry& registry, std::uint16_t userId) {
    InstallFlagResult check = CheckInstallFlag(registry);
    if (!check.Set()) return check;
    // The value name is "Install" and the decimal identifier, so user 513 gives "Install513"; the
    // check above passed, so a root exists and the optional holds a key.
    if (!registry.WriteNumber(*HotSyncManagerKey(registry), "Install" + std::to_string(userId), 1))
        return {InstallFlagResult::Outcome::NotWritten,
                "the install flag could not be written to the registry"};
    return {};
}

}  // namespace vel
