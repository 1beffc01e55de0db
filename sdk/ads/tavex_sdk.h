#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/event_thread.h"
#include "sdk/ads/queued_call.h"
#include "sdk/ads/tavex_types.h"

namespace eng {
class Engine;
}

namespace sdk {
class AdSimulator;
}

namespace sdk::tavex {

// Network A's SDK, local: an engine service. Its callbacks and ad events are raised on a worker thread;
// the game moves them to the main thread with ExecuteInUpdate.
class TavexSdk {
  public:
    explicit TavexSdk(eng::Engine& engine);
    ~TavexSdk();
    TavexSdk(const TavexSdk&) = delete;
    TavexSdk& operator=(const TavexSdk&) = delete;

    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration GetRequestConfiguration() const;

    // Calls `onComplete` on the worker thread once the SDK is ready.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return initialized_; }

    // The main-thread executor: safe from any thread; the action runs in the next frame update.
    void ExecuteInUpdate(QueuedCall action);

    // Opens the diagnostic screen; `onClosed` gets an error when it could not open (worker thread).
    void OpenAdInspector(std::function<void(const std::optional<AdError>&)> onClosed);

    // For the ad objects.
    AdSimulator& Simulator() { return simulator_; }
    void Raise(QueuedCall event) { events_.Post(std::move(event)); }
    // Why a load of `unitId` fails before any fill is drawn, if it does.
    std::optional<AdError> CheckUnit(const std::string& unitId) const;
    AdValue DrawPaidValue();
    bool OnEventThread() const { return events_.IsWorkerThread(); }
    // Blocks until every event raised so far has reached its handler.
    void WaitForRaisedEvents() { events_.WaitIdle(); }
    // Keeps an object that an event hands out alive until that event has been delivered, so that its last
    // owner lets go of it on the main thread.
    void RetainUntilDelivered(std::shared_ptr<void> object) { retained_.push_back(std::move(object)); }

  private:
    // The queue and the list being run trade places every frame, so each would grow on its own the first
    // time the most actions wait at once; they start with room for more than a frame queues.
    static constexpr size_t kQueueRoom = 32;

    void RunQueuedActions();

    eng::Engine& engine_;
    AdSimulator& simulator_;
    RequestConfiguration configuration_;
    bool initialized_ = false;
    std::mutex queueMutex_;
    std::vector<QueuedCall> queue_;
    std::vector<QueuedCall> running_;  // the actions taken from the queue by this frame
    std::vector<std::shared_ptr<void>> retained_;
    int frameStart_ = 0;
    // Last: the worker stops first, while everything it may touch is still there.
    EventThread events_;
};

}  // namespace sdk::tavex
