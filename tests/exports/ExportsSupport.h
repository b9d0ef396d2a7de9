#pragma once
// What the typed-export suites share: running an outside program (argument list, no
// shell) and taking its output, finding the real clients, and the example database.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

struct ClientRun {
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Runs a program found on PATH with its arguments and standard input from /dev/null.
inline ClientRun RunClient(const std::vector<std::string>& args) {
    TempDir capture;
    const std::string outFile = capture.File("out");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ClientRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.out = ReadFile(outFile);
    return run;
}

// The first of the programs that runs `probe` (e.g. an import) successfully; empty when none.
inline std::string FindClient(const std::vector<std::string>& candidates,
                              const std::vector<std::string>& probe) {
    for (const auto& program : candidates) {
        std::vector<std::string> args{program};
        args.insert(args.end(), probe.begin(), probe.end());
        if (RunClient(args).status == 0) return program;
    }
    return "";
}

// A Python with the spreadsheet reader: Debian's own first (a private Python on PATH
// may lack Debian's modules).
inline std::string PythonWithOpenpyxl() {
    return FindClient({"/usr/bin/python3", "python3"}, {"-c", "import openpyxl"});
}

inline std::string ExampleDatabase() { return std::string(VELMORA_SOURCE_DIR) + "/examples/contacts.pdb"; }

inline std::vector<std::string> TestDatabases() {
    std::vector<std::string> files{ExampleDatabase()};
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/fuzz/corpus/DatabaseFuzz"))
        files.push_back(entry.path().string());
    return files;
}
