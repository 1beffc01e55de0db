#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace srv {

// Posts waiting to be re-simulated, worked off by a fixed set of threads that are not the request
// threads. A post already waiting or being worked on is not queued twice. At most `capacity` wait;
// beyond that Enqueue refuses, and the post stays stored as verifying until it is posted again or the
// server restarts.
class VerificationQueue {
  public:
    using Work = std::function<void(const std::string& postId, const std::string& replay)>;

    VerificationQueue(int threads, size_t capacity, Work work);
    // Finishes the posts being worked on and stops the threads; the waiting ones are dropped (they stay
    // stored as verifying).
    ~VerificationQueue();
    VerificationQueue(const VerificationQueue&) = delete;
    VerificationQueue& operator=(const VerificationQueue&) = delete;

    // False when the queue is full; true when the post is (or already was) queued.
    bool Enqueue(const std::string& postId, std::string replay);
    size_t Waiting() const;

  private:
    void RunThread();

    Work work_;
    size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::string>> waiting_;
    std::set<std::string> queued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace srv
