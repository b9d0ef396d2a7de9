// The program's switches that need no window (--help, --version) and a windowed run
// whose display cannot be opened, run on the program itself as a child process.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// The program is looked up beside the running test binary.
std::string Program() { return (fs::canonical("/proc/self/exe").parent_path() / "ferrovo").string(); }

// A display number that no X server of this machine listens on.
std::string AbsentDisplay() {
    // Counting up from 987, the first number with neither an X socket nor a lock file in /tmp is
    // returned.
    for (int n = 987;; ++n) {
        std::string number = std::to_string(n);
        if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

class CommandLineTest : public testing::Test {
protected:
    // Runs the program with this display (none: no display at all), in the test's
    // private folders.
    ChildOutcome Ferrovo(const std::vector<std::string>& args, std::optional<std::string> display) {
        // QT_QPA_PLATFORM is unset as well, so the caller's environment cannot pick a different Qt
        // platform.
        return RunChild(Program(), args,
                        ChangedEnvironment({{"DISPLAY", display},
                                            {"WAYLAND_DISPLAY", std::nullopt},
                                            {"QT_QPA_PLATFORM", std::nullopt},
                                            {"HOME", dir.File("home")},
                                            {"XDG_CONFIG_HOME", dir.File("config")},
                                            {"XDG_DATA_HOME", dir.File("data")},
                                            {"VELMORA_REGISTRY", dir.File("config/velmora/registry.reg")}}));
    }

    TempDir dir;
};

TEST_F(CommandLineTest, HelpAndVersionPrintOnStandardOutputWithOrWithoutADisplay) {
    // The first run has no display at all, the second has a display that cannot be opened.
    for (const std::optional<std::string>& display :
         {std::optional<std::string>{}, std::optional{AbsentDisplay()}}) {
        std::string where = display ? "display " + *display : "no display";
        ChildOutcome help = Ferrovo({"--help"}, display);
        EXPECT_EQ(Ferrovo({"-h"}, display).out, help.out);
        EXPECT_EQ(help.status, 0) << where << help.err;
        // An rfind at 0 that returns 0 is a starts-with test.
        EXPECT_EQ(help.out.rfind("usage: ferrovo", 0), 0u) << where << help.out;
        for (const char* mode :
             {"/D FILE", "/U FILE", "/I FILE", "--register GROUPS", "--registered", "--version"})
            EXPECT_NE(help.out.find(mode), std::string::npos) << mode;
        EXPECT_EQ(help.err, "") << where;

        ChildOutcome version = Ferrovo({"--version"}, display);
        EXPECT_EQ(version.status, 0) << where << version.err;
        EXPECT_EQ(version.out.rfind("ferrovo ", 0), 0u) << version.out;
        // The only line break is the final character, so the version is one line.
        EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line: " << version.out;
        EXPECT_EQ(version.err, "") << where;
    }
    // Help and version never create the registry.
    EXPECT_FALSE(fs::exists(dir.File("config/velmora/registry.reg"))) << "nothing was set up";
}

TEST_F(CommandLineTest, AnUnknownSwitchIsAUsageError) {
    ChildOutcome run = Ferrovo({"--hlep"}, std::nullopt);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--hlep"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(CommandLineTest, ADisplayThatCannotBeOpenedIsSaidInOneLine) {
    const std::string display = AbsentDisplay();
    // Both the bare run and a /D conversion fail at opening the display.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"/D", dir.File("addr.csv")}}) {
        ChildOutcome run = Ferrovo(args, display);
        // A signal of 0 means the process ended by itself rather than by an abort.
        EXPECT_EQ(run.signal, 0) << "no abort";
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err, "ferrovo: cannot open the display " + display + "\n");
        EXPECT_EQ(run.out, "");
    }
    ChildOutcome admin = Ferrovo({"--registered"}, display);
    // --registered still works where a window could not open.
    EXPECT_EQ(admin.status, 0) << "the administrator's switches need no display: " << admin.err;
    EXPECT_NE(admin.out.find("doc: not registered"), std::string::npos) << admin.out;
}

}  // namespace
