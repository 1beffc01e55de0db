#pragma once

#include <string>

#include "sdk/ads/rolvi_types.h"
#include "sdk/ads/tavex_types.h"

namespace rr {

// The ad configuration of both networks, as the play scene sets it on the dispatcher.
struct AdsConfig {
    float fCheckAdStateTime = 30;
    bool bIsTestMode = false;
    std::string strTavexTestDeviceID;
    bool bIsTavexBanner = false;
    sdk::tavex::AdPosition tavexBannerPosition = sdk::tavex::AdPosition::Top;
    std::string strTavexBannerID;
    std::string strTavexInterstitialADID;
    // Kept as spelled (the ids' capitals differ by network): scene-file keys, see docs/glossary.md.
    std::string strTavexRewardedADID;
    std::string androidGameId;
    bool bIsRolviBanner = false;
    sdk::rolvi::BannerPosition bannerPosition = sdk::rolvi::BannerPosition::TopCenter;
    std::string strRolviBannerAdId = "Android_Banner";
    std::string strRolviInterstitialAdId = "Android_Interstitial";
    std::string strRolviRewardedAdId = "Android_Rewarded";
};

// Network A's unit ids for the formats outside the rotation, as the play scene sets them on its adapter.
struct TavexExtraConfig {
    std::string strAppOpenADID;
    // Kept as spelled: scene-file key, see docs/glossary.md.
    std::string strRewardedInterstitialADID;
};

}  // namespace rr
