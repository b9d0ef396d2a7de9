#pragma once
// Runs a program as a child process with an environment of the test's choosing and
// its standard output and error caught in files of a private folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

extern char** environ;

struct ChildOutcome {
    int status = -1;  // the exit status; -1 when it could not start or ended by a signal
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// The test's own environment changed by `changes`: a name with a value sets it, a
// name with nothing removes it.
inline std::vector<std::string> ChangedEnvironment(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.emplace_back(name).append("=").append(*value);
    return env;
}

inline ChildOutcome RunChild(const std::string& program, std::vector<std::string> args,
                             std::vector<std::string> env) {
    TempDir outputs;
    args.insert(args.begin(), program);
    std::vector<char*> argv, envp;
    argv.reserve(args.size() + 1);
    envp.reserve(env.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    std::string outFile = outputs.File("out"), errFile = outputs.File("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ChildOutcome run;
    pid_t child = 0;
    int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return run;
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}
