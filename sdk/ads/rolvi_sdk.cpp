#include "sdk/ads/rolvi_sdk.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk::rolvi {
namespace {

bool IsGameId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The network does not say which format a placement is; the card and the events name it after its id.
AdFormat FormatOf(const std::string& placementId) {
    return placementId.find("Reward") != std::string::npos ? AdFormat::Rewarded : AdFormat::Interstitial;
}

// Pending calls are keyed by the listener's whole object, so Forget(this) from any listener class matches.
const void* OwnerOf(const void* complete) {
    return complete;
}
template <typename Listener>
const void* OwnerOf(const Listener* listener) {
    return dynamic_cast<const void*>(listener);
}

}  // namespace

RolviSdk::RolviSdk(eng::Engine& engine) : simulator_(engine.Service<AdSimulator>()) {}

RolviSdk::~RolviSdk() {
    simulator_.Cancel(this);
}

void RolviSdk::Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    gameId_ = gameId;
    testMode_ = testMode;
    simulator_.After(simulator_.Settings().initSeconds, OwnerOf(listener), [this, listener, gameId] {
        if (!listener) {
            initialized_ = IsGameId(gameId) && !simulator_.Settings().rolviInitFails;
        } else if (!IsGameId(gameId)) {
            listener->OnSdkInitFailed(InitializationError::InvalidArgument,
                                      "Game id '" + gameId + "' is not a game id of this network.");
        } else if (simulator_.Settings().rolviInitFails) {
            listener->OnSdkInitFailed(InitializationError::InternalError,
                                      "The network could not be reached.");
        } else {
            initialized_ = true;
            listener->OnSdkInitComplete();
        }
    });
}

std::optional<std::string> RolviSdk::CheckPlacement(const std::string& placementId) const {
    if (placementId.empty()) {
        return "Placement id is empty.";
    }
    const auto& known = simulator_.Settings().rolviPlacementIds;
    if (std::find(known.begin(), known.end(), placementId) == known.end()) {
        return "Placement '" + placementId + "' does not exist for this game.";
    }
    return std::nullopt;
}

void RolviSdk::Load(const std::string& placementId, LoadListener* listener) {
    simulator_.After(simulator_.Settings().loadSeconds, OwnerOf(listener), [this, placementId, listener] {
        if (!listener) {
            return;
        }
        if (!initialized_) {
            listener->OnPlacementLoadFailed(placementId, LoadError::Initialize,
                                            "The SDK is not initialised.");
        } else if (auto problem = CheckPlacement(placementId)) {
            listener->OnPlacementLoadFailed(placementId, LoadError::InvalidArgument, *problem);
        } else if (!simulator_.DrawFill("Rolvi", FormatOf(placementId), placementId)) {
            listener->OnPlacementLoadFailed(placementId, LoadError::NoFill,
                                            "No fill for placement '" + placementId + "'.");
        } else {
            loaded_.insert(placementId);
            listener->OnPlacementLoaded(placementId);
        }
    });
}

void RolviSdk::Show(const std::string& placementId, ShowListener* listener) {
    // Called only within this show; the call it schedules keeps its own copy of the id.
    auto fail = [this, &placementId, listener](ShowError error, std::string message) {
        simulator_.After(0, OwnerOf(listener), [placementId, listener, error, message = std::move(message)] {
            if (listener) {
                listener->OnPlacementShowFailed(placementId, error, message);
            }
        });
    };
    if (!initialized_) {
        fail(ShowError::NotInitialized, "The SDK is not initialised.");
        return;
    }
    if (auto problem = CheckPlacement(placementId)) {
        fail(ShowError::InvalidArgument, *problem);
        return;
    }
    if (loaded_.erase(placementId) == 0) {
        fail(ShowError::NotReady, "Placement '" + placementId + "' is not ready.");
        return;
    }
    auto failure = simulator_.BeginAdvert("Rolvi", FormatOf(placementId), placementId, OwnerOf(listener),
                                          [placementId, listener](AdvertEnd end) {
                                              if (listener) {
                                                  listener->OnPlacementShowComplete(
                                                      placementId, end == AdvertEnd::Completed
                                                                       ? ShowCompletionState::Completed
                                                                       : ShowCompletionState::Skipped);
                                              }
                                          });
    if (failure) {
        fail(simulator_.Showing() ? ShowError::AlreadyShowing : ShowError::VideoPlayerError, *failure);
        return;
    }
    simulator_.After(0, OwnerOf(listener), [placementId, listener] {
        if (listener) {
            listener->OnPlacementShowStart(placementId);
        }
    });
}

void RolviSdk::LoadBanner(const std::string& placementId, BannerLoadOptions options) {
    simulator_.After(simulator_.Settings().loadSeconds, this,
                     [this, placementId, options = std::move(options)] {
                         std::optional<std::string> problem =
                             initialized_ ? CheckPlacement(placementId)
                                          : std::optional<std::string>("The SDK is not initialised.");
                         if (!problem && !simulator_.DrawFill("Rolvi", AdFormat::Banner, placementId)) {
                             problem = "No fill for placement '" + placementId + "'.";
                         }
                         if (problem) {
                             if (options.errorCallback) {
                                 options.errorCallback(*problem);
                             }
                             return;
                         }
                         bannerLoaded_ = placementId;
                         if (options.loadCallback) {
                             options.loadCallback();
                         }
                     });
}

void RolviSdk::ShowBanner(const std::string& placementId) {
    bannerVisible_ = !placementId.empty() && placementId == bannerLoaded_;
}

void RolviSdk::HideBanner(bool destroy) {
    bannerVisible_ = false;
    if (destroy) {
        bannerLoaded_.clear();
    }
}

void RolviSdk::Forget(const void* listener) {
    simulator_.Cancel(OwnerOf(listener));
    // Banner callbacks belong to whoever loaded the banner, which is the listener going away.
    simulator_.Cancel(this);
}

}  // namespace sdk::rolvi
