#pragma once
// Another program started from an argument list, and the watch that notices its end.
//
// Names and arguments are handed to the system byte for byte: file names in any
// encoding and Windows-1252 texts reach the program exactly as given, and nothing
// goes through a shell. The end is noticed from the event loop (the system tells a
// descriptor for the process when it ends), without polling.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vel {

struct ChildStart {
    pid_t pid = -1;  // -1 when the program could not be started
    int error = 0;   // then the errno that says why
};

// Starts a program (found on PATH when its name has no "/") with the arguments, in
// `folder` when that is not empty, with the signal settings a new program expects.
// Standard input is /dev/null when `noInput` is set, else ours; the output is ours,
// and so is standard error unless `errorOutput` names a descriptor to write it to.
// With `endWithUs` the system sends the program SIGTERM when we end, however we end
// (a program we wait for is no use without us); without it the program lives on
// (an editor or a file opened for the user).
ChildStart StartChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, bool noInput, int errorOutput = -1, bool endWithUs = false);

// How a program's end is told: its exit status, or 128 + the signal that ended it
// (as a shell tells it).
int EndStatus(int waitStatus);

// Watches a started child and collects it when it has ended, so no ended child is
// left behind. `ended` is called from the event loop with the wait status.
class ChildWatch {
public:
    ChildWatch(pid_t pid, std::function<void(int waitStatus)> ended);
    ~ChildWatch();
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;

    bool Ended() const { return ended_; }
    int WaitStatus() const { return status_; }

    // Ends the child now: the polite signal, then after `graceMs` the hard one; it is
    // collected before this returns.
    void End(int graceMs);

private:
    bool Collect();

    struct Notifier;
    pid_t pid_;
    std::function<void(int)> onEnded_;
    bool ended_ = false;
    int status_ = 0;
    std::unique_ptr<Notifier> notifier_;
};

// Lets a started child run on its own: it is collected when it ends, as long as the
// application runs.
void ReleaseChild(pid_t pid);

}  // namespace vel
