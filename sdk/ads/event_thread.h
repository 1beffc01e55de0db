#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

// A worker thread that runs posted calls in order, as a network SDK raises its events off the main thread.
class EventThread {
  public:
    EventThread();
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    void Post(std::function<void()> call);
    // Blocks until every call posted so far has run.
    void WaitIdle();
    bool IsWorkerThread() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> calls_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sdk
