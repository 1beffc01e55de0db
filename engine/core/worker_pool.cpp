/*
 * Spreads indexed calls over threads that sleep between runs. A run publishes its task and a new
 * generation under the mutex and wakes the workers; the caller then claims indices beside them
 * from one shared counter. It returns once each worker has checked in for that generation.
 */
#include "engine/core/worker_pool.h"

namespace eng {

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkerPool::RunErased(int count, void* context, Call call) {
    if (count <= 0) {
        return;
    }
    if (workers_.empty()) {
        for (int i = 0; i < count; ++i) {
            call(context, i);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        context_ = context;
        call_ = call;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        // Counts every worker, even one that will find no index left, so that none can still be
        // reading the task fields when the next run overwrites them.
        busyWorkers_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    TakeTasks();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busyWorkers_ == 0; });
}

void WorkerPool::TakeTasks() {
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed)) {
        call_(context_, i);
    }
}

void WorkerPool::WorkerLoop() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) {
            return;
        }
        seen = generation_;
        lock.unlock();
        TakeTasks();
        lock.lock();
        if (--busyWorkers_ == 0) {
            done_.notify_one();
        }
    }
}

}  // namespace eng
