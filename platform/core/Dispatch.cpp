/*
 * Runs tasks on the main run loop, on a shared pool of workers, or on a queue with its own thread.
 * The pool and the queue work alike: adding puts a task in a deque under the mutex and wakes a
 * worker, which takes the task out, runs it unlocked and then reports idleness. A task must not
 * let an exception escape, since that would end the process, and must not wait for the idleness of
 * the pool or queue it runs on, since it counts as running itself.
 */
#include "platform/core/Dispatch.h"

#include <algorithm>

#include "platform/core/RunLoop.h"

namespace platform {

void dispatchMain(Task task) { RunLoop::main().post(std::move(task)); }

void dispatchMainAfter(double seconds, Task task) { RunLoop::main().postAfter(seconds, std::move(task)); }

namespace {

class GlobalPool {
public:
    GlobalPool() {
        // hardware_concurrency may give 0 when unknown, which becomes 2 workers; 16 becomes 4.
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < n; ++i) {
            std::thread([this] { loop(); }).detach();
        }
    }
    void add(Task task) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        cv_.notify_one();
    }
    void waitIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idleCv_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
    }

private:
    void loop() {
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                cv_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
                // Counted under the same lock as the removal, so waitIdle cannot see an empty
                // deque while a task is about to start.
                ++running_;
            }
            task();
            // Destroys what the task captured before idleness is reported, and outside the lock,
            // as those destructors may add tasks.
            task = nullptr;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --running_;
                if (tasks_.empty() && running_ == 0) idleCv_.notify_all();
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<Task> tasks_;
    int running_ = 0;
};

GlobalPool& pool() {
    static GlobalPool* p = new GlobalPool();  // workers live as long as the process
    return *p;
}

}  // namespace

void dispatchGlobal(Task task) { pool().add(std::move(task)); }

void waitGlobalIdle() { pool().waitIdle(); }

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)) {
    // Started in the constructor body, when the members that loop uses already exist.
    thread_ = std::thread([this] { loop(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    // Waits for the queued tasks too, so a queue must not be destroyed from one of its own tasks.
    if (thread_.joinable()) thread_.join();
}

void SerialQueue::async(Task task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    cv_.notify_one();
}

void SerialQueue::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idleCv_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void SerialQueue::loop() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return !tasks_.empty() || stopping_; });
            // Reached with no tasks only when stopping; while some remain, the loop goes on
            // running them.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            busy_ = true;
        }
        task();
        task = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
            if (tasks_.empty()) idleCv_.notify_all();
        }
    }
}

}  // namespace platform
