#include "platform/process/ExecAndWait.h"

#include <fcntl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/process/ChildProgram.h"

namespace vel {

namespace {

constexpr int kGraceMs = 3000;
constexpr std::size_t kKeptErrorOutput = std::size_t{16} * 1024;

// The program's standard error through a pipe: read while the event loop runs, so
// a talkative program never waits on a full pipe, passed on to ours, and its end
// kept for the caller.
class ErrorOutput {
public:
    explicit ErrorOutput(std::string& kept) : kept_(kept) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        read_ = ends[0];
        write_ = ends[1];
        ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) | O_NONBLOCK);
    }
    ~ErrorOutput() {
        notifier_.reset();
        CloseWriteEnd();
        if (read_ >= 0) ::close(read_);
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    // The descriptor the program writes to; -1 when no pipe could be made (the
    // program then writes to our standard error directly).
    int ChildEnd() const { return write_; }

    // The program has it now; ours goes, so the pipe ends when the program's does.
    void Started() {
        CloseWriteEnd();
        if (read_ < 0) return;
        notifier_ = std::make_unique<QSocketNotifier>(read_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
    }

    // Reads what is there now, without waiting: a program of its own that the
    // converter left running may hold the pipe open.
    void Drain() {
        if (read_ < 0) return;
        char buffer[4096];
        while (true) {
            ssize_t n = ::read(read_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0 && notifier_) notifier_->setEnabled(false);
                return;
            }
            PassOn(buffer, static_cast<std::size_t>(n));
            kept_.append(buffer, static_cast<std::size_t>(n));
            if (kept_.size() > 2 * kKeptErrorOutput) kept_.erase(0, kept_.size() - kKeptErrorOutput);
        }
    }

    void Finish() {
        Drain();
        if (kept_.size() > kKeptErrorOutput) kept_.erase(0, kept_.size() - kKeptErrorOutput);
    }

private:
    void CloseWriteEnd() {
        if (write_ >= 0) ::close(write_);
        write_ = -1;
    }
    static void PassOn(const char* bytes, std::size_t size) {
        while (size > 0) {
            ssize_t n = ::write(STDERR_FILENO, bytes, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    std::string& kept_;
    int read_ = -1;
    int write_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

int ExecAndWait(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& folder, std::string* whyNotStarted, std::string* errorOutput) {
    std::unique_ptr<ErrorOutput> errors;
    if (errorOutput) {
        errorOutput->clear();
        errors = std::make_unique<ErrorOutput>(*errorOutput);
    }
    ChildStart start = StartChild(program, arguments, folder, true, errors ? errors->ChildEnd() : -1, true);
    if (start.pid < 0) {
        if (whyNotStarted) *whyNotStarted = std::strerror(start.error);
        return -1;
    }
    if (errors) errors->Started();
    QEventLoop loop;
    ChildWatch watch(start.pid, [&loop](int) { loop.quit(); });
    if (!watch.Ended()) loop.exec();
    // The loop also ends when the application quits while the program still runs.
    if (!watch.Ended()) watch.End(kGraceMs);
    if (errors) errors->Finish();
    return EndStatus(watch.WaitStatus());
}

}  // namespace vel
