/*
 * Drives network B's SDK and turns its callbacks into per-format states that decide when to load
 * again. The interstitial and rewarded formats share template steps, each working on a Placement
 * that points at the members to use; the banner has its own path. An advert goes from Loading to
 * Loaded, stays there while it is shown, and ends in a state that asks for a new one. At that end,
 * or on a failure, the turn goes back to ADSManager. Awake must run before any other call, since
 * it fetches the SDK.
 */
#include "game/ads/rolvi_ad_manager.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/ads/ad_reload.h"
#include "game/ads/ads_manager.h"

namespace rr {

using namespace sdk::rolvi;

// Pointers to members let one template serve both formats although their state enums differ. The
// values follow the field order of Placement, and the texts are literals, so the string_views stay
// valid.
const RolviAdManager::Placement<RolviAdManager::InterstitialState> RolviAdManager::kInterstitial{
    &RolviAdManager::_adInterstitialUnitId,   &RolviAdManager::interstitialState,
    &RolviAdManager::bInterstitialADIsLoaded, TurnFormat::Interstitial,
    "Rolvi Loading InterstitialAd: ",         "Rolvi Showing InterstitialAd: "};
const RolviAdManager::Placement<RolviAdManager::RewardeState> RolviAdManager::kRewarded{
    &RolviAdManager::_adRewardedUnitId,   &RolviAdManager::rewardeState,
    &RolviAdManager::bRewardedADIsLoaded, TurnFormat::Rewarded,
    "Rolvi Loading RewardedAd: ",         "Rolvi Showing RewardedAd: "};

void RolviAdManager::Awake() {
    if (!current_.TakeIfFree()) {
        GetEngine()->Destroy(GetNode());
        return;
    }
    GetNode().Root().SetKeepOnLoad(true);
    // Fetched only by the instance that stays, so a duplicate keeps a null sdk_.
    sdk_ = &GetEngine()->Service<RolviSdk>();
    bannerState = BannerState::None;
    interstitialState = InterstitialState::None;
    rewardeState = RewardeState::None;
}

void RolviAdManager::OnDestroy() {
    // The SDK holds this object as a listener and must drop it before it goes away. The pointer is
    // null when Awake turned this instance down.
    if (sdk_) {
        sdk_->Forget(this);
    }
    current_.Release();
}

void RolviAdManager::InitRolviADSDK(bool bIsTestMode, const std::string& strAndroidADID) {
    sdk_->Initialize(strAndroidADID, bIsTestMode, this);
}

// Sets the position ahead of the load; the banner itself is requested by a later CheckRolviBanner.
void RolviAdManager::InitRolviBannerAD(const std::string& strBannerID, BannerPosition bannerPosition) {
    _adBannerUnitId = strBannerID;
    sdk_->SetBannerPosition(bannerPosition);
}

// Loads only once the SDK is up. A Closed or LoadFailed placement is loaded again, while Loading
// and Loaded are left alone, which also prevents a reload during a show.
template <typename State>
void RolviAdManager::Check(const Placement<State>& placement) {
    if (bSDKIsOk && WantsAdvert(this->*placement.state)) {
        Load(placement);
    }
}

void RolviAdManager::CheckInterstitialAD() {
    Check(kInterstitial);
}

void RolviAdManager::CheckRewardeAD() {
    Check(kRewarded);
}

// A loaded banner is kept, so only the first load and a retry after an error start here.
void RolviAdManager::CheckRolviBanner() {
    if (bSDKIsOk && (bannerState == BannerState::None || bannerState == BannerState::Failed)) {
        LoadBanner();
    }
}

template <typename State>
void RolviAdManager::Load(const Placement<State>& placement) {
    // Set before the SDK call, so that a callback arriving during that call is not overwritten by
    // Loading. Both state enums must offer this name, as they must Loaded and LoadFailed.
    this->*placement.state = State::Loading;
    logLine_.Info(placement.loadingLine, this->*placement.id);
    sdk_->Load(this->*placement.id, this);
}

void RolviAdManager::LoadInterstitialAd() {
    Load(kInterstitial);
}

void RolviAdManager::LoadRewardedAd() {
    Load(kRewarded);
}

void RolviAdManager::LoadBanner() {
    bannerState = BannerState::Loading;
    logLine_.Info("Rolvi Loading BannerAd: ", _adBannerUnitId);
    BannerLoadOptions options;
    options.loadCallback = [this] { OnBannerLoaded(); };
    options.errorCallback = [this](const std::string& message) { OnBannerError(message); };
    // The options are moved, so they must not be used after this call.
    sdk_->LoadBanner(_adBannerUnitId, std::move(options));
}

// Leaves the state as it is; the show callbacks set the next one.
template <typename State>
void RolviAdManager::Show(const Placement<State>& placement) {
    logLine_.Info(placement.showingLine, this->*placement.id);
    sdk_->Show(this->*placement.id, this);
}

void RolviAdManager::ShowInterstitialAd() {
    Show(kInterstitial);
}

void RolviAdManager::ShowRewardedAd() {
    Show(kRewarded);
}

void RolviAdManager::ShowRolviBannerAd() {
    logLine_.Info("Rolvi Showing Banner: ", _adBannerUnitId);
    sdk_->ShowBanner(_adBannerUnitId);
}

void RolviAdManager::HideRolviBannerAd() {
    logLine_.Info("Rolvi Hide Banner: ", _adBannerUnitId);
    sdk_->HideBanner(false);
}

// Raises the flag that Check and CheckRolviBanner wait for, then has the dispatcher deliver the
// placement ids. Both happen in one callback on the main thread, so no timed check can run with
// the flag raised and the ids not yet delivered.
void RolviAdManager::OnSdkInitComplete() {
    bSDKIsOk = true;
    if (ADSManager::instance) {
        ADSManager::instance->InitRolviADS();
    }
    eng::Log::Info("Rolvi Ads initialization complete.");
}

// bSDKIsOk stays false, so the checks request nothing from this network.
void RolviAdManager::OnSdkInitFailed(InitializationError error, const std::string& message) {
    logLine_.Info("Rolvi Ads Initialization Failed: ", ErrorName(error), " - ", message);
}

template <typename State>
void RolviAdManager::Loaded(const Placement<State>& placement) {
    this->*placement.state = State::Loaded;
    this->*placement.loaded = true;
}

// A failed load also gives up the turn, so the other network is tried next instead of this one
// repeating at once.
template <typename State>
void RolviAdManager::LoadFailed(const Placement<State>& placement) {
    this->*placement.loaded = false;
    this->*placement.state = State::LoadFailed;
    // Comes last because it runs a full check before returning. That check can re-enter this
    // adapter, for instance through CheckRewardeAD after a failed interstitial when the rewarded
    // turn is network B's.
    ADSManager::ReportFinished(AdNetwork::Rolvi, placement.turn);
}

// Both ids are compared, without an else, so a placement id used for both formats updates both. An
// id that matches neither is only logged.
void RolviAdManager::OnPlacementLoaded(const std::string& placementId) {
    logLine_.Info("Rolvi Ad Loaded: ", placementId);
    if (placementId == _adInterstitialUnitId) {
        Loaded(kInterstitial);
    }
    if (placementId == _adRewardedUnitId) {
        Loaded(kRewarded);
    }
}

void RolviAdManager::OnPlacementLoadFailed(const std::string& placementId, LoadError /*error*/,
                                           const std::string& /*message*/) {
    logLine_.Info("Rolvi Ad LoadFailed: ", placementId);
    if (placementId == _adInterstitialUnitId) {
        LoadFailed(kInterstitial);
    }
    if (placementId == _adRewardedUnitId) {
        LoadFailed(kRewarded);
    }
}

// An interstitial counts as closed however it ended; the completion state matters only for the
// rewarded format.
void RolviAdManager::OnPlacementShowComplete(const std::string& placementId,
                                             ShowCompletionState showCompletionState) {
    if (placementId == _adInterstitialUnitId) {
        interstitialState = InterstitialState::Closed;
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Interstitial);
    }
    if (placementId == _adRewardedUnitId) {
        // Only Completed earns the reward; any other completion state gives RewardedFailed. Both
        // resulting states make WantsAdvert true, so the format loads again when its turn returns.
        const bool earned = showCompletionState == ShowCompletionState::Completed;
        if (earned) {
            rewardeState = RewardeState::Reward;
            eng::Log::Info("Rolvi Ads Rewarded Ad Completed");
        } else {
            rewardeState = RewardeState::RewardedFailed;
        }
        // The outcome goes first, so an override of the hooks still sees the turn as it was during
        // the show.
        ADSManager::ReportRewardedOutcome(earned);
        ADSManager::ReportFinished(AdNetwork::Rolvi, TurnFormat::Rewarded);
    }
}

// A failed show uses up the turn like a finished one. For the rewarded format the turn has already
// moved, and the check has run, by the time the failed outcome is reported.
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

// Required by ShowListener. The state does not change when a show starts or is clicked, so there
// is nothing to do.
void RolviAdManager::OnPlacementShowStart(const std::string& /*placementId*/) {}

void RolviAdManager::OnPlacementShowClick(const std::string& /*placementId*/) {}

void RolviAdManager::OnBannerLoaded() {
    bannerState = BannerState::Loaded;
    eng::Log::Info("Rolvi Banner loaded");
}

// Banners take no turns, so nothing is reported to the dispatcher. Failed lets the next
// CheckRolviBanner try again.
void RolviAdManager::OnBannerError(const std::string& message) {
    bannerState = BannerState::Failed;
    logLine_.Info("Rolvi Banner Error: ", message);
}

}  // namespace rr
