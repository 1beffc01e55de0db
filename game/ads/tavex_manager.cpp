/*
 * Builds, loads and shows the Tavex banner, interstitial and rewarded adverts, and hands the turn
 * back to ADSManager when a full-screen advert ends or fails. Awake has to come first, because it
 * fetches the SDK pointer the Init methods use. InitTavexSDK then raises bSDKIsOk and calls
 * ADSManager::InitTavexADS; the Check methods start loads according to each format's state, and
 * SDK events move that state on through queued handlers. The state fields steer loading, while
 * readiness is asked of the ad objects themselves.
 */
#include "game/ads/tavex_manager.h"

#include <array>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "game/ads/ad_log_text.h"
#include "game/ads/ad_reload.h"
#include "game/ads/ads_manager.h"

namespace rr {

using namespace sdk::tavex;

namespace {

// The handlers keep a reference to this table, so it has to live as long as they do; namespace
// scope ensures that. A load error with the message "no fill" is logged as "... failed to load
// with error: no fill", while a show failure is logged without its message.
const TavexManager::FullScreenLines kInterstitialLines{
    .turn = TurnFormat::Interstitial,
    .loaded = "Tavex Interstitial ad loaded.",
    .failedToLoad = "Tavex Interstitial ad failed to load with error: ",
    .loadErrorShown = true,
    .opening = "Tavex Interstitial ad opening.",
    .closed = "Tavex Interstitial ad closed.",
    .impression = "Tavex Interstitial ad recorded an impression.",
    .failedToShow = "Tavex Interstitial ad failed to show.",
    .showErrorShown = false,
    .showLineFirst = false,
    .paid = "Tavex Interstitial ad received a paid event.",
};

// The error flags are the reverse of the interstitial's: the message is left out for a failed load
// and appended for a failed show.
const TavexManager::FullScreenLines kRewardedLines{
    .turn = TurnFormat::Rewarded,
    .loaded = "Tavex Reward ad loaded.",
    .failedToLoad = "Tavex Reward ad failed to load.",
    .loadErrorShown = false,
    .opening = "Tavex Reward ad opening.",
    .closed = "Tavex Reward ad closed.",
    .impression = "Tavex Reward ad recorded an impression.",
    .failedToShow = "Tavex Reward ad failed to show with error: ",
    .showErrorShown = true,
    .showLineFirst = true,
    .paid = "Tavex Rewarded ad received a paid event.",
};

}  // namespace

void TavexManager::Awake() {
    // A duplicate adapter destroys its own node and leaves with sdk_ still null and no alive
    // token, so the Init methods must not be called on it.
    if (!current_.TakeIfFree()) {
        GetEngine()->Destroy(GetNode());
        return;
    }
    GetNode().Root().SetKeepOnLoad(true);
    sdk_ = &GetEngine()->Service<TavexSdk>();
    // alive_ is the owner and aliveToken_ the weak view of it that queued actions carry. Queue
    // tests only whether the object still exists; the value of the bool plays no part.
    alive_ = std::make_shared<bool>(true);
    aliveToken_ = alive_;
    bannerState = BannerState::None;
    interstitialState = InterstitialState::None;
    rewardeState = RewardeState::None;
}

void TavexManager::OnDestroy() {
    // The ad objects go first: once they are destroyed none of their handlers runs any more.
    bannerView.reset();
    interstitialAd.reset();
    rewardedAd.reset();
    appOpenAd.reset();
    rewardedInterstitialAd.reset();
    // This expires the token, so actions that were queued earlier but have not run yet are dropped
    // instead of touching a destroyed adapter.
    alive_.reset();
    current_.Release();
}

void TavexManager::PrintStatus(std::string_view message) {
    eng::Log::Info(message);
}

void TavexManager::InitTavexSDK(bool bTestMode, const std::string& strTestID) {
    RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    if (bTestMode) {
        configuration.testDeviceIds = {"SIMULATOR", strTestID};
    }
    sdk_->SetRequestConfiguration(configuration);
    // Initialization may complete after the adapter is gone, so the callback carries its own
    // copies of the SDK pointer and the token. OnMainThread would read both through `this`; here
    // `this` is used only inside the action, after the token has been checked.
    sdk_->Initialize([sdk = sdk_, alive = aliveToken_, this](const InitializationStatus&) {
        Queue(*sdk, alive, [this] {
            PrintStatus("Initialization Tavex complete. --- ExecuteInUpdate");
            // Raised before ADSManager is called, because the Check methods refuse to load while
            // it is false.
            bSDKIsOk = true;
            if (ADSManager::instance) {
                ADSManager::instance->InitTavexADS();
            }
        });
    });
}

void TavexManager::InitTavexBannerAd(const std::string& strBannerID, AdPosition adPosition) {
    PrintStatus("Init Tavex Banner ad.");
    bannerPosition = adPosition;
    // The old view goes before the new one is built. Assignment alone would construct the new view
    // first, and for a moment both would exist.
    DestroyTavexBannerAd();
    bannerView = std::make_unique<BannerView>(*sdk_, strBannerID, bannerSize, bannerPosition);
    BannerViewHandlers handlers;
    handlers.loaded = [this] {
        OnMainThread([this] {
            bannerState = BannerState::Loaded;
            PrintStatus("Tavex Banner ad loaded.");
        });
    };
    handlers.failedToLoad = [this](const LoadAdError& error) {
        // The error is copied because the action runs on a later update, when the handler's
        // reference parameter is no longer valid.
        OnMainThread([this, error = error] {
            bannerState = BannerState::LoadFailed;
            logLine_.Info("Tavex Banner ad failed to load with error: ", error.message);
        });
    };
    handlers.opening = [this] { OnMainThread([] { PrintStatus("Tavex Banner ad opening."); }); };
    handlers.closed = [this] { OnMainThread([] { PrintStatus("Tavex Banner ad closed."); }); };
    handlers.paid = [this](const AdValue& value) {
        OnMainThread(
            [value = value] { PrintStatus(PaidEventLine("Tavex Banner ad received a paid event.", value)); });
    };
    bannerView->Subscribe(std::move(handlers));
}

// Loading and Loaded are left alone, so repeated calls do not stack requests. After a failure the
// state is LoadFailed, and the next call tries again.
void TavexManager::CheckTavexBannerAD() {
    if (bSDKIsOk && bannerView &&
        (bannerState == BannerState::None || bannerState == BannerState::LoadFailed)) {
        LoadTavexBanner();
    }
}

void TavexManager::LoadTavexBanner() {
    bannerState = BannerState::Loading;
    bannerView->LoadAd(adRequest_);
    // Hidden together with the request, which leaves putting the banner on screen to
    // ShowTavexBanner.
    bannerView->Hide();
}

// One set of handlers serves both formats, since their state enums share the names Loaded,
// LoadFailed, ShowFailed and Closed. `state` and `lines` are captured by reference and used later,
// so pass only a member of this adapter and a table with static lifetime. The turn goes back on a
// failed load, a close or a failed show; opening, impression and paid events only log.
template <typename Handlers, typename State>
Handlers TavexManager::FullScreenHandlers(State& state, const FullScreenLines& lines) {
    Handlers handlers;
    handlers.loaded = [this, &state, &lines] {
        OnMainThread([&state, &lines] {
            state = State::Loaded;
            PrintStatus(lines.loaded);
        });
    };
    handlers.failedToLoad = [this, &state, &lines](const LoadAdError& error) {
        OnMainThread([this, &state, &lines, error = error] {
            state = State::LoadFailed;
            logLine_.Info(lines.failedToLoad, lines.loadErrorShown ? error.message : std::string_view());
            ADSManager::ReportFinished(AdNetwork::Tavex, lines.turn);
        });
    };
    handlers.opening = [this, &lines] { OnMainThread([&lines] { PrintStatus(lines.opening); }); };
    handlers.closed = [this, &state, &lines] {
        OnMainThread([&state, &lines] {
            state = State::Closed;
            PrintStatus(lines.closed);
            ADSManager::ReportFinished(AdNetwork::Tavex, lines.turn);
        });
    };
    handlers.impressionRecorded = [this, &lines] {
        OnMainThread([&lines] { PrintStatus(lines.impression); });
    };
    handlers.failedToShow = [this, &state, &lines](const AdError& error) {
        OnMainThread([this, &state, &lines, error = error] {
            // The state changes before the turn is reported, so code reached from ReportFinished
            // already sees ShowFailed. A rewarded advert then logs and reports, whereas an
            // interstitial reports and then logs.
            state = State::ShowFailed;
            const std::string_view shown = lines.showErrorShown ? error.message : std::string_view();
            if (lines.showLineFirst) {
                logLine_.Info(lines.failedToShow, shown);
            }
            ADSManager::ReportFinished(AdNetwork::Tavex, lines.turn);
            if (!lines.showLineFirst) {
                logLine_.Info(lines.failedToShow, shown);
            }
        });
    };
    handlers.paid = [this, &lines](const AdValue& value) {
        OnMainThread([&lines, value = value] { PrintStatus(PaidEventLine(lines.paid, value)); });
    };
    return handlers;
}

void TavexManager::InitInterstitialAd(const std::string& strInterstitialID) {
    PrintStatus("Init Tavex Interstitial ad.");
    // Reset first for the same reason as the banner: the old ad and its handlers are gone before a
    // new one shares interstitialState.
    interstitialAd.reset();
    interstitialAd = std::make_unique<InterstitialAd>(*sdk_, strInterstitialID);
    interstitialAd->Subscribe(
        FullScreenHandlers<InterstitialAdHandlers>(interstitialState, kInterstitialLines));
}

void TavexManager::CheckInterstitialAD() {
    if (bSDKIsOk && interstitialAd && WantsAdvert(interstitialState)) {
        LoadInterstitialAD();
    }
}

template <typename Ad, typename State>
void TavexManager::LoadFormat(Ad& ad, State& state, std::string_view line) {
    PrintStatus(line);
    state = State::Loading;
    ad.LoadAd(adRequest_);
}

// Needs an existing interstitialAd, which it dereferences without a test. CheckInterstitialAD
// makes that test, along with those for the SDK and the state.
void TavexManager::LoadInterstitialAD() {
    LoadFormat(*interstitialAd, interstitialState, "Tavex Load New InterstitialAD");
}

void TavexManager::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else {
        PrintStatus("Tavex Interstitial ad is not ready yet.");
    }
}

