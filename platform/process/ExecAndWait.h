#pragma once
// Running another program to its end while the windows stay alive: the program is
// started from an argument list (never through a shell), with no input and with its
// output on ours, and waited for in an event loop, so windows are painted and timers
// run, without polling. The caller disables what must not be used meanwhile.
#include <string>
#include <vector>

namespace vel {

// The program's exit status (0 to 255: every value, 259's low byte included, is an
// ordinary status here); -1 when it could not be started (not found, not a program,
// no such folder); 128 + the signal number when a signal ended it, as a shell
// reports it, so a crash never reads as success. The program ends with us: should we
// be killed while it runs, the system sends it SIGTERM. A program without "/" is found on
// PATH; `folder`, when not empty, is its working folder. When the application is
// asked to quit meanwhile, the program is ended (a signal) and that is the result.
// `whyNotStarted`, when given, receives the system's reason for a -1.
// `errorOutput`, when given, receives the end (up to its last 16 KiB) of what the
// program wrote to its standard error, which still reaches ours as well: the reason
// a program gives for failing is there, and nobody may see our standard error.
int ExecAndWait(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& folder, std::string* whyNotStarted = nullptr,
                std::string* errorOutput = nullptr);

}  // namespace vel
