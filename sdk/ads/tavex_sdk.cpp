#include "sdk/ads/tavex_sdk.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk::tavex {

TavexSdk::TavexSdk(eng::Engine& engine) : engine_(engine), simulator_(engine.Service<AdSimulator>()) {
    queue_.reserve(kQueueRoom);
    running_.reserve(kQueueRoom);
    frameStart_ = simulator_.AddFrameStart([this] { RunQueuedActions(); });
}

TavexSdk::~TavexSdk() {
    simulator_.RemoveFrameStart(frameStart_);
    simulator_.Cancel(this);
}

void TavexSdk::SetRequestConfiguration(RequestConfiguration configuration) {
    configuration_ = std::move(configuration);
}

RequestConfiguration TavexSdk::GetRequestConfiguration() const {
    return configuration_;
}

void TavexSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    simulator_.After(simulator_.Settings().initSeconds, this, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        Raise([onComplete] {
            if (onComplete) {
                onComplete(InitializationStatus{});
            }
        });
    });
}

void TavexSdk::ExecuteInUpdate(QueuedCall action) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(action));
}

void TavexSdk::RunQueuedActions() {
    // Events raised so far are delivered before the queue is taken, so a run replays frame for frame.
    events_.WaitIdle();
    {
        std::lock_guard lock(queueMutex_);
        running_.swap(queue_);
    }
    for (auto& action : running_) {
        action();
    }
    // Cleared, not dropped: the lists keep their room, so a frame that runs actions allocates no list.
    running_.clear();
    // Every retained object's event has been delivered and the actions it queued have run.
    retained_.clear();
}

void TavexSdk::OpenAdInspector(std::function<void(const std::optional<AdError>&)> onClosed) {
    simulator_.After(0, this, [this, onClosed = std::move(onClosed)] {
        std::optional<AdError> error;
        if (!initialized_) {
            error = AdError{0, "The ad inspector needs an initialised SDK."};
        }
        Raise([onClosed, error] {
            if (onClosed) {
                onClosed(error);
            }
        });
    });
}

std::optional<AdError> TavexSdk::CheckUnit(const std::string& unitId) const {
    if (unitId.empty()) {
        return AdError{1, "Invalid request: the ad unit id is empty."};
    }
    const auto& known = simulator_.Settings().tavexUnitIds;
    if (std::find(known.begin(), known.end(), unitId) == known.end()) {
        return AdError{1, "Invalid request: unknown ad unit id " + unitId + "."};
    }
    return std::nullopt;
}

AdValue TavexSdk::DrawPaidValue() {
    return AdValue{"USD", engine_.GetRandom().Range(100, 5000)};
}

}  // namespace sdk::tavex
