// makedoc over the real txt2pdbdoc: both directions with their line ends, names with
// spaces, and honest exit statuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "support/TestEnvironment.h"
#include "tools/makedoc/MakedocProgram.h"

using namespace makedoc;

namespace {

TEST(MakedocLineEnds, EveryLineEndBecomesOneKind) {
    struct Case {
        const char* name;
        std::string text;
        std::string crlf;
        std::string lf;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", "a\r\nb\r\n", "a\nb\n"},
        {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
        {"mixed, last line open", "a\r\nb\nc", "a\r\nb\r\nc", "a\nb\nc"},
        {"a lone CR is no line end", "a\rb", "a\rb", "a\rb"},
        {"empty lines kept", "\n\r\n", "\r\n\r\n", "\n\n"},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithCrLf(c.text), c.crlf) << c.name;
        EXPECT_EQ(WithLf(c.text), c.lf) << c.name;
    }
}

TEST(MakedocProgram, TextToDocAndBack) {
    TempDir dir;
    const std::string text = dir.File("my notes.txt"), doc = dir.File("my notes.pdb"),
                      back = dir.File("back.txt");
    WriteFile(text, "caf\xe9 au lait\r\nsecond line\r\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunMakedoc({text, doc, "A title of more than thirty-one characters"}, out, err), kConverted)
        << err.str();
    std::string made = ReadFile(doc);
    ASSERT_GE(made.size(), 78u);
    EXPECT_EQ(made.substr(0, 32), std::string("A title of more than thirty-one") + '\0')
        << "31 characters kept";
    EXPECT_EQ(made.substr(60, 8), "TEXtREAd");
    ASSERT_EQ(RunMakedoc({"-d", doc, back}, out, err), kConverted) << err.str();
    EXPECT_EQ(ReadFile(back), "caf\xe9 au lait\r\nsecond line\r\n");
    EXPECT_TRUE(err.str().empty());
}

// Relative names are read in the current folder, so the run moves there for the test.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// A text file called "-d" is named after "--", and names that begin with a dash
// after it are files in both directions.
TEST(MakedocProgram, DoubleDashEndsTheOptions) {
    TempDir dir;
    InFolder here(dir.Path());
    WriteFile("-d", "dashed\r\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunMakedoc({"--", "-d", "-d.PDB", "-D"}, out, err), kConverted) << err.str();
    EXPECT_EQ(ReadFile("-d.PDB").substr(0, 3), std::string("-D") + '\0');
    ASSERT_EQ(RunMakedoc({"-d", "--", "-d.PDB", "-back.txt"}, out, err), kConverted) << err.str();
    EXPECT_EQ(ReadFile("-back.txt"), "dashed\r\n");
    EXPECT_EQ(RunMakedoc({"--", "-d", "-d.PDB"}, out, err), kUsageError);
}

TEST(MakedocProgram, FailuresAreToldByTheExitStatus) {
    TempDir dir;
    WriteFile(dir.File("old.txt"), "keep me");
    WriteFile(dir.File("memo.txt"), "x\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunMakedoc({"-d", dir.File("missing.pdb"), dir.File("old.txt")}, out, err), kFailed);
    EXPECT_EQ(ReadFile(dir.File("old.txt")), "keep me") << "a failed conversion leaves the target as it was";
    EXPECT_EQ(RunMakedoc({"-d", dir.File("memo.txt"), dir.File("old.txt")}, out, err), kFailed)
        << "no doc file";
    EXPECT_EQ(RunMakedoc({dir.File("missing.txt"), dir.File("x.pdb"), "T"}, out, err), kFailed);
    EXPECT_EQ(RunMakedoc({dir.File("memo.txt"), dir.File("x.pdb"), "T"}, out, err, dir.File("no-txt2pdbdoc")),
              kFailed);
    EXPECT_NE(err.str().find("makedoc: "), std::string::npos);
    EXPECT_EQ(RunMakedoc({"-d", dir.File("a.pdb")}, out, err), kUsageError);
    EXPECT_EQ(RunMakedoc({}, out, err), kUsageError);
    EXPECT_EQ(out.str(), "") << "only help and version go to standard output";
}

// Asked for, help and version are the result: standard output and success; any other
// use of them is wrong usage, told on standard error.
TEST(MakedocProgram, HelpAndVersionGoToStandardOutputAndSucceed) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // what standard output starts with
        bool errEmpty;
    };
    const Case cases[] = {
        {{"--help"}, kConverted, "usage: makedoc -d [--] DOC.pdb OUT.txt\n", true},
        {{"-h"}, kConverted, "usage: makedoc -d [--] DOC.pdb OUT.txt\n", true},
        {{"--version"}, kConverted, "makedoc 1.", true},
        {{"--help", "x"}, kUsageError, "", false},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunMakedoc(c.args, out, err), c.status) << c.args[0];
        EXPECT_EQ(out.str().rfind(c.out, 0), 0u) << out.str();
        EXPECT_EQ(err.str().empty(), c.errEmpty) << err.str();
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Running out of memory on an endless input ends the program with a message and
// status 1, not an abort. The program runs from beside this test program, its memory
// limited so that the endless input exhausts it at once.
TEST(MakedocProgram, RunningOutOfMemoryIsAFailureNotAnAbort) {
    if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
    TempDir dir;
    const std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "makedoc").string();
    const std::string err = dir.File("err"), doc = dir.File("zero.pdb");
    pid_t pid = fork();
    if (pid == 0) {
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errFd < 0) _exit(127);
        dup2(errFd, 2);
        rlimit limit{256u << 20, 256u << 20};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), "/dev/zero", doc.c_str(), "Zero",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kFailed) << ReadFile(err);
    EXPECT_NE(ReadFile(err).find("makedoc: not enough memory"), std::string::npos) << ReadFile(err);
    EXPECT_FALSE(std::filesystem::exists(doc));
}

