#include "game/ads/rolvi_ad_manager.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/ads/ads_manager.h"

namespace rr {

using namespace sdk::rolvi;

void RolviAdManager::Awake() {
    if (instance && instance != this) {
        GetEngine()->Destroy(GetNode());
        return;
    }
    instance = this;
    GetNode().Root().SetKeepOnLoad(true);
    sdk_ = &GetEngine()->Service<RolviSdk>();
    bannerState = BannerState::None;
    interstitialState = InterstitialState::None;
    rewardeState = RewardeState::None;
}

void RolviAdManager::OnDestroy() {
    if (sdk_) {
        sdk_->Forget(this);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void RolviAdManager::InitRolviADSDK(bool bIsTestMode, const std::string& strAndroidADID) {
    sdk_->Initialize(strAndroidADID, bIsTestMode, this);
}

void RolviAdManager::InitRolviBannerAD(const std::string& strBannerID, BannerPosition bannerPosition) {
    _adBannerUnitId = strBannerID;
    sdk_->SetBannerPosition(bannerPosition);
}

void RolviAdManager::CheckInterstitialAD() {
    if (!bSDKIsOk) {
        return;
    }
    switch (interstitialState) {
        case InterstitialState::None:
        case InterstitialState::LoadFailed:
        case InterstitialState::ShowFailed:
        case InterstitialState::Closed:
            LoadInterstitialAd();
            break;
        case InterstitialState::Loading:
        case InterstitialState::Loaded:
            break;
    }
}

void RolviAdManager::CheckRewardeAD() {
    if (!bSDKIsOk) {
        return;
    }
    switch (rewardeState) {
        case RewardeState::None:
        case RewardeState::LoadFailed:
        case RewardeState::ShowFailed:
        case RewardeState::Closed:
        case RewardeState::Reward:
        case RewardeState::RewardedFailed:
            LoadRewardedAd();
            break;
        case RewardeState::Loading:
        case RewardeState::Loaded:
            break;
    }
}

void RolviAdManager::CheckRolviBanner() {
    if (bSDKIsOk && (bannerState == BannerState::None || bannerState == BannerState::Failed)) {
        LoadBanner();
    }
}

void RolviAdManager::LoadInterstitialAd() {
    interstitialState = InterstitialState::Loading;
    logLine_.Info("Rolvi Loading InterstitialAd: ", _adInterstitialUnitId);
    sdk_->Load(_adInterstitialUnitId, this);
}

void RolviAdManager::LoadRewardedAd() {
    rewardeState = RewardeState::Loading;
    logLine_.Info("Rolvi Loading RewardedAd: ", _adRewardedUnitId);
    sdk_->Load(_adRewardedUnitId, this);
}

void RolviAdManager::LoadBanner() {
    bannerState = BannerState::Loading;
    logLine_.Info("Rolvi Loading BannerAd: ", _adBannerUnitId);
    BannerLoadOptions options;
    options.loadCallback = [this] { OnBannerLoaded(); };
    options.errorCallback = [this](const std::string& message) { OnBannerError(message); };
    sdk_->LoadBanner(_adBannerUnitId, std::move(options));
}

void RolviAdManager::ShowInterstitialAd() {
    logLine_.Info("Rolvi Showing InterstitialAd: ", _adInterstitialUnitId);
    sdk_->Show(_adInterstitialUnitId, this);
}

void RolviAdManager::ShowRewardedAd() {
    logLine_.Info("Rolvi Showing RewardedAd: ", _adRewardedUnitId);
    sdk_->Show(_adRewardedUnitId, this);
}

void RolviAdManager::ShowRolviBannerAd() {
    logLine_.Info("Rolvi Showing Banner: ", _adBannerUnitId);
    sdk_->ShowBanner(_adBannerUnitId);
}

void RolviAdManager::HideRolviBannerAd() {
    logLine_.Info("Rolvi Hide Banner: ", _adBannerUnitId);
    sdk_->HideBanner(false);
}

void RolviAdManager::OnSdkInitComplete() {
    bSDKIsOk = true;
    if (ADSManager::instance) {
        ADSManager::instance->InitRolviADS();
    }
    eng::Log::Info("Rolvi Ads initialization complete.");
}

void RolviAdManager::OnSdkInitFailed(InitializationError error, const std::string& message) {
    logLine_.Info("Rolvi Ads Initialization Failed: ", ErrorName(error), " - ", message);
}

void RolviAdManager::OnPlacementLoaded(const std::string& placementId) {
    logLine_.Info("Rolvi Ad Loaded: ", placementId);
    if (placementId == _adInterstitialUnitId) {
        interstitialState = InterstitialState::Loaded;
        bInterstitialADIsLoaded = true;
    }
    if (placementId == _adRewardedUnitId) {
        rewardeState = RewardeState::Loaded;
        bRewardedADIsLoaded = true;
    }
}

void RolviAdManager::OnPlacementLoadFailed(const std::string& placementId, LoadError /*error*/,
                                           const std::string& /*message*/) {
    logLine_.Info("Rolvi Ad LoadFailed: ", placementId);
    if (placementId == _adInterstitialUnitId) {
        bInterstitialADIsLoaded = false;
        interstitialState = InterstitialState::LoadFailed;
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Interstitial);
    }
    if (placementId == _adRewardedUnitId) {
        bRewardedADIsLoaded = false;
        rewardeState = RewardeState::LoadFailed;
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Rewarded);
    }
}

void RolviAdManager::OnPlacementShowComplete(const std::string& placementId,
                                             ShowCompletionState showCompletionState) {
    if (placementId == _adInterstitialUnitId) {
        interstitialState = InterstitialState::Closed;
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Interstitial);
    }
    if (placementId == _adRewardedUnitId) {
        const bool earned = showCompletionState == ShowCompletionState::Completed;
        if (earned) {
            rewardeState = RewardeState::Reward;
            eng::Log::Info("Rolvi Ads Rewarded Ad Completed");
        } else {
            rewardeState = RewardeState::RewardedFailed;
        }
        ADSManager::ReportRewardedOutcome(earned);
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Rewarded);
    }
}

void RolviAdManager::OnPlacementShowFailed(const std::string& placementId, ShowError error,
                                           const std::string& message) {
    logLine_.Info("Rolvi Error showing Ad Unit ", placementId, ": ", ErrorName(error), " - ", message);
    if (placementId == _adInterstitialUnitId) {
        interstitialState = InterstitialState::ShowFailed;
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Interstitial);
    }
    if (placementId == _adRewardedUnitId) {
        rewardeState = RewardeState::ShowFailed;
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Rewarded);
        ADSManager::ReportRewardedOutcome(false);
    }
}

void RolviAdManager::OnPlacementShowStart(const std::string& /*placementId*/) {}

void RolviAdManager::OnPlacementShowClick(const std::string& /*placementId*/) {}

void RolviAdManager::OnBannerLoaded() {
    bannerState = BannerState::Loaded;
    eng::Log::Info("Rolvi Banner loaded");
}

void RolviAdManager::OnBannerError(const std::string& message) {
    bannerState = BannerState::Failed;
    logLine_.Info("Rolvi Banner Error: ", message);
}

}  // namespace rr
