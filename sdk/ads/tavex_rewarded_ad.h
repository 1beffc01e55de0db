#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_full_screen_core.h"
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
class RewardedAd {
  public:
    RewardedAd(TavexSdk& sdk, std::string unitId) : core_(sdk, std::move(unitId), AdFormat::Rewarded) {}
    ~RewardedAd() { Destroy(); }

    void Subscribe(RewardedAdHandlers handlers) { handlers_->Set(std::move(handlers)); }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return core_.IsLoaded(); }
    void Show();
    void Destroy();
    const std::string& UnitId() const { return core_.UnitId(); }

  private:
    FullScreenCore core_;
    std::shared_ptr<HandlerSlot<RewardedAdHandlers>> handlers_ =
        std::make_shared<HandlerSlot<RewardedAdHandlers>>();
};

}  // namespace sdk::tavex
