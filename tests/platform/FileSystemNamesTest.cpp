/*
 * Tests two helpers: FindNoCase, which picks the folder entry whose name matches a given one in
 * any case, and CopyFileReplacing, which replaces a target only with a finished copy. The tests
 * build a temporary folder holding names that differ only in case, then check which spelling is
 * picked. They also check that a refused copy leaves the target's bytes and the folder's entry
 * count as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileCopy.h"
#include "platform/FindNoCase.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

TEST(FindNoCase, PrefersTheExactSpellingThenAnyCaseThenTheGivenName) {
    TempDir dir;
    fs::create_directories(dir.Path() / "Install");
    fs::create_directories(dir.Path() / "INSTALL");
    WriteFile(dir.File("USERS.DAT"), "x");
    WriteFile(dir.File("Users.dat"), "y");
    EXPECT_EQ(FindNoCase(dir.Path(), "Install"), dir.Path() / "Install");
    // With no exact spelling, byte order puts INSTALL before Install, since upper-case letters
    // sort first.
    EXPECT_EQ(FindNoCase(dir.Path(), "install"), dir.Path() / "INSTALL") << "first in name order";
    EXPECT_EQ(FindNoCase(dir.Path(), "users.dat"), dir.Path() / "USERS.DAT");
    EXPECT_EQ(FindNoCase(dir.Path(), "Backup"), dir.Path() / "Backup") << "missing: as given";
    EXPECT_EQ(FindNoCase(dir.Path() / "nowhere", "x"), dir.Path() / "nowhere" / "x");
}

TEST(CopyFileReplacing, ReplacesOnlyWithACompleteCopy) {
    TempDir dir;
    WriteFile(dir.File("source"), "new");
    WriteFile(dir.File("target"), "old");
    ASSERT_TRUE(CopyFileReplacing(dir.File("source"), dir.File("target")));
    EXPECT_EQ(ReadFile(dir.File("target")), "new");

    WriteFile(dir.File("target"), "old");
    EXPECT_FALSE(CopyFileReplacing(dir.File("missing"), dir.File("target")));
    EXPECT_FALSE(CopyFileReplacing(dir.Path().string(), dir.File("target"))) << "a folder is no file";
    EXPECT_FALSE(CopyFileReplacing(dir.File("source"), dir.File("no/such/folder/target")));
    EXPECT_EQ(ReadFile(dir.File("target")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2)
        << "no temporary left";
}
