/*
 * Handles the app-open advert, the rewarded interstitial and the SDK's ad inspector, none of which
 * reports a turn to ADSManager. Each advert is requested explicitly, stored by a main-thread
 * action once loaded, shown once and then let go, so another request is needed before the next
 * showing. Request, reward and inspector callbacks can outlive the adapter and therefore go
 * through the static Queue with a captured token, while handlers subscribed on an ad object use
 * OnMainThread. A return to the foreground is what shows a stored app-open ad.
 */
#include "game/ads/tavex_manager.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/ads/ad_log_text.h"

namespace rr {

using namespace sdk::tavex;

// The expiry time is both set and checked with this clock, so the two can be compared directly.
eng::LocalDateTime TavexManager::Now() const {
    return GetEngine()->GetClock().Now();
}

void TavexManager::RequestAndLoadAppOpenAd() {
    PrintStatus("Tavex Requesting App Open ad.");
    AppOpenAd::Load(*sdk_, strAppOpenADID, ScreenOrientation::Portrait, adRequest_,
                    [sdk = sdk_, alive = aliveToken_, this](std::shared_ptr<AppOpenAd> ad,
                                                            const std::optional<LoadAdError>& error) {
                        Queue(*sdk, alive, [this, ad = std::move(ad), error = error] {
                            // On failure the earlier ad, if there is one, stays stored together
                            // with its own expiry time.
                            if (error) {
                                logLine_.Info("Tavex App Open ad failed to load with error: ", *error);
                                return;
                            }
                            PrintStatus("Tavex App Open ad loaded. Please background the app and return.");
                            appOpenAd = ad;
                            // An ad stored at 10:00 gets an expiry of 14:00, from the four hours
                            // of APPOPEN_TIMEOUT. The time counts from this action, not from the
                            // request.
                            appOpenExpireTime = Now().PlusHours(static_cast<double>(APPOPEN_TIMEOUT.count()));
                        });
                    });
}

// False while one is on screen, which prevents a second Show on the same object. The comparison is
// strict: an ad expiring at 14:00 is available at 13:59 but no longer at 14:00.
bool TavexManager::IsAppOpenAdAvailable() const {
    if (isShowingAppOpenAd || !appOpenAd) {
        return false;
    }
    return Now() < appOpenExpireTime;
}

void TavexManager::OnAppStateChanged(AppState state) {
    // This line is logged on the calling thread, so it builds its own string and leaves logLine_
    // alone. The ad members are touched only in the queued action below.
    PrintStatus(std::string("App State is ") + AppStateName(state));
    OnMainThread([this, state] {
        if (state == AppState::Foreground) {
            ShowAppOpenAd();
        }
    });
}

void TavexManager::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) {
        return;
    }
    // Handlers are attached at showing time and before Show, so that the events of this
    // presentation are caught.
    AppOpenAdHandlers handlers;
    handlers.dismissed = [this] {
        OnMainThread([this] {
            PrintStatus("Tavex App Open ad dismissed.");
            EndAppOpenAd();
        });
    };
    handlers.failedToPresent = [this](const AdError& error) {
        OnMainThread([this, error = error] {
            PrintStatus("Tavex App Open ad failed to present with error: " + error.message);
            EndAppOpenAd();
        });
    };
    handlers.presented = [this] { OnMainThread([] { PrintStatus("Tavex App Open ad opened."); }); };
    handlers.impressionRecorded = [this] {
        OnMainThread([] { PrintStatus("Tavex App Open ad recorded an impression."); });
    };
    handlers.paid = [this](const AdValue& value) {
        OnMainThread([value = value] {
            PrintStatus(PaidEventLine("Tavex App Open ad received a paid event.", value));
        });
    };
    appOpenAd->Subscribe(std::move(handlers));
    // Raised before Show, because dismissal or failure clears it from a later queued action; until
    // then IsAppOpenAdAvailable stays false.
    isShowingAppOpenAd = true;
    appOpenAd->Show();
}

// Reached from both ways a presentation can end. It runs in a queued action, so the ad is not
// destroyed in the middle of its own handler call. No new ad is requested here.
void TavexManager::EndAppOpenAd() {
    isShowingAppOpenAd = false;
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
}

void TavexManager::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Tavex Requesting Rewarded Interstitial ad.");
    RewardedInterstitialAd::Load(
        *sdk_, strRewardedInterstitialADID, adRequest_,
        [sdk = sdk_, alive = aliveToken_, this](std::shared_ptr<RewardedInterstitialAd> ad,
                                                const std::optional<LoadAdError>& error) {
            // The shared pointer moves into the action and keeps the ad alive until the main
            // thread stores it. If the adapter has gone by then, the action is dropped and its
            // reference with it.
            Queue(*sdk, alive, [this, ad = std::move(ad), error = error] {
                if (error) {
                    logLine_.Info("Tavex Rewarded Interstitial ad load failed with error: ", *error);
                    return;
                }
                rewardedInterstitialAd = ad;
                PrintStatus("Tavex Rewarded Interstitial ad loaded.");
                // Unlike the app-open ad, this one gets its handlers as soon as it is stored, so
                // ShowRewardedInterstitialAd only has to call Show.
                RewardedInterstitialAdHandlers handlers;
                handlers.presented = [this] {
                    OnMainThread([] { PrintStatus("Tavex Rewarded Interstitial ad presented."); });
                };
                handlers.dismissed = [this] {
                    OnMainThread([this] {
                        PrintStatus("Tavex Rewarded Interstitial ad dismissed.");
                        // Empties the pointer, so a further show request logs "not ready" until
                        // another ad has loaded. A failed presentation does the same.
                        rewardedInterstitialAd.reset();
                    });
                };
                handlers.failedToPresent = [this](const AdError& presentError) {
                    OnMainThread([this, presentError = presentError] {
                        PrintStatus("Tavex Rewarded Interstitial ad failed to present with error: " +
                                    presentError.message);
                        rewardedInterstitialAd.reset();
                    });
                };
                handlers.paid = [this](const AdValue& value) {
                    OnMainThread([value = value] {
                        PrintStatus(
                            PaidEventLine("Tavex Rewarded Interstitial ad received a paid event.", value));
                    });
                };
                handlers.impressionRecorded = [this] {
                    OnMainThread(
                        [] { PrintStatus("Tavex Rewarded Interstitial ad recorded an impression."); });
                };
                rewardedInterstitialAd->Subscribe(std::move(handlers));
            });
        });
}

void TavexManager::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        PrintStatus("Tavex Rewarded Interstitial ad is not ready yet.");
        return;
    }
    // The reward callback captures no `this`: it only logs the amount, which is copied out before
    // the action is queued.
    rewardedInterstitialAd->Show([sdk = sdk_, alive = aliveToken_](const Reward& reward) {
        Queue(*sdk, alive, [amount = reward.amount] {
            PrintStatus("Tavex Rewarded Interstitial ad Rewarded : " + DoubleText(amount));
        });
    });
}

void TavexManager::OpenAdInspector() {
    PrintStatus("Tavex Open ad Inspector.");
    sdk_->OpenAdInspector([sdk = sdk_, alive = aliveToken_](const std::optional<AdError>& error) {
        // An empty optional means the inspector reported no error, and is logged as success.
        Queue(*sdk, alive, [error = error] {
            if (error) {
                PrintStatus("Tavex ad Inspector failed to open with error: " + error->ToString());
            } else {
                PrintStatus("Tavex Ad Inspector opened successfully.");
            }
        });
    });
}

}  // namespace rr
