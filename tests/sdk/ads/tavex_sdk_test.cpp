/*
 * Tests the Tavex SDK and its advert types: interstitial, rewarded, app-open, rewarded
 * interstitial and banner. Tests subscribe handlers or pass callbacks, run game time and then
 * compare counters or a string that records the order of events. Events are raised on a worker
 * thread, so the fixture's Run waits for them before anything is checked. Handlers write to local
 * variables by reference, which must therefore outlive the adverts that hold them.
 */
#include "sdk/ads/tavex_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/scene/engine.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/tavex_app_open_ad.h"
#include "sdk/ads/tavex_banner_view.h"
#include "sdk/ads/tavex_interstitial_ad.h"
#include "sdk/ads/tavex_rewarded_ad.h"
#include "sdk/ads/tavex_rewarded_interstitial_ad.h"
#include "tests/sdk/ads/ad_sdk_test.h"

namespace sdk::tavex {
namespace {

// What the handlers of one interstitial saw, written on the worker thread and read after WaitForRaisedEvents.
struct Seen {
    std::atomic<int> loaded{0};
    std::atomic<int> closed{0};
    std::atomic<int> onWorker{0};
    std::atomic<int> calls{0};
    // A plain string, not an atomic: it may be read only after Run has waited for the worker
    // thread.
    std::string error;
};

class TavexSdkTest : public AdSdkTest {
  protected:
    // Also waits for the events raised meanwhile to reach their handlers.
    void Run(double seconds) {
        // Hides the base fixture's Run instead of overriding it. The frames come first, as they
        // raise the events that the second call waits for.
        AdSdkTest::Run(seconds);
        sdk.WaitForRaisedEvents();
    }
    // The handlers keep a reference to the given record, so tests declare it before the advert,
    // which is then destroyed first.
    InterstitialAdHandlers Watch(Seen& seen) {
        // Called first in each handler. If the two counters are equal at the end, no handler ran
        // outside the worker thread.
        auto note = [this, &seen] {
            ++seen.calls;
            if (sdk.OnEventThread()) {
                ++seen.onWorker;
            }
        };
        InterstitialAdHandlers handlers;
        handlers.loaded = [note, &seen] {
            note();
            ++seen.loaded;
        };
        handlers.failedToLoad = [note, &seen](const LoadAdError& e) {
            note();
            seen.error = e.message;
        };
        handlers.closed = [note, &seen] {
            note();
            ++seen.closed;
        };
        handlers.failedToShow = [note, &seen](const AdError& e) {
            note();
            seen.error = e.message;
        };
        return handlers;
    }

