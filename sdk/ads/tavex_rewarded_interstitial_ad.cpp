/*
 * Loads a rewarded interstitial that the caller receives only on success, then shows it and
 * reports its events. The load callback owns the new advert until the result is known, and the
 * worker thread hands it to done. The reward goes to the callback given to Show, not to a
 * subscribed handler.
 */
#include "sdk/ads/tavex_rewarded_interstitial_ad.h"

#include "sdk/ads/tavex_raise.h"

namespace sdk::tavex {

void RewardedInterstitialAd::Load(TavexSdk& sdk, const std::string& unitId, const AdRequest& /*request*/,
                                  LoadCallback done) {
    std::shared_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd(sdk, unitId));
    // Taken before ad is moved into the callback, after which ad is null.
    RewardedInterstitialAd& loading = *ad;
    loading.core_.Load(
        [&sdk, ad = std::move(ad), done = std::move(done)](const std::optional<LoadAdError>& error) {
            std::shared_ptr<RewardedInterstitialAd> result = error ? nullptr : ad;
            if (result) {
                // Keeps the worker's event from holding the last reference, which would destroy
                // the advert on the worker thread.
                sdk.RetainUntilDelivered(result);
            }
            sdk.Raise([done, result, error] { done(result, error); });
        });
}

void RewardedInterstitialAd::Destroy() {
    core_.Cancel();
    handlers_->Clear();
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    TavexSdk& sdk = core_.Sdk();
    core_.Show(
        [this, &sdk] {
            RaiseOn(sdk, handlers_, [value = sdk.DrawPaidValue()](RewardedInterstitialAdHandlers& h) {
                if (h.presented) {
                    h.presented();
                }
                if (h.impressionRecorded) {
                    h.impressionRecorded();
                }
                if (h.paid) {
                    h.paid(value);
                }
            });
        },
        [this, &sdk, onReward = std::move(onReward)](AdvertEnd end) {
            if (end == AdvertEnd::Completed && onReward) {
                // Posted before dismissed, and not through the slot, so clearing the handlers does
                // not stop it.
                sdk.Raise([onReward] { onReward(Reward{"coins", 1.0}); });
            }
            RaiseOn(sdk, handlers_, [](RewardedInterstitialAdHandlers& h) {
                if (h.dismissed) {
                    h.dismissed();
                }
            });
        },
        [this, &sdk](const AdError& error) {
            RaiseOn(sdk, handlers_, [error](RewardedInterstitialAdHandlers& h) {
                if (h.failedToPresent) {
                    h.failedToPresent(error);
                }
            });
        });
}

}  // namespace sdk::tavex
