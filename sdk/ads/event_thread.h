#pragma once

#include <memory>

#include "sdk/ads/queued_call.h"

namespace sdk {

// Runs posted calls in order off the caller's stack, as a network SDK raises its events: on a worker
// thread on a desktop; in a browser page, which has no threads, from a queue that the next WaitIdle
// delivers (the SDK waits at the start of every frame, so the events of one frame reach their handlers
// before the next frame's queued actions run, as they do with the worker). Posting allocates nothing
// while no more calls wait than the queue has room for.
class EventThread {
  public:
    EventThread();
    // Delivers the calls still waiting, then stops.
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    void Post(QueuedCall call);
    // Returns once every call posted so far has run.
    void WaitIdle();
    // Whether the caller is running one of the posted calls.
    bool IsWorkerThread() const;

  private:
    // The two lists trade places with every batch, so each would grow on its own the first time the most
    // calls wait at once; they start with room for more calls than a frame raises.
    static constexpr size_t kRoom = 32;

    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace sdk
