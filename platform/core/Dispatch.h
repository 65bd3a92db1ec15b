#pragma once
// Background work: a small pool of global workers and serial queues. Results
// go back to the main thread with RunLoop::main().post (or dispatchMain).

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

using Task = std::function<void()>;

// Runs `task` on the main thread's next pass (any thread).
void dispatchMain(Task task);
void dispatchMainAfter(double seconds, Task task);

// Runs `task` on the global pool (any thread).
void dispatchGlobal(Task task);
// Blocks until the global pool has nothing queued or running (tests).
void waitGlobalIdle();

// Tasks run one at a time, in the order they were added, on a thread of the
// queue's own.
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue();  // runs what is queued, then ends
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Task task);
    // Waits until every task added so far has run.
    void waitIdle();
    const std::string& label() const { return label_; }

private:
    void loop();
    std::string label_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
