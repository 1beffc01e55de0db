#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_full_screen_core.h"
#include "sdk/ads/tavex_raise.h"
#include "sdk/ads/tavex_sdk.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

// Which of a format's handlers hear that the card went up, came down or could not go up; and, in a format
// whose handlers are handed the reward, which one gets it.
template <typename Handlers>
struct FullScreenEvents {
    std::function<void()> Handlers::*shown;
    std::function<void()> Handlers::*closed;
    std::function<void(const AdError&)> Handlers::*failedToShow;
    std::function<void(const Reward&)> Handlers::*earned = nullptr;
};

// What network A's full-screen formats share: the core that loads and shows the advert, and the handlers
// that its events are raised to on the worker thread.
template <typename Handlers>
class FullScreenAd {
  public:
    using RewardCallback = std::function<void(const Reward&)>;

    void Subscribe(Handlers handlers) { handlers_->Set(std::move(handlers)); }
    bool IsLoaded() const { return core_.IsLoaded(); }
    const std::string& UnitId() const { return core_.UnitId(); }
    void Destroy() {
        core_.Cancel();
        handlers_->Clear();
    }

  protected:
    FullScreenAd(TavexSdk& sdk, std::string unitId, AdFormat format, FullScreenEvents<Handlers> events)
        : core_(sdk, std::move(unitId), format), events_(events) {}
    ~FullScreenAd() { Destroy(); }

    // Loads into this object; its loaded or failedToLoad handler hears how it went.
    void LoadAd(const AdRequest& /*request*/) {
        core_.Load([this](const std::optional<LoadAdError>& error) {
            RaiseOn(core_.Sdk(), handlers_, [error = error](Handlers& h) {
                if (error && h.failedToLoad) {
                    h.failedToLoad(*error);
                } else if (!error && h.loaded) {
                    h.loaded();
                }
            });
        });
    }

    // Loads a new `ad` that the SDK hands out: `done` gets it, or none and the error, on the worker thread.
    template <typename Ad, typename Done>
    static void LoadHandedOut(std::shared_ptr<Ad> ad, Done done) {
        FullScreenAd& loading = *ad;
        TavexSdk& sdk = loading.core_.Sdk();
        // A load reports once, so its callback moves on to the worker instead of being copied there.
        loading.core_.Load([&sdk, ad = std::move(ad),
                            done = std::move(done)](const std::optional<LoadAdError>& error) mutable {
            std::shared_ptr<Ad> result = error ? nullptr : ad;
            if (result) {
                sdk.RetainUntilDelivered(result);
            }
            sdk.Raise(
                [done = std::move(done), result = std::move(result), error = error] { done(result, error); });
        });
    }

    // `onReward`, when given, is raised on its own before the closed event of a view watched to its end.
    void ShowAd(RewardCallback onReward = nullptr) {
        TavexSdk& sdk = core_.Sdk();
        const FullScreenEvents<Handlers> events = events_;
        core_.Show(
            [this, &sdk, shown = events.shown] {
                RaiseOn(sdk, handlers_, [shown, value = sdk.DrawPaidValue()](Handlers& h) {
                    if (h.*shown) {
                        (h.*shown)();
                    }
                    if (h.impressionRecorded) {
                        h.impressionRecorded();
                    }
                    if (h.paid) {
                        h.paid(value);
                    }
                });
            },
            [this, &sdk, events, onReward = std::move(onReward)](AdvertEnd end) {
                if (end == AdvertEnd::Completed && onReward) {
                    sdk.Raise([onReward] { onReward(ViewReward()); });
                }
                RaiseOn(sdk, handlers_, [events, end](Handlers& h) {
                    if (end == AdvertEnd::Completed && events.earned && h.*events.earned) {
                        (h.*events.earned)(ViewReward());
                    }
                    if (h.*events.closed) {
                        (h.*events.closed)();
                    }
                });
            },
            [this, &sdk, failedToShow = events.failedToShow](const AdError& error) {
                RaiseOn(sdk, handlers_, [failedToShow, error = error](Handlers& h) {
                    if (h.*failedToShow) {
                        (h.*failedToShow)(error);
                    }
                });
            });
    }

  private:
    static Reward ViewReward() { return Reward{"coins", 1.0}; }

    FullScreenCore core_;
    FullScreenEvents<Handlers> events_;
    std::shared_ptr<HandlerSlot<Handlers>> handlers_ = std::make_shared<HandlerSlot<Handlers>>();
};

}  // namespace sdk::tavex
