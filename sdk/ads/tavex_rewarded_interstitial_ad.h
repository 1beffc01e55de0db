#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_full_screen_core.h"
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
class RewardedInterstitialAd {
  public:
    // `done` runs on the worker thread with the loaded advert, or with none and the error.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, const std::optional<LoadAdError>&)>;
    static void Load(TavexSdk& sdk, const std::string& unitId, const AdRequest& request, LoadCallback done);

    ~RewardedInterstitialAd() { Destroy(); }
    void Subscribe(RewardedInterstitialAdHandlers handlers) { handlers_->Set(std::move(handlers)); }
    // `onReward` runs on the worker thread when the view earned its reward.
    void Show(std::function<void(const Reward&)> onReward);
    void Destroy();

  private:
    RewardedInterstitialAd(TavexSdk& sdk, std::string unitId)
        : core_(sdk, std::move(unitId), AdFormat::RewardedInterstitial) {}

    FullScreenCore core_;
    std::shared_ptr<HandlerSlot<RewardedInterstitialAdHandlers>> handlers_ =
        std::make_shared<HandlerSlot<RewardedInterstitialAdHandlers>>();
};

}  // namespace sdk::tavex
