#pragma once

#include <optional>
#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/ads/ads_config.h"
#include "game/flow/current_instance.h"
#include "sdk/ads/ad_settings.h"

namespace rr {

// Which network finished the last advert of a format; the other one serves the next.
enum class ShowInterstitialADType { RolviFinished = 0, TavexFinished = 1 };
enum class ShowRewardedADType { RolviFinished = 0, TavexFinished = 1 };

enum class AdNetwork { Rolvi, Tavex };
// The formats the two networks take turns with.
enum class TurnFormat { Interstitial, Rewarded };

// The one advertising object the game talks to: starts both networks, keeps adverts loaded and hands
// interstitials and rewarded adverts to the two networks in turn.
class ADSManager : public eng::Behaviour, public AdsConfig {
  public:
    static inline ADSManager* instance = nullptr;

    // How the local ad networks behave, when the scene sets it; applied when the dispatcher wakes.
    std::optional<sdk::AdSettings> networkSettings;
    static std::span<const eng::SceneField<ADSManager>> SceneFields();

    bool bIsRemoveAd = false;
    ShowInterstitialADType showInterstitialADType = ShowInterstitialADType::TavexFinished;
    ShowRewardedADType showRewardedADType = ShowRewardedADType::TavexFinished;

    ADSManager();
    void Awake() override;
    void OnDestroy() override;

    void InitAll();
    void InitTavexADS();
    void InitRolviADS();
    void CheckAnyADState();

    bool GetInterstitialReady() const;
    void ShowInterstitial();
    // Kept as spelled: shared name, see docs/glossary.md.
    bool GetRewardedADReady() const;
    void ShowRewardedVideo();
    void ShowBanner();
    // Kept as spelled: shared name, see docs/glossary.md.
    void HidBanner();

    void SetRolviInterstitialAdShowFinished();
    void SetRolviRewardedAdShowFinished();
    void SetTavexInterstitialAdShowFinished();
    void SetTavexRewardedAdShowFinished();

    // The adapters' reports; each does nothing while there is no dispatcher.
    // `network` is done with its advert of `format` (it closed, or failed to load or to show): the other
    // network serves the next one.
    static void ReportFinished(AdNetwork network, TurnFormat format);
    // A rewarded view ended, watched to its end (`earned`) or not.
    static void ReportRewardedOutcome(bool earned);

    void LoadRemoveAdsState(bool bSetRemoveAD) { bIsRemoveAd = bSetRemoveAD; }
    // Outcome hooks of network B's rewarded views. They do nothing: the screens grant the reward at the tap.
    virtual void AnyADSDKRewardedEarnedUse() {}
    virtual void AnyADSDKFailedUse() {}

  private:
    CurrentInstance<ADSManager> current_{instance, *this};
};

}  // namespace rr
