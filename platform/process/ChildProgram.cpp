#include "platform/process/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace vel {

namespace {

constexpr int kSignalled = 128;
constexpr int kFallbackPollMs = 100;

// A descriptor that becomes readable when the process ends; -1 on a kernel
// without them.
int OpenProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// posix_spawn's settings, released when done.
class SpawnSettings {
public:
    SpawnSettings() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
        // Signals ignored or blocked here (a pipe closed, a terminal gone) are no
        // business of the new program.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setsigdefault(&attributes_, &all);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    void NoInput() { ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0); }
    void ErrorsTo(int descriptor) {
        ::posix_spawn_file_actions_adddup2(&actions_, descriptor, STDERR_FILENO);
    }
    void InFolder(const std::string& folder) {
        ::posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The names to try for a program, in order: the name itself when it holds a "/",
// else each folder of PATH with the name, as execvp would (made here, since the
// child of a fork may not allocate).
std::vector<std::string> Candidates(const std::string& program) {
    if (program.find('/') != std::string::npos) return {program};
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        found.push_back((folder.empty() ? std::string(".") : folder) + "/" + program);
        start = end + 1;
    }
    return found;
}

void WriteError(int descriptor, int error) {
    while (::write(descriptor, &error, sizeof error) < 0 && errno == EINTR) {
    }
}

// The child's side of a start that ends with us: only calls that are safe after a
// fork in a program with threads. The system sends it SIGTERM when we end, however
// we end; a parent that ended before the request took effect ends it at once.
[[noreturn]] void BecomeProgram(pid_t parent, const std::vector<std::string>& candidates, char* const* argv,
                                const std::string& folder, bool noInput, int errorOutput, int report) {
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(kSignalled + SIGTERM);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (noInput) {
        int null = ::open("/dev/null", O_RDONLY);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0) {
            WriteError(report, errno);
            ::_exit(127);
        }
        if (null != STDIN_FILENO) ::close(null);
    }
    if (errorOutput >= 0 && ::dup2(errorOutput, STDERR_FILENO) < 0) {
        WriteError(report, errno);
        ::_exit(127);
    }
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        WriteError(report, errno);
        ::_exit(127);
    }
    int error = ENOENT;
    for (const std::string& candidate : candidates) {
        ::execve(candidate.c_str(), argv, environ);
        // As execvp: a later folder may hold the program when this one lacks it or
        // may not be searched; any other failure is the answer.
        if (errno != ENOENT && errno != ENOTDIR && errno != EACCES) {
            error = errno;
            break;
        }
        if (errno == EACCES) error = EACCES;
    }
    WriteError(report, error);
    ::_exit(127);
}

// Starts the program in a child of a fork that the system ends with us.
ChildStart StartEndingWithUs(const std::string& program, char* const* argv, const std::string& folder,
                             bool noInput, int errorOutput) {
    ChildStart start;
    std::vector<std::string> candidates = Candidates(program);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        start.error = errno;
        return start;
    }
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid == 0) BecomeProgram(parent, candidates, argv, folder, noInput, errorOutput, report[1]);
    ::close(report[1]);
    if (pid < 0) {
        start.error = errno;
        ::close(report[0]);
        return start;
    }
    // The report end closes on a successful exec; an error number arrives otherwise.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        start.error = error;
        return start;
    }
    start.pid = pid;
    return start;
}

}  // namespace

ChildStart StartChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, bool noInput, int errorOutput, bool endWithUs) {
    ChildStart start;
    if (program.empty()) {
        start.error = ENOENT;
        return start;
    }
    if (endWithUs) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        return StartEndingWithUs(program, argv.data(), folder, noInput, errorOutput);
    }
    SpawnSettings settings;
    if (noInput) settings.NoInput();
    if (errorOutput >= 0) settings.ErrorsTo(errorOutput);
    if (!folder.empty()) settings.InFolder(folder);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = ::posix_spawnp(&pid, program.c_str(), settings.Actions(), settings.Attributes(), argv.data(),
                               environ);
    if (error != 0) {
        start.error = error;
        return start;
    }
    start.pid = pid;
    return start;
}

int EndStatus(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) return kSignalled + WTERMSIG(waitStatus);
    return WEXITSTATUS(waitStatus);
}

// Either a descriptor for the process, watched by the event loop, or, on a kernel
// without one, a look at the process every so often.
struct ChildWatch::Notifier {
    int descriptor = -1;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QTimer> timer;
    ~Notifier() {
        readable.reset();
        if (descriptor >= 0) ::close(descriptor);
    }
};

ChildWatch::ChildWatch(pid_t pid, std::function<void(int)> ended)
    : pid_(pid), onEnded_(std::move(ended)), notifier_(std::make_unique<Notifier>()) {
    if (Collect()) return;
    auto check = [this] {
        if (!Collect()) return;
        // Stopped, not destroyed: this runs inside the notifier's own signal.
        if (notifier_->readable) notifier_->readable->setEnabled(false);
        if (notifier_->timer) notifier_->timer->stop();
        if (onEnded_) onEnded_(status_);
    };
    notifier_->descriptor = OpenProcessDescriptor(pid);
    if (notifier_->descriptor >= 0) {
        notifier_->readable = std::make_unique<QSocketNotifier>(notifier_->descriptor, QSocketNotifier::Read);
        QObject::connect(notifier_->readable.get(), &QSocketNotifier::activated, check);
    } else {
        notifier_->timer = std::make_unique<QTimer>();
        QObject::connect(notifier_->timer.get(), &QTimer::timeout, check);
        notifier_->timer->start(kFallbackPollMs);
    }
}

ChildWatch::~ChildWatch() = default;

bool ChildWatch::Collect() {
    if (ended_) return true;
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid_, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    // A child collected elsewhere (got < 0) has ended too; its status is lost.
    ended_ = true;
    status_ = got == pid_ ? status : 0;
    return true;
}

void ChildWatch::End(int graceMs) {
    if (Collect()) return;
    ::kill(pid_, SIGTERM);
    for (int waited = 0; waited < graceMs && !Collect(); waited += 10) {
        struct timespec pause = {0, 10L * 1000 * 1000};  // 10 ms
        ::nanosleep(&pause, nullptr);
    }
    if (ended_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_ = status;
}

void ReleaseChild(pid_t pid) {
    // The watch goes once the child has been collected, or with the application.
    auto* holder = new QObject(QCoreApplication::instance());
    auto* watch = new ChildWatch(pid, [holder](int) { holder->deleteLater(); });
    QObject::connect(holder, &QObject::destroyed, [watch] { delete watch; });
    if (watch->Ended()) delete holder;
}

}  // namespace vel
