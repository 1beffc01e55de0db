/*
 * Plays network B locally: requests are queued on the simulator's clock and answered from a later
 * ad pump, so a listener is not called from inside its own request. Load marks a placement ready
 * in placements_; Show uses that mark up and hands the advert to the simulator. Queued jobs point
 * at the ids in that map, which stay put because map nodes do not move and no entry is erased.
 * Loads and shows fail until an Initialize has succeeded.
 */
#include "sdk/ads/rolvi_sdk.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk::rolvi {
namespace {

// "12345" passes, "12a" fails. The empty id needs its own test because all_of is true for an empty
// range, and the unsigned char keeps negative char values out of isdigit.
bool IsGameId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The network does not say which format a placement is; the card and the events name it after its id.
AdFormat FormatOf(const std::string& placementId) {
    // The match is case-sensitive: "Rewarded_Main" gives Rewarded, "rewarded_main" gives
    // Interstitial.
    return placementId.find("Reward") != std::string::npos ? AdFormat::Rewarded : AdFormat::Interstitial;
}

// Pending calls are keyed by the listener's whole object, so Forget(this) from any listener class matches.
const void* OwnerOf(const void* complete) {
    return complete;
}
template <typename Listener>
const void* OwnerOf(const Listener* listener) {
    // The cast yields the address of the most derived object, so an object that is both a
    // LoadListener and a ShowListener has one key, although its two bases lie at different
    // addresses. A null listener gives a null key.
    return dynamic_cast<const void*>(listener);
}

}  // namespace

RolviSdk::RolviSdk(eng::Engine& engine) : simulator_(engine.Service<AdSimulator>()) {
    // Room for the message of any placement id the game uses, so the first no-fill in a run allocates
    // nothing.
    noFillMessage_.reserve(kNoFillMessageRoom);
}

RolviSdk::~RolviSdk() {
    simulator_.Cancel(this);
}

void RolviSdk::Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    gameId_ = gameId;
    testMode_ = testMode;
    // The game's placements are known from the start, so that even the first loads keep no new id.
    for (const std::string& placementId : simulator_.Settings().rolviPlacementIds) {
        Remember(placementId);
    }
    // The id is copied because the caller's string may be gone when the job runs. It is checked
    // before the failure setting, so a malformed id reports InvalidArgument even when
    // initialisation is set to fail. Without a listener the outcome shows only in initialized_.
    simulator_.After(simulator_.Settings().initSeconds, OwnerOf(listener), [this, listener, id = gameId] {
        if (!listener) {
            initialized_ = IsGameId(id) && !simulator_.Settings().rolviInitFails;
        } else if (!IsGameId(id)) {
            listener->OnSdkInitFailed(InitializationError::InvalidArgument,
                                      "Game id '" + id + "' is not a game id of this network.");
        } else if (simulator_.Settings().rolviInitFails) {
            listener->OnSdkInitFailed(InitializationError::InternalError,
                                      "The network could not be reached.");
        } else {
            // Set before the call, so the listener can already show or load from inside it.
            initialized_ = true;
            listener->OnSdkInitComplete();
        }
    });
}

// Returns the problem as text, or nothing when the placement is usable. The list is read from the
// settings at each call, so a later Configure takes effect.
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

RolviSdk::Placement& RolviSdk::Remember(const std::string& placementId) {
    // try_emplace leaves an existing entry alone, so asking again for a loaded placement keeps its
    // ready mark. Unknown and empty ids get an entry too, as their queued failure still has to
    // name them.
    return *placements_.try_emplace(placementId, false).first;
}

// The fixed text takes 25 characters of the 128 reserved, so ids of up to 103 characters fit
// without allocating. The result is overwritten by the next call; a listener that keeps it must
// copy it.
const std::string& RolviSdk::NoFillMessage(std::string_view placementId) {
    noFillMessage_.assign("No fill for placement '").append(placementId).append("'.");
    return noFillMessage_;
}

