// velconv started on a display: a batch command line converts without showing the main
// window and ends; --console keeps it on the console. The display here is the offscreen
// platform, so nothing may wait for a user.
#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "velconv/support/ChildProcess.h"

namespace {

class WindowedProgramTest : public testing::Test {
protected:
    // A HotSync installation with one user, so that no box reports a missing one.
    void SetUp() override {
        WriteFile(work.File("people.csv"), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
        vel::Registry registry(work.File("registry.reg"));
        const std::string root = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop";
        ASSERT_TRUE(registry.WriteString(root + "\\Core", "Path", work.Path().string()));
        ASSERT_TRUE(registry.CreateKey(root + "\\HotSync Manager"));
        WriteFile(work.File("users.dat"), std::string("\x01") + std::string(12, '\0') +  // one entry
                                              std::string("\x01\0\0\0", 4) +             // identifier 1
                                              "\x03"
                                              "Ann"
                                              "\x03"
                                              "Ann" +
                                              std::string(1, '\0'));
    }
    ProgramRun Run(const std::vector<std::string>& args) const {
        return RunVelconv(
            args, work.Path(),
            {"DISPLAY=:99", "QT_QPA_PLATFORM=offscreen", "VELMORA_REGISTRY=" + work.File("registry.reg")});
    }

    TempDir work;
};

TEST_F(WindowedProgramTest, BatchConversionEndsWithoutShowingTheWindow) {
    ProgramRun build =
        Run({"command:topdb", "pdb:infile:{people.csv}", "pdb:outfile:{people.pdb}", "pdb:dbname:{People}"});
    EXPECT_EQ(build.status, 0);
    ProgramRun run =
        Run({"command:tocsv", "csv:fieldnames", "csv:infile:{people.pdb}", "csv:outfile:{back.csv}"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(work.File("back.csv")), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
    EXPECT_EQ(run.out,
              "1:command:tocsv,\n2:csv:fieldnames,\n3:csv:infile:{people.pdb},\n4:csv:outfile:{back.csv},\n");
}

TEST_F(WindowedProgramTest, NamedCommandsRunOnADisplayToo) {
    ASSERT_EQ(Run({"import", "people.csv", "people.pdb"}).status, 0);
    ProgramRun run = Run({"export", "people.pdb", "-"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Name,Age\r\nAnn,5\r\nBob,7\r\n");
}

TEST_F(WindowedProgramTest, ConsoleOptionStaysOnTheConsole) {
    ProgramRun run = Run({"--console"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("nothing to convert"), std::string::npos);
}

}  // namespace
