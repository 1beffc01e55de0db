/*
 * Fits the shared full-screen flow to interstitials by supplying the ad format and the handlers
 * for shown, closed and failed to show.
 */
#pragma once

#include <functional>
#include <string>

#include "sdk/ads/tavex_full_screen_ad.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

// FullScreenAd calls loaded, failedToLoad, impressionRecorded and paid by name, so these four must
// keep their names.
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
class InterstitialAd : public FullScreenAd<InterstitialAdHandlers> {
  public:
    // The earned pointer stays null, so no reward is raised.
    InterstitialAd(TavexSdk& sdk, std::string unitId)
        : FullScreenAd(sdk, std::move(unitId), AdFormat::Interstitial,
                       {&InterstitialAdHandlers::opening, &InterstitialAdHandlers::closed,
                        &InterstitialAdHandlers::failedToShow}) {}

    using FullScreenAd::LoadAd;
    void Show() { ShowAd(); }
};

}  // namespace sdk::tavex
