/*
 * Passes load and show results of a rewarded advert to the game's handlers on the worker thread.
 * The core calls back first, then RaiseOn posts one event per result, and that event checks each
 * handler before calling it. The reward travels in the same event as the close, which fixes their
 * order.
 */
#include "sdk/ads/tavex_rewarded_ad.h"

#include "sdk/ads/tavex_raise.h"

namespace sdk::tavex {

void RewardedAd::Destroy() {
    core_.Cancel();
    handlers_->Clear();
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
    core_.Load([this](const std::optional<LoadAdError>& error) {
        RaiseOn(core_.Sdk(), handlers_, [error](RewardedAdHandlers& h) {
            if (error && h.failedToLoad) {
                h.failedToLoad(*error);
            } else if (!error && h.loaded) {
                h.loaded();
            }
        });
    });
}

void RewardedAd::Show() {
    TavexSdk& sdk = core_.Sdk();
    core_.Show(
        [this, &sdk] {
            // The value is captured when the event is made, so the draw stays off the worker
            // thread.
            RaiseOn(sdk, handlers_, [value = sdk.DrawPaidValue()](RewardedAdHandlers& h) {
                if (h.opening) {
                    h.opening();
                }
                if (h.impressionRecorded) {
                    h.impressionRecorded();
                }
                if (h.paid) {
                    h.paid(value);
                }
            });
        },
        [this, &sdk](AdvertEnd end) {
            RaiseOn(sdk, handlers_, [end](RewardedAdHandlers& h) {
                // Only Completed earns the 1.0 coins; another end goes straight to closed.
                if (end == AdvertEnd::Completed && h.userEarnedReward) {
                    h.userEarnedReward(Reward{"coins", 1.0});
                }
                if (h.closed) {
                    h.closed();
                }
            });
        },
        [this, &sdk](const AdError& error) {
            RaiseOn(sdk, handlers_, [error](RewardedAdHandlers& h) {
                if (h.failedToShow) {
                    h.failedToShow(error);
                }
            });
        });
}

}  // namespace sdk::tavex
