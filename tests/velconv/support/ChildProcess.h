#pragma once
// Runs the velconv program beside the test program, without a terminal: standard
// input is /dev/null, so any question it would ask counts as Cancel.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string VelconvPath() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / "velconv").string();
}

// Runs a program in `folder` with the given arguments and the test's environment. It has
// no display, so it runs on the console, unless `environment` ("NAME=value" entries,
// added to the test's) names one. `input`, when given, is the file standard input
// reads instead of /dev/null.
inline ProgramRun RunProgramAt(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& folder,
                               const std::vector<std::string>& environment = {},
                               const std::string& input = "") {
    TempDir capture;
    const std::string outFile = capture.File("out"), errFile = capture.File("err");
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ProgramRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}

inline ProgramRun RunVelconv(const std::vector<std::string>& args, const std::filesystem::path& folder,
                             const std::vector<std::string>& environment = {},
                             const std::string& input = "") {
    return RunProgramAt(VelconvPath(), args, folder, environment, input);
}
