// "velconv import --install USER", run in-process over scripted dialogs and fake users.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestEnvironment.h"
#include "velconv/cli/Program.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

class NamedInstallTest : public testing::Test {
protected:
    void SetUp() override { WriteFile(dir.File("in.csv"), "Name\r\nAnn\r\n"); }
    // "--overwrite" lets a test import more than once into the same out.pdb; the exit status of
    // the in-process run is returned.
    int Import(const std::string& user) {
        return vel::RunProgram(
            {"import", dir.File("in.csv"), dir.File("out.pdb"), "--overwrite", "--install", user}, context);
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    FakeUsers users;
    std::ostringstream out, err;
    // The context takes the scripted dialogs and the fake users, so the test can check the dialog
    // transcript and the recorded installs.
    vel::ProgramContext context{dialogs, users, dir.File("VX.INI"), out, err};
};

TEST_F(NamedInstallTest, AUserIsNamedOrNumbered) {
    EXPECT_EQ(Import("Bob"), 0);
    EXPECT_EQ(Import("2"), 0);
    // A name and a number both pick a user: "Bob" queues the install as user 1 and "2" as user 2,
    // each with the built database's path.
    EXPECT_EQ(users.installs,
              (std::vector<std::pair<int, std::string>>{{1, dir.File("out.pdb")}, {2, dir.File("out.pdb")}}));
    EXPECT_EQ(out.str(), "");
}

TEST_F(NamedInstallTest, AnUnknownNameIsAUsageError) {
    // An unknown name is refused with status 2 before anything is built, so no database file
    // appears and nothing is queued.
    EXPECT_EQ(Import("Zed"), 2);
    EXPECT_TRUE(users.installs.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdb")));
}

TEST_F(NamedInstallTest, AnIndexBeyondTheListBuildsButInstallsNothingAndFails) {
    // A number is checked only at install time, so the database is built, the queueing fails, and
    // the run exits with 1.
    EXPECT_EQ(Import("7"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.File("out.pdb")));
    EXPECT_EQ(
        err.str(),
        "velconv: the database was built but not queued for the next HotSync: no HotSync user is selected\n");
    EXPECT_TRUE(users.installs.empty());
    // The same failure also reaches the dialogs, as their last line.
    EXPECT_EQ(dialogs.transcript.back(),
              "ERROR: No HotSync user is selected, so the database will not be queued for installation.");
}

}  // namespace
