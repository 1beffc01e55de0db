/*
 * Forwards the screens' ad questions and requests to the ad manager; without one, the questions
 * answer false and the requests do nothing.
 */
#include "game/ui/screen_ads.h"

#include "engine/core/random.h"
#include "game/ads/ads_manager.h"

namespace rr {

bool RewardedAdReady() {
    return ADSManager::instance && ADSManager::instance->GetRewardedADReady();
}

void ShowRewardedAd() {
    // Readiness is not tested here; that is a separate call to RewardedAdReady.
    if (ADSManager::instance) {
        ADSManager::instance->ShowRewardedVideo();
    }
}

bool InterstitialAdReady() {
    return ADSManager::instance && ADSManager::instance->GetInterstitialReady();
}

void ShowInterstitialAd() {
    if (ADSManager::instance) {
        ADSManager::instance->ShowInterstitial();
    }
}

bool OfferDrawn(eng::Random& random) {
    return random.Range(0, 100) <= 34;
}

}  // namespace rr
