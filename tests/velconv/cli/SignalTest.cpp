// A velconv run that reaches the file size limit while it writes is not ended by
// SIGXFSZ: the write fails, the run says so and fails, the old output stays as it was
// and no working file is left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "engine/CsvImport.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/support/ChildProcess.h"

namespace {

// Runs velconv in `folder` with files limited to `limit` bytes; the wait status and
// its standard error, read through a pipe (a file would meet the limit too).
std::pair<int, std::string> RunLimited(const std::vector<std::string>& args,
                                       const std::filesystem::path& folder, rlim_t limit) {
    const std::string program = VelconvPath();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int err[2];
    if (pipe(err) != 0) return {-1, ""};
    pid_t pid = fork();
    if (pid == 0) {
        rlimit small{limit, limit};
        if (chdir(folder.c_str()) != 0 || dup2(err[1], 2) < 0 || setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(127);
        std::signal(SIGXFSZ, SIG_DFL);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(err[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {status, said};
}

TEST(SignalTest, TheFileSizeLimitFailsTheWriteWithAWordAndKeepsTheOldOutput) {
    TempDir dir;
    WriteFile(dir.File("people.csv"), "Name,Age\r\nAnn,5\r\nBob,7\r\nCy,9\r\nDee,11\r\n");
    FakeEngineUi ui;
    vel::Engine engine(ui, ui);
    ASSERT_EQ(vel::ImportFromCsv(engine, dir.File("people.csv"), dir.File("people.pdb"), ""), 1);
    std::filesystem::create_directories(dir.Path() / "out");

    auto [status, said] = RunLimited({"export", dir.File("people.pdb"), "out/people.csv"}, dir.Path(), 16);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("out/people.csv!: file size limit reached"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "out")) << "neither the output nor its working file";

    WriteFile(dir.File("out/people.csv"), "old");
    std::tie(status, said) =
        RunLimited({"export", "--overwrite", dir.File("people.pdb"), "out/people.csv"}, dir.Path(), 16);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFile(dir.File("out/people.csv")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