// makedoc stopped while its converter runs: the converter ends with it, and a stop by
// SIGTERM, SIGINT or SIGHUP also removes the private folder with the copy of the
// text. The converter here is a stand-in on PATH that notes its process and waits.
class StoppedWhileConverting : public ::testing::TestWithParam<int> {};

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0; }

TEST_P(StoppedWhileConverting, EndsTheConverterAndCleansUp) {
    const int signal = GetParam();
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "bin");
    std::filesystem::create_directories(dir.Path() / "tmp");
    const std::string fake = dir.File("bin/txt2pdbdoc");
    WriteFile(fake, "#!/bin/sh\necho $$ > \"" + dir.File("pid.part") + "\"\nmv \"" + dir.File("pid.part") +
                        "\" \"" + dir.File("pid") + "\"\nexec sleep 30\n");
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    WriteFile(dir.File("memo.txt"), "a text of the user's\r\n");
    const std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "makedoc").string();
    const std::string path = "PATH=" + dir.File("bin") + ":/usr/bin:/bin", tmp = "TMPDIR=" + dir.File("tmp");
    pid_t makedoc = fork();
    if (makedoc == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        char* env[] = {const_cast<char*>(path.c_str()), const_cast<char*>(tmp.c_str()), nullptr};
        std::string memo = dir.File("memo.txt"), doc = dir.File("memo.pdb");
        char* argv[] = {const_cast<char*>(program.c_str()), memo.data(), doc.data(),
                        const_cast<char*>("Memo"), nullptr};
        execve(program.c_str(), argv, env);
        _exit(127);
    }
    for (int i = 0; i < 500 && !std::filesystem::exists(dir.File("pid")); ++i) usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(dir.File("pid"))) << "the converter did not start";
    const pid_t converter = std::stoi(ReadFile(dir.File("pid")));
    ASSERT_TRUE(Alive(converter));
    EXPECT_FALSE(std::filesystem::is_empty(dir.Path() / "tmp"))
        << "the private folder holds the text meanwhile";

    ::kill(makedoc, signal);
    int status = 0;
    waitpid(makedoc, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    for (int i = 0; i < 500 && Alive(converter); ++i) usleep(10000);
    EXPECT_FALSE(Alive(converter)) << "the converter ran on";
    if (signal != SIGKILL) {
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "tmp")) << "the private folder stayed";
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("memo.pdb")));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedWhileConverting,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGKILL));

// Control bytes in names reach the terminal escaped.
TEST(MakedocProgram, ControlBytesInNamesAreEscaped) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(RunMakedoc({dir.File("a\x1b[2J.txt"), dir.File("x.pdb"), "T"}, out, err), kFailed);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("a\\x1B[2J.txt: No such file"), std::string::npos) << err.str();
}

}  // namespace