void TavexManager::InitRewardedAd(const std::string& strRewardedID) {
    PrintStatus("Init Tavex Rewarded ad.");
    rewardedAd.reset();
    rewardedAd = std::make_unique<RewardedAd>(*sdk_, strRewardedID);
    RewardedAdHandlers handlers = FullScreenHandlers<RewardedAdHandlers>(rewardeState, kRewardedLines);
    // Added to the shared set because only this format has a reward. Earning it just logs the
    // amount; state and turn wait for the advert to close or fail.
    handlers.userEarnedReward = [this](const Reward& reward) {
        OnMainThread([amount = reward.amount] {
            PrintStatus("Tavex User earned Reward ad reward: " + DoubleText(amount));
        });
    };
    rewardedAd->Subscribe(std::move(handlers));
}

void TavexManager::CheckRewardeAD() {
    if (bSDKIsOk && rewardedAd && WantsAdvert(rewardeState)) {
        LoadRewardedAD();
    }
}

void TavexManager::LoadRewardedAD() {
    LoadFormat(*rewardedAd, rewardeState, "Tavex Load New RewardeAD");
}

void TavexManager::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Show();
    } else {
        PrintStatus("Tavex Rewarded ad is not ready yet.");
    }
}

// Asks the ad object rather than interstitialState, which changes only once the queued handler
// action has run and so can lag behind the SDK.
bool TavexManager::GetInterstitialADReady() const {
    return interstitialAd && interstitialAd->IsLoaded();
}

bool TavexManager::GetRewardedADReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void TavexManager::ShowTavexBanner() {
    if (bannerView) {
        bannerView->Show();
    }
}

void TavexManager::HidTavexBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

// Without a view, CheckTavexBannerAD, ShowTavexBanner and HidTavexBanner do nothing until
// InitTavexBannerAd builds another.
void TavexManager::DestroyTavexBannerAd() {
    bannerView.reset();
}

void TavexManager::DestroyInterstitialAd() {
    interstitialAd.reset();
}

// The span points into a static array, so it stays valid after the return.
std::span<const eng::SceneField<TavexManager>> TavexManager::SceneFields() {
    static constexpr std::array kFields{
        eng::Optional<&TavexManager::strAppOpenADID, TavexManager>("strAppOpenADID", "(optional)"),
        eng::Optional<&TavexManager::strRewardedInterstitialADID, TavexManager>("strRewardedInterstitialADID",
                                                                                "(optional)"),
    };
    return kFields;
}

}  // namespace rr
