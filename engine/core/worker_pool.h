#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// Threads kept waiting for work, so that a frame can spread a task over several cores without starting a
// thread or allocating anything.
class WorkerPool {
  public:
    // `threads` counts the caller too: 1 runs every task on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls task(i) for every i in [0, count) on the workers and the caller, each i once, and returns when
    // every call has returned.
    template <typename Task>
    void Run(int count, Task& task) {
        RunErased(count, &task, [](void* context, int i) { (*static_cast<Task*>(context))(i); });
    }

  private:
    using Call = void (*)(void*, int);

    void RunErased(int count, void* context, Call call);
    void TakeTasks();
    void WorkerLoop();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t generation_ = 0;
    bool stopping_ = false;
    int busyWorkers_ = 0;
    void* context_ = nullptr;
    Call call_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace eng
