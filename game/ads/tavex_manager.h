#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/ads/ad_log_line.h"
#include "game/ads/ads_config.h"
#include "game/ads/ads_manager.h"
#include "game/flow/current_instance.h"
#include "sdk/ads/tavex_app_open_ad.h"
#include "sdk/ads/tavex_banner_view.h"
#include "sdk/ads/tavex_interstitial_ad.h"
#include "sdk/ads/tavex_rewarded_ad.h"
#include "sdk/ads/tavex_rewarded_interstitial_ad.h"
#include "sdk/ads/tavex_sdk.h"

namespace rr {

// The adapter of ad network A. Its SDK raises events on a worker thread; every handler moves its work to
// the main thread through the SDK's executor before it touches any state.
class TavexManager : public eng::Behaviour, public TavexExtraConfig {
  public:
    enum class BannerState { None, Loading, Loaded, LoadFailed };
    enum class InterstitialState { None, Loading, Loaded, LoadFailed, ShowFailed, Closed };
    // Kept as spelled: shared name, see docs/glossary.md.
    enum class RewardeState { None, Loading, Loaded, LoadFailed, ShowFailed, Closed };

    static inline TavexManager* instance = nullptr;
    static std::span<const eng::SceneField<TavexManager>> SceneFields();

    sdk::tavex::AdPosition bannerPosition = sdk::tavex::AdPosition::Top;
    const sdk::tavex::AdSize bannerSize = sdk::tavex::AdSize::SmartBanner();
    std::unique_ptr<sdk::tavex::BannerView> bannerView;
    std::unique_ptr<sdk::tavex::InterstitialAd> interstitialAd;
    std::unique_ptr<sdk::tavex::RewardedAd> rewardedAd;
    bool bSDKIsOk = false;
    BannerState bannerState = BannerState::None;
    InterstitialState interstitialState = InterstitialState::None;
    RewardeState rewardeState = RewardeState::None;

    const std::chrono::hours APPOPEN_TIMEOUT{4};
    eng::LocalDateTime appOpenExpireTime;
    std::shared_ptr<sdk::tavex::AppOpenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    std::shared_ptr<sdk::tavex::RewardedInterstitialAd> rewardedInterstitialAd;

    void Awake() override;
    void OnDestroy() override;

    void InitTavexSDK(bool bTestMode, const std::string& strTestID);
    void InitTavexBannerAd(const std::string& strBannerID, sdk::tavex::AdPosition adPosition);
    void InitInterstitialAd(const std::string& strInterstitialID);
    void InitRewardedAd(const std::string& strRewardedID);

    void CheckTavexBannerAD();
    void CheckInterstitialAD();
    // Kept as spelled: shared name, see docs/glossary.md.
    void CheckRewardeAD();
    void LoadInterstitialAD();
    void LoadRewardedAD();

    bool GetInterstitialADReady() const;
    // Kept as spelled: shared name, see docs/glossary.md.
    bool GetRewardedADReady() const;
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowTavexBanner();
    // Kept as spelled: shared name, see docs/glossary.md.
    void HidTavexBanner();
    void DestroyTavexBannerAd();
    // Named by the game's design; no caller yet.
    void DestroyInterstitialAd();

    // App-open advert, rewarded interstitial and the SDK's inspector: outside the rotation.
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    // May be called from any thread.
    void OnAppStateChanged(sdk::tavex::AppState state);
    void ShowAppOpenAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void OpenAdInspector();

    // What the adapter logs for the events of one of the two formats in the rotation, and which turn it
    // hands back when one of them ends.
    struct FullScreenLines {
        TurnFormat turn;
        std::string_view loaded;
        std::string_view failedToLoad;
        bool loadErrorShown;  // the error's message follows the line
        std::string_view opening;
        std::string_view closed;
        std::string_view impression;
        std::string_view failedToShow;
        bool showErrorShown;
        bool showLineFirst;  // the line comes before the turn is handed back, not after
        std::string_view paid;
    };

  private:
    // The handlers of a format in the rotation: each moves to the main thread, sets `state`, logs its line
    // and hands the turn back where the advert ended.
    template <typename Handlers, typename State>
    Handlers FullScreenHandlers(State& state, const FullScreenLines& lines);
    // Logs `line` and loads the next advert of a format in the rotation.
    template <typename Ad, typename State>
    void LoadFormat(Ad& ad, State& state, std::string_view line);
    void LoadTavexBanner();
    // The app-open advert has been dismissed or could not be presented: it is let go.
    void EndAppOpenAd();
    static void PrintStatus(std::string_view message);
    // Queues `action` for the next frame update on the main thread; dropped if the adapter is gone by then.
    // The ad objects' handlers use the member form (they never outlive the adapter); callbacks that may
    // arrive after it use the static one with what they captured on the main thread. The action is kept
    // as it is, not in a std::function, so that queueing it allocates nothing.
    template <typename Action>
    void OnMainThread(Action action) const {
        Queue(*sdk_, aliveToken_, std::move(action));
    }
    template <typename Action>
    static void Queue(sdk::tavex::TavexSdk& sdk, std::weak_ptr<bool> alive, Action action) {
        sdk.ExecuteInUpdate([alive = std::move(alive), action = std::move(action)]() mutable {
            if (!alive.expired()) {
                action();
            }
        });
    }
    eng::LocalDateTime Now() const;

    sdk::tavex::TavexSdk* sdk_ = nullptr;
    // One request for every load, made with the adapter: building one for a load, or on the first load,
    // would allocate while the game runs.
    const sdk::tavex::AdRequest adRequest_{{"recoil-road"}};
    std::shared_ptr<bool> alive_;
    std::weak_ptr<bool> aliveToken_;
    // For lines joined on the main thread; PrintStatus serves any thread.
    AdLogLine logLine_;
    CurrentInstance<TavexManager> current_{instance, *this};
};

}  // namespace rr
