#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_full_screen_core.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

struct InterstitialAdHandlers {
    std::function<void()> loaded;
    std::function<void(const LoadAdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> impressionRecorded;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdValue&)> paid;
};

// Network A's interstitial: one object, loaded again for every new advert.
class InterstitialAd {
  public:
    InterstitialAd(TavexSdk& sdk, std::string unitId)
        : core_(sdk, std::move(unitId), AdFormat::Interstitial) {}
    ~InterstitialAd() { Destroy(); }

    void Subscribe(InterstitialAdHandlers handlers) { handlers_->Set(std::move(handlers)); }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return core_.IsLoaded(); }
    void Show();
    void Destroy();
    const std::string& UnitId() const { return core_.UnitId(); }

  private:
    FullScreenCore core_;
    std::shared_ptr<HandlerSlot<InterstitialAdHandlers>> handlers_ =
        std::make_shared<HandlerSlot<InterstitialAdHandlers>>();
};

}  // namespace sdk::tavex
