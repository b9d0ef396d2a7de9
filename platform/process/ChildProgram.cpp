#include "platform/process/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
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
    void ErrorsTo(int descriptor) { ::posix_spawn_file_actions_adddup2(&actions_, descriptor, STDERR_FILENO); }
    void InFolder(const std::string& folder) { ::posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()); }

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

ChildStart StartChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, bool noInput, int errorOutput) {
    ChildStart start;
    if (program.empty()) {
        start.error = ENOENT;
        return start;
    }
    SpawnSettings settings;
    if (noInput) settings.NoInput();
    if (errorOutput >= 0) settings.ErrorsTo(errorOutput);
    if (!folder.empty()) settings.InFolder(folder);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = ::posix_spawnp(&pid, program.c_str(), settings.Actions(), settings.Attributes(), argv.data(), environ);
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
        struct timespec pause = {0, 10 * 1000 * 1000};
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
