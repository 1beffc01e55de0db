/*
 * Shares the game's adverts between two networks, reached through TavexManager::instance and
 * RolviAdManager::instance, either of which may be null. Interstitials and rewarded adverts each
 * keep a turn that records which network finished last, and the other network serves next. A
 * network reports back through ReportFinished, which moves the turn and at once runs
 * CheckAnyADState; the same check also runs on a timer started by InitAll. Banners take no turns:
 * a flag picks their network. bIsRemoveAd holds back banners and interstitials, but not rewarded
 * adverts.
 */
#include "game/ads/ads_manager.h"

#include <array>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "game/ads/ad_scene_values.h"
#include "game/ads/ad_settings_fields.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"
#include "sdk/ads/ad_overlay_view.h"
#include "sdk/ads/ad_simulator.h"

namespace rr {

// InitAll starts the repeating check by this name, so the two strings must stay the same.
ADSManager::ADSManager() {
    BindMethod("CheckAnyADState", [this] { CheckAnyADState(); });
}

// The first manager to wake takes the single place. A later one destroys its own node and returns
// early, so its networkSettings never replace those already in force.
void ADSManager::Awake() {
    if (!current_.TakeIfFree()) {
        GetEngine()->Destroy(GetNode());
        return;
    }
    // Marks the root rather than this node, so that the whole tree the manager sits in outlives a
    // scene change.
    GetNode().Root().SetKeepOnLoad(true);
    if (networkSettings) {
        GetEngine()->Service<sdk::AdSimulator>().Configure(*networkSettings);
    }
    // With a picture to draw into, a shown advert must be seen. The app normally makes the view itself,
    // before the UI, so that taps on the card stop there.
    if (GetEngine()->FindService<eng::RenderSystem>()) {
        GetEngine()->Service<sdk::AdOverlayView>();
    }
}

void ADSManager::OnDestroy() {
    current_.Release();
}

// Clears bIsRemoveAd, so a value set before this call is lost.
void ADSManager::InitAll() {
    bIsRemoveAd = false;
    // Both turns start as if network A had just finished, which gives the first interstitial and
    // the first rewarded advert to network B.
    showInterstitialADType = ShowInterstitialADType::TavexFinished;
    showRewardedADType = ShowRewardedADType::TavexFinished;
    // Only one banner may be on: when a scene asks for both, network A's wins.
    if (bIsTavexBanner) {
        bIsRolviBanner = false;
    }
    if (TavexManager::instance) {
        TavexManager::instance->InitTavexSDK(bIsTestMode, strTavexTestDeviceID);
    } else {
        eng::Log::Warning("ADSManager: no TavexManager in the scene; network A stays off.");
    }
    if (RolviAdManager::instance) {
        RolviAdManager::instance->InitRolviADSDK(bIsTestMode, androidGameId);
    } else {
        eng::Log::Warning("ADSManager: no RolviAdManager in the scene; network B stays off.");
    }
    // The first check comes after 5 seconds and the next ones at the configured period: with the
    // default 30, at about 5, 35 and 65 seconds.
    InvokeRepeating("CheckAnyADState", 5.0f, fCheckAdStateTime);
}

// Sets up each format on its own: an empty id is logged and skips that format alone. The rewarded
// advert lies outside the bIsRemoveAd test, so it is set up even when the other adverts are
// removed.
void ADSManager::InitTavexADS() {
    TavexManager* tavex = TavexManager::instance;
    if (!tavex) {
        return;
    }
    if (!bIsRemoveAd) {
        if (bIsTavexBanner) {
            if (!strTavexBannerID.empty()) {
                tavex->InitTavexBannerAd(strTavexBannerID, tavexBannerPosition);
            } else {
                eng::Log::Info("TavexBanner ID is empty!");
            }
        }
        if (!strTavexInterstitialADID.empty()) {
            tavex->InitInterstitialAd(strTavexInterstitialADID);
        } else {
            eng::Log::Info("TavexInterstitial ID is empty!");
        }
    }
    if (!strTavexRewardedADID.empty()) {
        tavex->InitRewardedAd(strTavexRewardedADID);
    } else {
        eng::Log::Info("TavexRewarded ID is empty!");
    }
}

// Follows the same rules as InitTavexADS, but these three ids have defaults in AdsConfig, so one
// is empty only if something has cleared it.
void ADSManager::InitRolviADS() {
    RolviAdManager* rolvi = RolviAdManager::instance;
    if (!rolvi) {
        return;
    }
    if (!bIsRemoveAd) {
        if (bIsRolviBanner) {
            if (!strRolviBannerAdId.empty()) {
                rolvi->InitRolviBannerAD(strRolviBannerAdId, bannerPosition);
            } else {
                eng::Log::Info("Rolvi Banner ID is empty!");
            }
        }
        if (!strRolviInterstitialAdId.empty()) {
            rolvi->InitInterstitialAD(strRolviInterstitialAdId);
        } else {
            eng::Log::Info("Rolvi Interstitial ID is empty!");
        }
    }
    if (!strRolviRewardedAdId.empty()) {
        rolvi->InitRewardedVideoAD(strRolviRewardedAdId);
    } else {
        eng::Log::Info("Rolvi Rewarded ID is empty!");
    }
}

// Checks only the network whose turn is next in each format. After TavexFinished, for example,
// RolviAdManager is checked and TavexManager is left alone. If the network in turn has no manager,
// the other does not step in.
void ADSManager::CheckAnyADState() {
    TavexManager* tavex = TavexManager::instance;
    RolviAdManager* rolvi = RolviAdManager::instance;
    if (!bIsRemoveAd) {
        if (bIsTavexBanner) {
            if (tavex) {
                tavex->CheckTavexBannerAD();
            }
        } else if (bIsRolviBanner && rolvi) {
            rolvi->CheckRolviBanner();
        }
        if (showInterstitialADType == ShowInterstitialADType::TavexFinished) {
            if (rolvi) {
                rolvi->CheckInterstitialAD();
            }
        } else if (tavex) {
            tavex->CheckInterstitialAD();
        }
    }
    if (showRewardedADType == ShowRewardedADType::TavexFinished) {
        if (rolvi) {
            rolvi->CheckRewardeAD();
        }
    } else if (tavex) {
        tavex->CheckRewardeAD();
    }
}

// Asks the same network that ShowInterstitial would use, and answers false when its manager is
// absent. bIsRemoveAd is not considered here; ShowInterstitial tests it.
bool ADSManager::GetInterstitialReady() const {
    if (showInterstitialADType == ShowInterstitialADType::TavexFinished) {
        return RolviAdManager::instance && RolviAdManager::instance->GetInterstitialADReady();
    }
    return TavexManager::instance && TavexManager::instance->GetInterstitialADReady();
}

bool ADSManager::GetRewardedADReady() const {
    if (showRewardedADType == ShowRewardedADType::TavexFinished) {
        return RolviAdManager::instance && RolviAdManager::instance->GetRewardedAdReady();
    }
    return TavexManager::instance && TavexManager::instance->GetRewardedADReady();
}

// Does not move the turn itself. That happens when a network reports its advert finished, so until
// then a repeated call goes to the same network.
void ADSManager::ShowInterstitial() {
    if (bIsRemoveAd) {
        return;
    }
    if (showInterstitialADType == ShowInterstitialADType::TavexFinished) {
        if (RolviAdManager::instance) {
            RolviAdManager::instance->ShowInterstitialAd();
        }
    } else if (TavexManager::instance) {
        TavexManager::instance->ShowInterstitialAd();
    }
}

// Has no bIsRemoveAd test, so rewarded adverts stay on offer after the others are removed.
void ADSManager::ShowRewardedVideo() {
    if (showRewardedADType == ShowRewardedADType::TavexFinished) {
        if (RolviAdManager::instance) {
            RolviAdManager::instance->ShowRewardedAd();
        }
    } else if (TavexManager::instance) {
        TavexManager::instance->ShowRewardedAd();
    }
}

void ADSManager::ShowBanner() {
    if (bIsRemoveAd) {
        return;
    }
    if (bIsTavexBanner) {
        if (TavexManager::instance) {
            TavexManager::instance->ShowTavexBanner();
        }
    } else if (bIsRolviBanner && RolviAdManager::instance) {
        RolviAdManager::instance->ShowRolviBannerAd();
    }
}

// Works even while bIsRemoveAd is set, unlike ShowBanner, so a banner already on screen can still
// be taken down.
void ADSManager::HidBanner() {
    if (bIsTavexBanner) {
        if (TavexManager::instance) {
            TavexManager::instance->HidTavexBanner();
        }
    } else if (bIsRolviBanner && RolviAdManager::instance) {
        RolviAdManager::instance->HideRolviBannerAd();
    }
}

// The turn must change before the check, which reads it: network A is then asked right away
// instead of at the next timer run.
void ADSManager::SetRolviInterstitialAdShowFinished() {
    showInterstitialADType = ShowInterstitialADType::RolviFinished;
    CheckAnyADState();
}

void ADSManager::SetRolviRewardedAdShowFinished() {
    showRewardedADType = ShowRewardedADType::RolviFinished;
    CheckAnyADState();
}

void ADSManager::SetTavexInterstitialAdShowFinished() {
    showInterstitialADType = ShowInterstitialADType::TavexFinished;
    CheckAnyADState();
}

void ADSManager::SetTavexRewardedAdShowFinished() {
    showRewardedADType = ShowRewardedADType::TavexFinished;
    CheckAnyADState();
}

// Does nothing while no manager exists. Any format other than Interstitial counts as rewarded. A
// finished network A interstitial, for example, sets TavexFinished, so the next one comes from
// network B.
void ADSManager::ReportFinished(AdNetwork network, TurnFormat format) {
    if (!instance) {
        return;
    }
    const bool tavex = network == AdNetwork::Tavex;
    if (format == TurnFormat::Interstitial && tavex) {
        instance->SetTavexInterstitialAdShowFinished();
    } else if (format == TurnFormat::Interstitial) {
        instance->SetRolviInterstitialAdShowFinished();
    } else if (tavex) {
        instance->SetTavexRewardedAdShowFinished();
    } else {
        instance->SetRolviRewardedAdShowFinished();
    }
}

// Passes on only whether the reward was earned; the turn is moved separately by ReportFinished.
void ADSManager::ReportRewardedOutcome(bool earned) {
    if (!instance) {
        return;
    }
    if (earned) {
        instance->AnyADSDKRewardedEarnedUse();
    } else {
        instance->AnyADSDKFailedUse();
    }
}

namespace {

// Written as !(x > 0) so that NaN is caught along with zero and negative numbers. A period of -5
// is logged and becomes 30, and returning true lets the scene go on loading.
bool CheckAdPeriod(ADSManager& ads, const eng::FieldReader& fields, eng::LoadContext&) {
    if (!(ads.fCheckAdStateTime > 0)) {
        ad_scene_values::Warn(fields, "fCheckAdStateTime",
                              "the ad check period must be positive; 30 s is used");
        ads.fCheckAdStateTime = 30;
    }
    return true;
}

}  // namespace

std::span<const eng::SceneField<ADSManager>> ADSManager::SceneFields() {
    using ad_scene_values::ReadPosition;
    using eng::Optional;
    using M = ADSManager;
    // The two banner positions use ReadPosition because they are cast to enums: a 7 is logged and
    // the default stays. The array is static, so the returned span outlives the call.
    static constexpr std::array kFields{
        Optional<&M::fCheckAdStateTime, M>(
            "fCheckAdStateTime", "seconds between checks of the adverts; positive, default 30 (optional)"),
        eng::Check<&CheckAdPeriod>(),
        Optional<&M::bIsTestMode, M>("bIsTestMode", "(optional)"),
        Optional<&M::strTavexTestDeviceID, M>("strTavexTestDeviceID", "(optional)"),
        Optional<&M::bIsTavexBanner, M>("bIsTavexBanner", "(optional)"),
        eng::Custom<&ReadPosition<&M::tavexBannerPosition, M>>("tavexBannerPosition", "int",
                                                               "0..6, else the default stays (optional)"),
        Optional<&M::strTavexBannerID, M>("strTavexBannerID", "(optional)"),
        Optional<&M::strTavexInterstitialADID, M>("strTavexInterstitialADID", "(optional)"),
        Optional<&M::strTavexRewardedADID, M>("strTavexRewardedADID", "(optional)"),
        Optional<&M::androidGameId, M>("androidGameId", "(optional)"),
        Optional<&M::bIsRolviBanner, M>("bIsRolviBanner", "(optional)"),
        eng::Custom<&ReadPosition<&M::bannerPosition, M>>("bannerPosition", "int",
                                                          "0..6, else the default stays (optional)"),
        Optional<&M::strRolviBannerAdId, M>("strRolviBannerAdId", "(optional)"),
        Optional<&M::strRolviInterstitialAdId, M>("strRolviInterstitialAdId", "(optional)"),
        Optional<&M::strRolviRewardedAdId, M>("strRolviRewardedAdId", "(optional)"),
        Optional<&M::networkSettings>("networkSettings", "how the local ad networks behave (optional)"),
    };
    return kFields;
}

}  // namespace rr
