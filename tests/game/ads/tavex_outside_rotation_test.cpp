/*
 * Checks the app-open advert, the rewarded interstitial and the ad inspector of TavexManager,
 * using its log lines and public fields as evidence. The fixture replaces the engine's clock and
 * sets two more unit ids before it starts the networks. Two times are at work: Run and RunUntil
 * tick the engine, which carries loads and adverts forward, while an advert's age is changed by
 * shifting clock_.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "game/ads/tavex_manager.h"
#include "tests/game/ads/ads_test_scene.h"

namespace rr {
namespace {

using sdk::tavex::AppState;

// Network A started, with the two unit ids of the formats outside the rotation, on a clock the test moves.
class TavexOutsideRotationTest : public AdsScene {
  protected:
    void SetUp() override {
        AdsScene::SetUp();
        auto clock = std::make_unique<eng::FixedClock>(eng::LocalDateTime::FromSeconds(1.8e9));
        // The raw pointer is taken before the move below: the engine then owns the clock, and
        // clock_ stays usable only while the engine keeps it.
        clock_ = clock.get();
        Scene().SetClock(std::move(clock));
        tavex->strAppOpenADID = "tavex-test/app-open";
        tavex->strRewardedInterstitialADID = "tavex-test/rewarded-interstitial";
        ads->InitAll();
        ASSERT_TRUE(RunUntil([&] { return tavex->bSDKIsOk; }));
    }
    void LoadAppOpen() {
        tavex->RequestAndLoadAppOpenAd();
        // A load takes 1 s with these settings, so 2 s leaves room without hiding a load that
        // never ends.
        ASSERT_TRUE(RunUntil([&] { return tavex->appOpenAd != nullptr; }, 2));
    }
    void ComeBack() {
        tavex->OnAppStateChanged(AppState::Foreground);
        Run(kFrame);
    }

    eng::FixedClock* clock_ = nullptr;
};

TEST_F(TavexOutsideRotationTest, AnAppOpenAdvertShowsOnReturnUntilItExpires) {
    LoadAppOpen();
    EXPECT_EQ(log.Count("Tavex Requesting App Open ad."), 1);
    EXPECT_TRUE(log.Contains("Tavex App Open ad loaded. Please background the app and return."));
    // The advert is still good at 3.9 hours and no longer at 3.9 + 0.2 = 4.1, so the limit lies
    // between the two; the exact moment is not pinned.
    clock_->ShiftHours(3.9);
    EXPECT_TRUE(tavex->IsAppOpenAdAvailable());
    clock_->ShiftHours(0.2);
    EXPECT_FALSE(tavex->IsAppOpenAdAvailable());
    ComeBack();
    EXPECT_EQ(Simulator().Showing(), nullptr);
    EXPECT_FALSE(tavex->isShowingAppOpenAd);
    EXPECT_NE(tavex->appOpenAd, nullptr);  // an expired advert stays held but is never shown
}

TEST_F(TavexOutsideRotationTest, AReturnWhileTheAppOpenAdvertShowsShowsNothingMore) {
    LoadAppOpen();
    ComeBack();
    ASSERT_NE(Simulator().Showing(), nullptr);
    EXPECT_TRUE(tavex->isShowingAppOpenAd);
    EXPECT_FALSE(tavex->IsAppOpenAdAvailable());
    // The second return comes while the first advert is up; a single "opened" line shows that it
    // started nothing.
    ComeBack();
    EXPECT_EQ(log.Count("Tavex App Open ad opened."), 1);
    // An advert lasts 3 s, so it ends by itself within the 5 s, and its dismissal lets go of the
    // held advert.
    ASSERT_TRUE(RunUntil([&] { return tavex->appOpenAd == nullptr; }, 5));
    EXPECT_TRUE(log.Contains("Tavex App Open ad dismissed."));
    EXPECT_FALSE(tavex->isShowingAppOpenAd);
}

TEST_F(TavexOutsideRotationTest, GoingToTheBackgroundOnlyLogs) {
    LoadAppOpen();
    // Dropping the lines of the start and the load lets the whole log be compared with one line.
    log.Clear();
    tavex->OnAppStateChanged(AppState::Background);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"App State is Background"});
    Run(1);
    EXPECT_EQ(Simulator().Showing(), nullptr);
    EXPECT_TRUE(tavex->IsAppOpenAdAvailable());
}

TEST_F(TavexOutsideRotationTest, AFailedAppOpenLoadLogsTheError) {
    tavex->strAppOpenADID = "";
    tavex->RequestAndLoadAppOpenAd();
    // Loads settle after 1 s, so at 1.5 s a null advert means a failure and not a load still under
    // way.
    Run(1.5);
    EXPECT_TRUE(log.Contains(
        "Tavex App Open ad failed to load with error: error 1: Invalid request: the ad unit id is empty."));
    EXPECT_EQ(tavex->appOpenAd, nullptr);
}

TEST_F(TavexOutsideRotationTest, ADismissedRewardedInterstitialMustBeRequestedAgain) {
    tavex->ShowRewardedInterstitialAd();
    EXPECT_TRUE(log.Contains("Tavex Rewarded Interstitial ad is not ready yet."));
    tavex->RequestAndLoadRewardedInterstitialAd();
    ASSERT_TRUE(RunUntil([&] { return tavex->rewardedInterstitialAd != nullptr; }, 2));
    EXPECT_TRUE(log.Contains("Tavex Rewarded Interstitial ad loaded."));
    tavex->ShowRewardedInterstitialAd();
    ASSERT_TRUE(RunUntil([&] { return tavex->rewardedInterstitialAd == nullptr; }, 5));
    EXPECT_TRUE(log.Contains("Tavex Rewarded Interstitial ad presented."));
    EXPECT_TRUE(log.Contains("Tavex Rewarded Interstitial ad Rewarded : 1"));
    EXPECT_TRUE(log.Contains("Tavex Rewarded Interstitial ad dismissed."));
    // The first show already logged the "not ready" line, so without clearing, the last check on
    // it would pass on the old one.
    log.Clear();
    tavex->ShowRewardedInterstitialAd();
    EXPECT_TRUE(log.Contains("Tavex Rewarded Interstitial ad is not ready yet."));
    // Neither format takes part in the rotation.
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::TavexFinished);
}

TEST_F(TavexOutsideRotationTest, TheInspectorReportsHowItOpened) {
    tavex->OpenAdInspector();
    EXPECT_TRUE(log.Contains("Tavex Open ad Inspector."));
    Run(0.3);
    EXPECT_TRUE(log.Contains("Tavex Ad Inspector opened successfully."));
}

}  // namespace
}  // namespace rr
