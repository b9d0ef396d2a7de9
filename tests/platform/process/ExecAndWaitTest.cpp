// Running a program to its end: what its end is reported as, its arguments and
// folder, and the event loop that keeps running while it runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/ExecAndWait.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// The tests' child programs are small shell scripts; the program under test never
// uses a shell itself.
int RunScript(const std::string& script, const std::string& folder = "") {
    return ExecAndWait("/bin/sh", {"-c", script}, folder);
}

TEST(ExecAndWait, ReportsTheProgramsRealEnd) {
    struct Case {
        const char* name;
        const char* script;
        int expected;
    };
    const Case cases[] = {
        {"success", "exit 0", 0},
        {"exit status 2", "exit 2", 2},
        {"the highest status", "exit 255", 255},
        // The system keeps the low byte of an exit code: a program ending with 259
        // ends with 3, an ordinary status that nothing here mistakes for "running".
        {"259 as the system keeps it", "exit 259", 3},
        {"killed: a failure, not 0", "kill -KILL $$", 128 + 9},
        {"crashed: a failure, not 0", "kill -SEGV $$", 128 + 11},
        {"ended by the polite signal", "kill -TERM $$", 128 + 15},
    };
    for (const Case& c : cases) EXPECT_EQ(RunScript(c.script), c.expected) << c.name;
}

TEST(ExecAndWait, AProgramThatCannotStartGivesMinusOne) {
    TempDir dir;
    WriteFile(dir.File("not-a-program"), "just text\n");
    WriteFile(dir.File("no-interpreter"), "touch ran\n");
    std::filesystem::permissions(dir.File("no-interpreter"), std::filesystem::perms::owner_all);
    struct Case {
        const char* name;
        std::string program;
        std::string folder;
    };
    const Case cases[] = {
        {"missing file", dir.File("missing"), ""},
        {"not on PATH", "velmora-no-such-program", ""},
        {"not executable", dir.File("not-a-program"), ""},
        {"a folder", dir.Path().string(), ""},
        {"executable text without an interpreter line: no shell runs it", dir.File("no-interpreter"), ""},
        {"no such working folder", "/bin/true", dir.File("missing")},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(ExecAndWait(c.program, {}, c.folder, &why), -1) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("ran")));
}

TEST(ExecAndWait, ArgumentsReachTheProgramExactlyInItsFolder) {
    TempDir dir;
    const std::vector<std::string> arguments = {"a b", "$(touch hacked)", "'q\"",     "*",
                                                "",    "; rm -rf x",      "\xE9t\xE9"};
    std::vector<std::string> call = {"-c", "printf '%s|' \"$@\" > out", "sh"};
    call.insert(call.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(ExecAndWait("sh", call, dir.Path().string()), 0) << "found on PATH";
    std::string expected;
    for (const auto& a : arguments) expected += a + "|";
    EXPECT_EQ(ReadFile(dir.File("out")), expected);
    EXPECT_FALSE(std::filesystem::exists(dir.File("hacked")));
}

TEST(ExecAndWait, KeepsTheEndOfTheProgramsStandardError) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        std::string kept;
    };
    // 100,000 bytes are more than a pipe holds: the program must not wait on a full
    // pipe, and only the last 16 KiB are kept.
    const std::string manyLines = "yes 123456789 | head -n 10000 >&2; echo last >&2";
    const Case cases[] = {
        {"the reason of a failure", "echo 'reading a.csv' >&2; echo 'line 1 names 25 fields' >&2; exit 1", 1,
         "reading a.csv\nline 1 names 25 fields\n"},
        {"standard output is not kept", "echo out; exit 0", 0, ""},
        {"a crash after a word", "printf 'half' >&2; kill -SEGV $$", 128 + 11, "half"},
    };
    for (const Case& c : cases) {
        std::string errors = "left from before";
        EXPECT_EQ(ExecAndWait("/bin/sh", {"-c", c.script}, "", nullptr, &errors), c.status) << c.name;
        EXPECT_EQ(errors, c.kept) << c.name;
    }
    std::string errors;
    ASSERT_EQ(ExecAndWait("/bin/sh", {"-c", manyLines + "; exit 3"}, "", nullptr, &errors), 3);
    EXPECT_EQ(errors.size(), 16u * 1024);
    EXPECT_TRUE(errors.ends_with("123456789\nlast\n")) << errors.substr(errors.size() - 40);
}

TEST(ExecAndWait, TheEventLoopRunsWhileTheProgramRuns) {
    TempDir dir;
    // The program waits for a file that only a timer of ours makes; it gives up
    // (status 1) if the timer never fires.
    bool fired = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        WriteFile(dir.File("go"), "");
    });
    EXPECT_EQ(
        RunScript("i=0; while [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; [ -e go ]",
                  dir.Path().string()),
        0);
    EXPECT_TRUE(fired);
}

TEST(ExecAndWait, QuittingTheApplicationEndsTheProgram) {
    TempDir dir;
    int result = 0;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        result = RunScript("i=0; while [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done", dir.Path().string());
    });
    QCoreApplication::exec();
    EXPECT_EQ(result, 128 + 15) << "ended by the polite signal, not waited for";
}

// A process that is alive and not merely waiting to be collected.
bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto state = text.rfind(')');
    return state != std::string::npos && state + 2 < text.size() && text[state + 2] != 'Z';
}

// The program we wait for is no use once we are gone: when we are killed it ends too
// (the test waits in a child process and kills that).
TEST(ExecAndWait, TheProgramEndsWhenWeAreKilled) {
    TempDir dir;
    const std::string pidFile = dir.File("pid");
    pid_t waiter = ::fork();
    ASSERT_GE(waiter, 0);
    if (waiter == 0) {
        RunScript("echo $$ > '" + pidFile + ".part'; mv '" + pidFile + ".part' '" + pidFile +
                  "'; exec sleep 60");
        ::_exit(0);
    }
    std::string pid;
    for (int i = 0; i < 500 && pid.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(pidFile);
        std::getline(in, pid);
    }
    ASSERT_FALSE(pid.empty());
    ::kill(waiter, SIGKILL);
    ::waitpid(waiter, nullptr, 0);
    pid_t program = std::stoi(pid);
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = !Running(program);
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
    if (!ended) ::kill(program, SIGKILL);
}

}  // namespace
