/*
 * Checks that two processes writing one registry file at the same time lose none of each other's
 * changes. The test forks two children that each run Writer against the same file, waits for both,
 * then reads the file in the parent. Every number each writer stored must be there, the shared
 * list must hold one letter per edit from each child, and the shared Last value must name one of
 * them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/Registry.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

constexpr int kWrites = 150;
const std::string kKey = "HKEY_CURRENT_USER\\Software\\Shared";

// The key holding one writer's own values.
std::string OwnKey(const std::string& who) { return kKey + "\\" + who; }

// Writes kWrites values of its own and one value both writers share; exits with 0
// when every write reported success.
[[noreturn]] void Writer(const std::string& file, const std::string& who) {
    Registry reg(file);
    const std::string ownKey = OwnKey(who);
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) {
        failures += !reg.WriteNumber(ownKey, "V" + std::to_string(i), static_cast<std::uint32_t>(i));
        failures += !reg.WriteString(kKey, "Last", who);
        // A read-modify-write of one value in one step: no writer's part is lost.
        failures += !reg.EditString(kKey, "List", [&](const std::optional<std::string>& now) {
            return std::optional<std::string>(now.value_or("") + who[0]);
        });
    }
    // _exit ends the child without running exit handlers or static destructors, which belong to
    // the test process it was forked from.
    _exit(failures == 0 ? 0 : 1);
}

}  // namespace

TEST(RegistryConcurrency, TwoProcessesWritingAtOnceLoseNothing) {
    TempDir dir;
    const std::string file = dir.File("registry.reg");
    pid_t children[2];
    const char* names[2] = {"Velconv", "Ferrovo"};
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        // The child never returns from Writer, so it neither forks again nor runs the rest of the
        // test.
        if (children[c] == 0) Writer(file, names[c]);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed in a child";
    }
    Registry reg(file);
    for (const char* who : names)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(reg.ReadNumber(OwnKey(who), "V" + std::to_string(i)), static_cast<std::uint32_t>(i))
                << who << " " << i;
    std::string list = reg.ReadString(kKey, "List").value_or("");
    // Each EditString appended the writer's first letter, so a lost update would leave fewer than
    // kWrites of that letter.
    EXPECT_EQ(std::count(list.begin(), list.end(), 'V'), kWrites);
    EXPECT_EQ(std::count(list.begin(), list.end(), 'F'), kWrites);
    auto last = reg.ReadString(kKey, "Last");
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(*last == "Velconv" || *last == "Ferrovo");
}