    TavexSdk& sdk = engine.Service<TavexSdk>();
};

TEST_F(TavexSdkTest, EventsAreRaisedOnTheWorkerThread) {
    Seen seen;
    InterstitialAd ad(sdk, "tavex-test/interstitial");
    ad.Subscribe(Watch(seen));
    ad.LoadAd({});
    // 1.2 s covers the 1 s load. Initialize is not called here, so an interstitial loads without
    // it.
    Run(1.2);
    EXPECT_EQ(seen.loaded, 1);
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());  // an advert is used up by its show
    Run(2.5);
    EXPECT_EQ(seen.closed, 1);
    // Without this check the comparison below would also pass if no handler had run at all.
    EXPECT_GT(seen.calls, 0);
    EXPECT_EQ(seen.onWorker, seen.calls);
}

TEST_F(TavexSdkTest, TheExecutorRunsActionsInTheNextFrameUpdate) {
    std::thread::id ranOn;
    int runs = 0;
    std::thread other([&] { sdk.ExecuteInUpdate([&] { ++runs, ranOn = std::this_thread::get_id(); }); });
    // Once the other thread has ended, the action has surely been queued, and a count of 0 shows
    // that it didn't run there.
    other.join();
    EXPECT_EQ(runs, 0);
    engine.Tick(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // An action queued while the queue drains waits for the frame after.
    sdk.ExecuteInUpdate([&] { sdk.ExecuteInUpdate([&] { ++runs; }); });
    // This frame runs the outer action, which only queues the inner one, so the count stays at 1
    // until the next frame.
    engine.Tick(0.1);
    EXPECT_EQ(runs, 1);
    engine.Tick(0.1);
    EXPECT_EQ(runs, 2);
}

TEST_F(TavexSdkTest, BadUnitIdsAndMissingFillFailTheLoad) {
    const struct {
        const char* unit;
        float fill;
        const char* error;
    } cases[] = {
        {"", 1, "Invalid request: the ad unit id is empty."},
        {"ca-unknown/1", 1, "Invalid request: unknown ad unit id ca-unknown/1."},
        {"tavex-test/interstitial", 0, "No fill."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        AdSettings settings = simulator.Settings();
        // Set in each round because the settings persist. The first two cases have a certain fill,
        // so their errors can come only from the unit id.
        settings.fillRate = c.fill;
        simulator.Configure(settings);
        Seen seen;
        InterstitialAd ad(sdk, c.unit);
        ad.Subscribe(Watch(seen));
        ad.LoadAd({});
        Run(1.2);
        EXPECT_EQ(seen.error, c.error);
        EXPECT_FALSE(ad.IsLoaded());
    }
}

TEST_F(TavexSdkTest, ShowingAnAdvertThatIsNotLoadedFailsToShow) {
    Seen seen;
    InterstitialAd ad(sdk, "tavex-test/interstitial");
    ad.Subscribe(Watch(seen));
    // Nothing was loaded. The failure arrives as an event and not from the call itself, hence the
    // short run before the check.
    ad.Show();
    Run(0.2);
    EXPECT_EQ(seen.error, "Show failed: the advert is not loaded.");
    EXPECT_EQ(simulator.Showing(), nullptr);
}

TEST_F(TavexSdkTest, ADestroyedAdRaisesNothingMore) {
    Seen seen;
    InterstitialAd ad(sdk, "tavex-test/interstitial");
    ad.Subscribe(Watch(seen));
    ad.LoadAd({});
    Run(1.2);
    ad.Show();
    // Destroying the advert right after its show also takes it off the simulator, and the closed
    // event is not raised. The loaded count stays at 1 because that event came earlier.
    ad.Destroy();
    Run(3);
    EXPECT_EQ(seen.loaded, 1);
    EXPECT_EQ(seen.closed, 0);
    EXPECT_EQ(simulator.Showing(), nullptr);
}

TEST_F(TavexSdkTest, ACompletedRewardedViewEarnsBeforeItCloses) {
    // Written by handlers on the worker thread and read only after Run has waited for them.
    std::string order;
    RewardedAd ad(sdk, "tavex-test/rewarded");
    RewardedAdHandlers handlers;
    handlers.userEarnedReward = [&](const Reward& reward) {
        // The amount is printed with six decimals, so a reward of 1 reads "1.000000".
        order += "reward " + std::to_string(reward.amount) + ";";
    };
    handlers.closed = [&] { order += "closed;"; };
    ad.Subscribe(handlers);
    // One object serves both rounds, so an advert can be loaded again after its show. The skipped
    // round adds "closed;" with no reward before it.
    for (NextShow next : {NextShow::Complete, NextShow::Skip}) {
        ad.LoadAd({});
        Run(1.2);
        simulator.SetNextShow(next);
        ad.Show();
        Run(2.5);
    }
    EXPECT_EQ(order, "reward 1.000000;closed;closed;");
}

TEST_F(TavexSdkTest, AppOpenLoadsHandOverTheAdvertOrTheError) {
    std::shared_ptr<AppOpenAd> loaded;
    std::optional<LoadAdError> error;
    std::atomic<int> calls{0};
    // The counter goes up last, after the advert and the error are stored. It also tells a
    // callback that delivered nothing from one that hasn't run.
    auto done = [&](std::shared_ptr<AppOpenAd> ad, const std::optional<LoadAdError>& e) {
        loaded = std::move(ad);
        error = e;
        ++calls;
    };
    AppOpenAd::Load(sdk, "tavex-test/app-open", ScreenOrientation::Portrait, {}, done);
    Run(1.2);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loaded->Orientation(), ScreenOrientation::Portrait);
    loaded.reset();
    AppOpenAd::Load(sdk, "", ScreenOrientation::Portrait, {}, done);
    Run(1.2);
    ASSERT_EQ(calls, 2);
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(error);
    // The text joins the error's code and its message.
    EXPECT_EQ(error->ToString(), "error 1: Invalid request: the ad unit id is empty.");
}

TEST_F(TavexSdkTest, AnAppOpenAdvertPresentsItselfAndIsUsedUpByItsShow) {
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::Load(
        sdk, "tavex-test/app-open", ScreenOrientation::Portrait, {},
        [&](std::shared_ptr<AppOpenAd> loaded, const std::optional<LoadAdError>&) { ad = loaded; });
    Run(1.2);
    ASSERT_TRUE(ad);
    std::string order;
    AppOpenAdHandlers handlers;
    handlers.presented = [&] { order += "presented;"; };
    handlers.impressionRecorded = [&] { order += "impression;"; };
    handlers.paid = [&](const AdValue& value) { order += value.currencyCode + ";"; };
    handlers.dismissed = [&] { order += "dismissed;"; };
    handlers.failedToPresent = [&](const AdError& error) { order += error.message; };
    // Handlers can be attached only now, since the advert object first appears in the load's
    // callback.
    ad->Subscribe(handlers);
    ad->Show();
    Run(2.5);
    // The first show used the advert up, so this one adds only the failure message to the same
    // string.
    ad->Show();
    Run(0.2);
    EXPECT_EQ(order, "presented;impression;USD;dismissed;Show failed: the advert is not loaded.");
}

TEST_F(TavexSdkTest, ARewardedInterstitialRewardsOnlyAViewWatchedToItsEndBeforeItIsDismissed) {
    std::string order;
    for (NextShow next : {NextShow::Complete, NextShow::Skip}) {
        std::shared_ptr<RewardedInterstitialAd> ad;
        RewardedInterstitialAd::Load(sdk, "tavex-test/rewarded-interstitial", {},
                                     [&](std::shared_ptr<RewardedInterstitialAd> loaded,
                                         const std::optional<LoadAdError>&) { ad = loaded; });
        Run(1.2);
        ASSERT_TRUE(ad);
        RewardedInterstitialAdHandlers handlers;
        handlers.presented = [&] { order += "presented;"; };
        handlers.dismissed = [&] { order += "dismissed;"; };
        ad->Subscribe(handlers);
        simulator.SetNextShow(next);
        // The reward comes through the callback given to Show and not through the subscribed
        // handlers.
        ad->Show([&](const Reward& reward) { order += reward.type + ";"; });
        Run(2.5);
    }
    // The completed round gives "presented;coins;dismissed;" and the skipped one
    // "presented;dismissed;", with the reward coming before the dismissal.
    EXPECT_EQ(order, "presented;coins;dismissed;presented;dismissed;");
}

TEST_F(TavexSdkTest, TheInspectorOpensOnlyOnceTheSdkIsReady) {
    // The outer level tells whether the callback has run, the inner one whether it brought an
    // error. An inspector that opens leaves a filled outer level holding an empty inner one.
    std::optional<std::optional<AdError>> result;
    auto closed = [&](const std::optional<AdError>& e) { result = e; };
    sdk.OpenAdInspector(closed);
    Run(0.2);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    // No completion callback is needed here; the state is read directly after 1 s, twice the time
    // initialisation takes.
    sdk.Initialize(nullptr);
    Run(1);
    ASSERT_TRUE(sdk.IsInitialized());
    // Cleared so that the answer of the first attempt can't be taken for that of the second.
    result.reset();
    sdk.OpenAdInspector(closed);
    Run(0.2);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

TEST_F(TavexSdkTest, ABannerShowsItselfOnLoadAndStaysLoadedWhenHidden) {
    BannerView banner(sdk, "tavex-test/banner", AdSize::SmartBanner(), AdPosition::Bottom);
    std::atomic<int> loaded{0};
    BannerViewHandlers handlers;
    handlers.loaded = [&] { ++loaded; };
    banner.Subscribe(handlers);
    banner.LoadAd({});
    // The banner counts as visible as soon as the load is requested, before it has finished.
    EXPECT_TRUE(banner.IsVisible());
    // Hidden while the load is still under way: the load finishes and raises its event, and
    // doesn't bring the banner back.
    banner.Hide();
    Run(1.2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_FALSE(banner.IsVisible());
    // Showing it again needs no new load.
    banner.Show();
    EXPECT_TRUE(banner.IsVisible());
}

}  // namespace
}  // namespace sdk::tavex
