#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/ads/queued_call.h"

namespace sdk {

// A worker thread that runs posted calls in order, as a network SDK raises its events off the main thread.
// Posting allocates nothing while no more calls wait than the queue has room for.
class EventThread {
  public:
    EventThread();
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    void Post(QueuedCall call);
    // Blocks until every call posted so far has run.
    void WaitIdle();
    bool IsWorkerThread() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    // The two lists trade places with every batch, so each would grow on its own the first time the most
    // calls wait at once; they start with room for more calls than a frame raises.
    static constexpr size_t kRoom = 32;

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<QueuedCall> calls_;
    std::vector<QueuedCall> running_;  // the calls the worker took from the queue, worker only
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sdk
