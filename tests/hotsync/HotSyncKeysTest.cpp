// Which vendor root the desktop software's keys are under, and the install flag
// set below it: the one lookup both programs use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hotsync/HotSyncKeys.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

const std::string kUsRobotics = "HKEY_CURRENT_USER\\Software\\U.S. Robotics";
const std::string kPalmComputing = "HKEY_CURRENT_USER\\Software\\Palm Computing";
const std::string kManager = "\\Pilot Desktop\\HotSync Manager";
// The flags key under the first root, which the refusal reason names when that root exists without
// it.
const std::string kOlderManager = kUsRobotics + kManager;

// For each layout of keys made beforehand, CheckInstallFlag and SetInstallFlag must agree on the
// outcome; Install7 is written only under the root in use, and no manager key is ever created.
TEST(HotSyncKeys, TheFlagGoesUnderTheRootInUseAndItsKeyIsNeverMade) {
    using Outcome = InstallFlagResult::Outcome;
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // made before
        Outcome outcome;
        std::string flagKey;  // where Install7 is then 1; empty: nowhere
    };
    // Once kUsRobotics exists at all it is the root in use, even if only kPalmComputing has the
    // flags key, so that layout gives NoManagerKey and not a fallback.
    const Case cases[] = {
        {"the older root", {kUsRobotics + kManager}, Outcome::Set, kUsRobotics + kManager},
        {"the newer root alone", {kPalmComputing + kManager}, Outcome::Set, kPalmComputing + kManager},
        {"both: the older root is the one in use",
         {kUsRobotics + kManager, kPalmComputing + kManager},
         Outcome::Set,
         kUsRobotics + kManager},
        {"the older root without its flags key",
         {kUsRobotics, kPalmComputing + kManager},
         Outcome::NoManagerKey,
         ""},
        {"no root at all", {}, Outcome::NoRoot, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Registry registry(dir.File("registry.reg"));
        for (const auto& key : c.keys) ASSERT_TRUE(registry.CreateKey(key));
        EXPECT_EQ(CheckInstallFlag(registry).outcome, c.outcome) << c.name;
        InstallFlagResult result = SetInstallFlag(registry, 7);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // A reason is given exactly when the flag was not set.
        EXPECT_EQ(result.reason.empty(), result.Set()) << c.name;
        for (const std::string& root : {kUsRobotics, kPalmComputing}) {
            auto flag = registry.ReadNumber(root + kManager, "Install7");
            EXPECT_EQ(flag.has_value(), root + kManager == c.flagKey) << c.name << ": " << root;
            // value_or(1) lets a missing flag pass, so only a present value other than 1 fails
            // here.
            EXPECT_EQ(flag.value_or(1u), 1u) << c.name;
        }
        if (c.outcome == Outcome::NoManagerKey) {
            EXPECT_EQ(result.reason, "the registry has no key " + kOlderManager) << c.name;
        }
        for (const std::string& root : {kUsRobotics, kPalmComputing}) {
            bool made = std::find(c.keys.begin(), c.keys.end(), root + kManager) != c.keys.end();
            EXPECT_EQ(registry.KeyExists(root + kManager), made) << c.name << ": the flags key is never made";
        }
    }
}

}  // namespace