void RolviSdk::Load(const std::string& placementId, LoadListener* listener) {
    Placement* placement = &Remember(placementId);
    // The checks run when the delay is over, not when Load is called. With an initialisation delay
    // of 1 second and a load delay of 2, a Load made right after Initialize finds the SDK ready.
    simulator_.After(simulator_.Settings().loadSeconds, OwnerOf(listener), [this, placement, listener] {
        if (!listener) {
            return;
        }
        const std::string& id = placement->first;
        if (!initialized_) {
            listener->OnPlacementLoadFailed(id, LoadError::Initialize, "The SDK is not initialised.");
        } else if (auto problem = CheckPlacement(id)) {
            listener->OnPlacementLoadFailed(id, LoadError::InvalidArgument, *problem);
        } else if (!simulator_.DrawFill("Rolvi", FormatOf(id), id)) {
            listener->OnPlacementLoadFailed(id, LoadError::NoFill, NoFillMessage(id));
        } else {
            // Marked before the call, so a listener may call Show straight from OnPlacementLoaded.
            placement->second = true;
            listener->OnPlacementLoaded(id);
        }
    });
}

void RolviSdk::Show(const std::string& placementId, ShowListener* listener) {
    Placement& placement = Remember(placementId);
    const std::string* id = &placement.first;
    // Queues the failure with no delay, which moves it out of Show and into a pump. It owns its
    // message, since the text it was built from ends with Show.
    auto fail = [this, id, listener](ShowError error, std::string message) {
        simulator_.After(0, OwnerOf(listener), [id, listener, error, message = std::move(message)] {
            if (listener) {
                listener->OnPlacementShowFailed(*id, error, message);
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
    if (!placement.second) {
        fail(ShowError::NotReady, "Placement '" + placementId + "' is not ready.");
        return;
    }
    // One load pays for one attempt: the mark is gone even if BeginAdvert refuses, and the
    // placement must be loaded again.
    placement.second = false;
    auto failure = simulator_.BeginAdvert(
        "Rolvi", FormatOf(placementId), placementId, OwnerOf(listener), [id, listener](AdvertEnd end) {
            if (listener) {
                // Any end other than Completed is reported as Skipped.
                listener->OnPlacementShowComplete(*id, end == AdvertEnd::Completed
                                                           ? ShowCompletionState::Completed
                                                           : ShowCompletionState::Skipped);
            }
        });
    if (failure) {
        // A refused advert is not put on screen, so one that is showing here is another advert and
        // explains the refusal. Otherwise the failure came from the script or the draw.
        fail(simulator_.Showing() ? ShowError::AlreadyShowing : ShowError::VideoPlayerError, *failure);
        return;
    }
    simulator_.After(0, OwnerOf(listener), [id, listener] {
        if (listener) {
            listener->OnPlacementShowStart(*id);
        }
    });
}

void RolviSdk::LoadBanner(const std::string& placementId, BannerLoadOptions options) {
    const std::string* id = &Remember(placementId).first;
    // The options carry no listener to key the job by, so the SDK itself is the owner. The ready
    // mark of the placement is left alone: a loaded banner does not make Show succeed for its id.
    simulator_.After(simulator_.Settings().loadSeconds, this, [this, id, options = std::move(options)] {
        auto fail = [&options](const std::string& problem) {
            if (options.errorCallback) {
                options.errorCallback(problem);
            }
        };
        std::optional<std::string> problem =
            initialized_ ? CheckPlacement(*id) : std::optional<std::string>("The SDK is not initialised.");
        if (problem) {
            fail(*problem);
            return;
        }
        if (!simulator_.DrawFill("Rolvi", AdFormat::Banner, *id)) {
            fail(NoFillMessage(*id));
            return;
        }
        // One banner is held at a time, so this replaces an earlier one. It is set before the
        // callback, which may then call ShowBanner.
        bannerLoaded_ = *id;
        if (options.loadCallback) {
            options.loadCallback();
        }
    });
}

void RolviSdk::ShowBanner(const std::string& placementId) {
    // With nothing loaded bannerLoaded_ is empty, and an empty id would match it without the first
    // test. An id other than the loaded one hides a banner that is visible.
    bannerVisible_ = !placementId.empty() && placementId == bannerLoaded_;
}

void RolviSdk::HideBanner(bool destroy) {
    bannerVisible_ = false;
    if (destroy) {
        bannerLoaded_.clear();
    }
}

void RolviSdk::Forget(const void* listener) {
    // Also takes down the listener's advert if it is on screen, without a completion call.
    simulator_.Cancel(OwnerOf(listener));
    // Banner callbacks belong to whoever loaded the banner, which is the listener going away.
    simulator_.Cancel(this);
}

}  // namespace sdk::rolvi
