#pragma once

#include <functional>
#include <string>

#include "sdk/ads/tavex_full_screen_ad.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

struct RewardedAdHandlers {
    std::function<void()> loaded;
    std::function<void(const LoadAdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
    std::function<void(const Reward&)> userEarnedReward;
    std::function<void()> impressionRecorded;
    std::function<void(const AdValue&)> paid;
};

// Network A's rewarded advert: one object, loaded again for every new advert. A view watched to its end
// earns the reward before the closed event.
class RewardedAd : public FullScreenAd<RewardedAdHandlers> {
  public:
    RewardedAd(TavexSdk& sdk, std::string unitId)
        : FullScreenAd(sdk, std::move(unitId), AdFormat::Rewarded,
                       {&RewardedAdHandlers::opening, &RewardedAdHandlers::closed,
                        &RewardedAdHandlers::failedToShow, &RewardedAdHandlers::userEarnedReward}) {}

    using FullScreenAd::LoadAd;
    void Show() { ShowAd(); }
};

}  // namespace sdk::tavex
