/*
 * Worker threads take posts in the order they came and hand them to the work function. waiting_
 * holds the jobs not yet started, while queued_ also keeps the ids being worked on; one mutex
 * guards both and the stop flag.
 */
#include "server/verify/verification_queue.h"

namespace srv {

VerificationQueue::VerificationQueue(int threads, size_t capacity, Work work)
    : work_(std::move(work)), capacity_(capacity) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { RunThread(); });
    }
}

VerificationQueue::~VerificationQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker about to sleep cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        thread.join();
    }
}

bool VerificationQueue::Enqueue(const std::string& postId, std::string replay) {
    {
        std::lock_guard lock(mutex_);
        // Comes before the capacity check, so a repeated post gets true even when the queue is
        // full; its new bytes are dropped.
        if (queued_.contains(postId)) {
            return true;
        }
        if (waiting_.size() >= capacity_) {
            return false;
        }
        queued_.insert(postId);
        waiting_.emplace_back(postId, std::move(replay));
    }
    wake_.notify_one();
    return true;
}

size_t VerificationQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

void VerificationQueue::RunThread() {
    for (;;) {
        std::pair<std::string, std::string> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            if (stopping_) {
                return;  // what still waits stays stored as verifying, for the next start
            }
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // Runs without the lock, so posts can be queued and other workers go on meanwhile. An
        // exception leaving it would end the process.
        work_(job.first, job.second);
        std::lock_guard lock(mutex_);
        // The id goes only after the work, so a post sent again during it is not queued twice.
        queued_.erase(job.first);
    }
}

}  // namespace srv
