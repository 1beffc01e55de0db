#pragma once

#include <mutex>

namespace sdk {

// The event handlers of one ad object, shared with the worker thread that raises its events. Clearing
// waits for a handler that is running, so once an ad is destroyed none of its handlers runs again.
template <typename Handlers>
class HandlerSlot {
  public:
    void Set(Handlers handlers) {
        std::lock_guard lock(mutex_);
        handlers_ = std::move(handlers);
    }
    void Clear() { Set(Handlers{}); }
    template <typename Call>
    void With(const Call& call) {
        std::lock_guard lock(mutex_);
        call(handlers_);
    }

  private:
    std::mutex mutex_;
    Handlers handlers_;
};

}  // namespace sdk
