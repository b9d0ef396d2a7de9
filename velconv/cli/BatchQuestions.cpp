/*
 * A worker queues a pointer to its own packaged task and blocks on its future; the serving thread
 * runs the tasks in arrival order.
 */
#include "velconv/cli/BatchQuestions.h"

namespace vel {

void BatchQuestions::Ask(const std::function<void()>& question) {
    std::packaged_task<void()> task(question);
    std::future<void> answered = task.get_future();
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(&task);
    }
    changed_.notify_all();
    answered.get();
}

void BatchQuestions::Serve() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_.empty() || finished_; });
        // Finish ends serving only once no question is waiting.
        if (waiting_.empty()) return;
        std::packaged_task<void()>* task = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        (*task)();
    }
}

void BatchQuestions::Finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

}  // namespace vel
