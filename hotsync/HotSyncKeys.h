#pragma once
// Where the HotSync desktop software keeps its registry keys, and the install flag
// that marks a user's next HotSync as having files to install. Both programs go
// through these, so they agree on which of the two vendor roots is in use:
//   HKEY_CURRENT_USER\Software\U.S. Robotics      (older installations)
//   HKEY_CURRENT_USER\Software\Palm Computing     (used when the first is missing)
// Below the root, "Pilot Desktop\HotSync Manager" holds the flags "Install<id>" as
// the number 1. That key is the desktop software's own: it is opened, never created.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Registry.h"

namespace vel {

// The first of the two vendor roots that exists; nothing when neither does.
std::optional<std::string> HotSyncRoot(const Registry& registry);

// The key of the install flags below the root in use; nothing without a root.
std::optional<std::string> HotSyncManagerKey(const Registry& registry);

struct InstallFlagResult {
    enum class Outcome { Set, NoRoot, NoManagerKey, NotWritten };
    Outcome outcome = Outcome::Set;
    std::string reason;  // empty when set; else why not, to follow "because" or a colon
    bool Set() const { return outcome == Outcome::Set; }
};

// Whether an install flag could be set now, without setting one.
InstallFlagResult CheckInstallFlag(const Registry& registry);

// Sets "Install<id>" = 1 for the user with this HotSync identifier.
InstallFlagResult SetInstallFlag(Registry& registry, std::uint16_t userId);

}  // namespace vel
