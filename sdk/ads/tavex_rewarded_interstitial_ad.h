#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/tavex_full_screen_ad.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

struct RewardedInterstitialAdHandlers {
    std::function<void()> presented;
    std::function<void()> dismissed;
    std::function<void(const AdError&)> failedToPresent;
    std::function<void(const AdValue&)> paid;
    std::function<void()> impressionRecorded;
};

// Network A's rewarded interstitial: loaded by the SDK, used for one show.
class RewardedInterstitialAd : public FullScreenAd<RewardedInterstitialAdHandlers> {
  public:
    // `done` runs on the worker thread with the loaded advert, or with none and the error.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, const std::optional<LoadAdError>&)>;
    static void Load(TavexSdk& sdk, const std::string& unitId, const AdRequest& /*request*/,
                     LoadCallback done) {
        LoadHandedOut(std::shared_ptr<RewardedInterstitialAd>(new RewardedInterstitialAd(sdk, unitId)),
                      std::move(done));
    }

    // `onReward` runs on the worker thread when the view earned its reward.
    void Show(RewardCallback onReward) { ShowAd(std::move(onReward)); }

  private:
    RewardedInterstitialAd(TavexSdk& sdk, std::string unitId)
        : FullScreenAd(
              sdk, std::move(unitId), AdFormat::RewardedInterstitial,
              {&RewardedInterstitialAdHandlers::presented, &RewardedInterstitialAdHandlers::dismissed,
               &RewardedInterstitialAdHandlers::failedToPresent}) {}
};

}  // namespace sdk::tavex
