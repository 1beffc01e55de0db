#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "game/ads/ad_log_line.h"
#include "game/ads/ads_manager.h"
#include "game/flow/current_instance.h"
#include "sdk/ads/rolvi_sdk.h"

namespace rr {

// The adapter of ad network B: placements by id, a state and a loaded flag per format. The SDK calls its
// listeners on the main thread.
class RolviAdManager : public eng::Behaviour,
                       public sdk::rolvi::InitializationListener,
                       public sdk::rolvi::LoadListener,
                       public sdk::rolvi::ShowListener {
  public:
    enum class BannerState { None, Loading, Loaded, Failed };
    enum class InterstitialState { None, Loading, Loaded, LoadFailed, ShowFailed, Closed };
    // Kept as spelled: shared name, see docs/glossary.md.
    enum class RewardeState { None, Loading, Loaded, LoadFailed, ShowFailed, Closed, Reward, RewardedFailed };

    static inline RolviAdManager* instance = nullptr;

    std::string _adInterstitialUnitId;
    std::string _adRewardedUnitId;
    std::string _adBannerUnitId;
    // Raised when the placement loads, lowered only when one of its loads fails.
    bool bInterstitialADIsLoaded = false;
    bool bRewardedADIsLoaded = false;
    bool bSDKIsOk = false;
    BannerState bannerState = BannerState::None;
    InterstitialState interstitialState = InterstitialState::None;
    RewardeState rewardeState = RewardeState::None;

    void Awake() override;
    void OnDestroy() override;

    void InitRolviADSDK(bool bIsTestMode, const std::string& strAndroidADID);
    void InitInterstitialAD(const std::string& strInterstitialID) {
        _adInterstitialUnitId = strInterstitialID;
    }
    void InitRewardedVideoAD(const std::string& strRewardedID) { _adRewardedUnitId = strRewardedID; }
    void InitRolviBannerAD(const std::string& strBannerID, sdk::rolvi::BannerPosition bannerPosition);

    void CheckInterstitialAD();
    // Kept as spelled: shared name, see docs/glossary.md.
    void CheckRewardeAD();
    void CheckRolviBanner();
    bool GetInterstitialADReady() const { return bInterstitialADIsLoaded; }
    // Kept as spelled: shared name, see docs/glossary.md.
    bool GetRewardedAdReady() const { return bRewardedADIsLoaded; }
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowRolviBannerAd();
    void HideRolviBannerAd();

    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadBanner();

    void OnSdkInitComplete() override;
    void OnSdkInitFailed(sdk::rolvi::InitializationError error, const std::string& message) override;
    void OnPlacementLoaded(const std::string& placementId) override;
    void OnPlacementLoadFailed(const std::string& placementId, sdk::rolvi::LoadError error,
                               const std::string& message) override;
    void OnPlacementShowComplete(const std::string& placementId,
                                 sdk::rolvi::ShowCompletionState showCompletionState) override;
    void OnPlacementShowFailed(const std::string& placementId, sdk::rolvi::ShowError error,
                               const std::string& message) override;
    void OnPlacementShowStart(const std::string& placementId) override;
    void OnPlacementShowClick(const std::string& placementId) override;
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);

  private:
    // One of the two full-screen placements: where its id, state and loaded flag are kept, the turn it
    // hands back, and the start of its loading and showing lines.
    template <typename State>
    struct Placement {
        std::string RolviAdManager::*id;
        State RolviAdManager::*state;
        bool RolviAdManager::*loaded;
        TurnFormat turn;
        std::string_view loadingLine;
        std::string_view showingLine;
    };
    static const Placement<InterstitialState> kInterstitial;
    static const Placement<RewardeState> kRewarded;

    template <typename State>
    void Check(const Placement<State>& placement);
    template <typename State>
    void Load(const Placement<State>& placement);
    template <typename State>
    void Show(const Placement<State>& placement);
    template <typename State>
    void Loaded(const Placement<State>& placement);
    template <typename State>
    void LoadFailed(const Placement<State>& placement);

    sdk::rolvi::RolviSdk* sdk_ = nullptr;
    AdLogLine logLine_;
    CurrentInstance<RolviAdManager> current_{instance, *this};
};

}  // namespace rr
