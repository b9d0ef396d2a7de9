// A newcomer's first command, ./run.sh, installs only what the programs need and
// builds only the programs; ./test.sh adds the rest. Both rest on scripts/setup.sh.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "support/TestEnvironment.h"

namespace {

// VELMORA_SOURCE_DIR is defined when the tests are compiled. The paths to setup.sh, run.sh and the
// cmake source are all built from it.
const std::filesystem::path kSource = VELMORA_SOURCE_DIR;

struct Output {
    int status = -1;
    std::string text;
};

// Runs a command line of our own making (fixed paths, no outside input).
Output Capture(const std::string& command) {
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, n);
    int status = pclose(pipe);
    // The status is -1 when popen fails or the child did not exit normally. Otherwise it is the
    // child's exit code.
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// setup.sh given --list prints one package name per line. The empty choice asks for the full set.
std::set<std::string> Packages(const std::string& choice) {
    Output listed =
        Capture("bash '" + (kSource / "scripts" / "setup.sh").string() + "' " + choice + " --list");
    EXPECT_EQ(listed.status, 0);
    std::set<std::string> packages;
    std::istringstream lines(listed.text);
    for (std::string line; std::getline(lines, line);) packages.insert(line);
    return packages;
}

TEST(Setup, RunInstallsWhatTheProgramsNeedAndTestAddsTheRest) {
    const std::set<std::string> programs = Packages("--programs"), all = Packages("");
    EXPECT_TRUE(programs.count("qt6-base-dev"));
    for (const auto& package : programs) EXPECT_TRUE(all.count(package)) << package;
    // These packages serve only the tests: each must be in the full list and absent from the
    // programs' list.
    for (const char* testOnly : {"libgtest-dev", "googletest", "clang", "libclang-rt-14-dev", "poppler-utils",
                                 "qt6-svg-dev", "appstream", "libbenchmark-dev"}) {
        EXPECT_FALSE(programs.count(testOnly)) << testOnly;
        EXPECT_TRUE(all.count(testOnly)) << testOnly;
    }
    const std::string run = ReadFile((kSource / "run.sh").string());
    EXPECT_NE(run.find("setup.sh\" --programs"), std::string::npos) << "run.sh asks for the programs alone";
}

// Without the tests' packages the programs still configure (the tests are left out).
TEST(Setup, TheProgramsConfigureWithoutTheTestsPackages) {
    TempDir build;
    // Disabling find_package for GTest, Qt6Svg and benchmark stands for a machine without the
    // tests' packages, and configuring must still succeed.
    Output configured =
        Capture("cmake -S '" + kSource.string() + "' -B '" + build.Path().string() +
                "' -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Svg=ON "
                "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON 2>&1");
    ASSERT_EQ(configured.status, 0) << configured.text;
    Output targets = Capture("ninja -C '" + build.Path().string() + "' -t targets all");
    for (const char* program :
         {"bin/velconv:", "lib/velmora/velconv-qt:", "bin/ferrovo:", "bin/makedoc:", "bin/jconv95:"}) {
        EXPECT_NE(targets.text.find(program), std::string::npos) << program;
    }
    // With GoogleTest disabled, no engine_tests target may be generated.
    EXPECT_EQ(targets.text.find("engine_tests"), std::string::npos) << "no tests without GoogleTest";
}

}  // namespace
