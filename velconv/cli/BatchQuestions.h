#pragma once
// The questions of conversions running on worker threads, asked one at a time on the
// one thread that serves them (the thread that started the batch: a window's dialog
// can be shown only there). A worker waits for its answer; the others go on.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>

namespace vel {

class BatchQuestions {
public:
    // From a worker: runs `question` on the serving thread and waits until it has run.
    // An exception it throws comes back here.
    void Ask(const std::function<void()>& question);

    // On the serving thread: asks the questions as they come, until Finish.
    void Serve();
    // Every worker has ended.
    void Finish();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::packaged_task<void()>*> waiting_;
    bool finished_ = false;
};

}  // namespace vel
