/*
 * Drives the adapter of network B in two ways: whole views started through the dispatcher and
 * played out frame by frame on the simulator, and callbacks called directly with chosen ids and
 * errors. The adapter matches a callback's placement id against the ids it was given, sets that
 * format's state, and the end or failure of a view also moves the dispatcher's turn marker to
 * RolviFinished. The counters in the dispatcher show whether a rewarded view was earned or failed.
 * Direct callbacks need no frames, so their effect is checked right after the call.
 */
#include "game/ads/rolvi_ad_manager.h"

#include <gtest/gtest.h>

#include "tests/game/ads/ads_test_scene.h"

namespace rr {
namespace {

using sdk::rolvi::LoadError;
using sdk::rolvi::ShowCompletionState;
using sdk::rolvi::ShowError;
using RolviAdManagerTest = AdsScene;
using RewardeState = RolviAdManager::RewardeState;
using InterstitialState = RolviAdManager::InterstitialState;

// Plays the same rewarded view to its end and skipped. State, hook and completion line differ
// between the rows; the turn marker and the load on the other network are expected in both, so a
// skipped advert also moves the rotation on.
TEST_F(RolviAdManagerTest, ViewEndsDecideTheRewardedStateAndHookButAlwaysPassTheTurn) {
    struct Case {
        sdk::NextShow next;
        RewardeState state;
        int earned;
        int failed;
        bool completedLine;
    };
    for (const Case& c : {Case{sdk::NextShow::Complete, RewardeState::Reward, 1, 0, true},
                          Case{sdk::NextShow::Skip, RewardeState::RewardedFailed, 0, 1, false}}) {
        SCOPED_TRACE(static_cast<int>(c.next));
        // SetUp has already built a scene, but the second case needs fresh counters, states and
        // turn markers. Build also renews ads, tavex and rolvi, which pointed into the engine it
        // destroys.
        Build();
        // The capture belongs to the fixture, not to the engine, and outlives Build. Without this
        // the completion line of the first case would still be there when the second expects none.
        log.Clear();
        StartAndLoad();
        Simulator().SetNextShow(c.next);
        ads->ShowRewardedVideo();
        // RunUntil tests its condition before the first frame, so this wait works only because the
        // show call puts the advert up at once.
        ASSERT_TRUE(RunUntil([&] { return Simulator().Showing() == nullptr; }));
        EXPECT_EQ(rolvi->rewardeState, c.state);
        EXPECT_EQ(ads->earned, c.earned);
        EXPECT_EQ(ads->failed, c.failed);
        EXPECT_EQ(log.Contains("Rolvi Ads Rewarded Ad Completed"), c.completedLine);
        EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::RolviFinished);
        // Network A starts its rewarded load when the turn reaches it, so this line shows that the
        // marker change was acted on.
        EXPECT_TRUE(log.Contains("Tavex Load New RewardeAD"));
    }
}

// The log is cleared after loading, so only lines from the show and its end are left to check.
TEST_F(RolviAdManagerTest, AnEndedInterstitialIsReportedWithoutALogLine) {
    StartAndLoad();
    log.Clear();
    ads->ShowInterstitial();
    ASSERT_TRUE(RunUntil([&] { return Simulator().Showing() == nullptr; }));
    EXPECT_EQ(rolvi->interstitialState, InterstitialState::Closed);
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::RolviFinished);
    // Any line that names Rolvi must be the one announcing the show. A line about closing, or
    // about a new load in this window, would fail here.
    for (const std::string& line : log.Lines()) {
        if (line.find("Rolvi") != std::string::npos) {
            EXPECT_NE(line.find("Rolvi Showing InterstitialAd: Android_Interstitial"), std::string::npos)
                << line;
        }
    }
}

// The callback is called by hand while the advert is loaded, so no simulated show has to fail. The
// log text joins placement id, error name and message: Android_Rewarded, NOT_READY, not loaded.
TEST_F(RolviAdManagerTest, AShowFailurePassesTheTurnBeforeTheFailureHook) {
    StartAndLoad();
    rolvi->OnPlacementShowFailed("Android_Rewarded", ShowError::NotReady, "not loaded");
    EXPECT_TRUE(log.Contains("Rolvi Error showing Ad Unit Android_Rewarded: NOT_READY - not loaded"));
    EXPECT_EQ(rolvi->rewardeState, RewardeState::ShowFailed);
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::RolviFinished);
    EXPECT_EQ(ads->failed, 1);
}

// Callbacks straight from the SDK, with both placement ids equal or with an id of neither.
class RolviCallbackTest : public AdsScene {
  protected:
    // The base SetUp must come first because it creates the component that rolvi points to.
    // Setting the flag stands in for a finished SDK start; with it false, the checks do not load.
    void SetUp() override {
        AdsScene::SetUp();
        rolvi->bSDKIsOk = true;
    }
};

// With one id for both formats, every callback matches twice and must update both. The steps share
// one adapter, so each starts from the states the step before it left.
TEST_F(RolviCallbackTest, EqualPlacementIdsActOnBothFormats) {
    // These calls give the adapter the ids that later callbacks are compared with.
    rolvi->InitInterstitialAD("Android_Rewarded");
    rolvi->InitRewardedVideoAD("Android_Rewarded");

    rolvi->OnPlacementLoaded("Android_Rewarded");
    EXPECT_EQ(rolvi->interstitialState, InterstitialState::Loaded);
    EXPECT_EQ(rolvi->rewardeState, RewardeState::Loaded);
    EXPECT_TRUE(rolvi->bInterstitialADIsLoaded);
    EXPECT_TRUE(rolvi->bRewardedADIsLoaded);

    // A rewarded view counts as earned only on Completed, so Unknown ends as RewardedFailed. The
    // interstitial has no reward to lose and simply closes. Both turns pass, yet the failure hook
    // runs once, for the rewarded format alone.
    rolvi->OnPlacementShowComplete("Android_Rewarded", ShowCompletionState::Unknown);
    EXPECT_EQ(rolvi->interstitialState, InterstitialState::Closed);
    EXPECT_EQ(rolvi->rewardeState, RewardeState::RewardedFailed);
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::RolviFinished);
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::RolviFinished);
    EXPECT_EQ(ads->failed, 1);

    rolvi->OnPlacementLoadFailed("Android_Rewarded", LoadError::NoFill, "none");
    EXPECT_EQ(rolvi->interstitialState, InterstitialState::LoadFailed);
    EXPECT_EQ(rolvi->rewardeState, RewardeState::LoadFailed);
    EXPECT_FALSE(rolvi->bInterstitialADIsLoaded);
    EXPECT_FALSE(rolvi->bRewardedADIsLoaded);

    // The loaded flags are false by now, and the state still changes: a show failure is recorded
    // without asking whether an advert was loaded.
    rolvi->OnPlacementShowFailed("Android_Rewarded", ShowError::InternalError, "broken");
    EXPECT_EQ(rolvi->interstitialState, InterstitialState::ShowFailed);
    EXPECT_EQ(rolvi->rewardeState, RewardeState::ShowFailed);
}

// Both formats are loaded first so that their states and flags differ from the defaults. If a
// callback for a foreign id touched either format, one of the checks at the end would see it.
TEST_F(RolviCallbackTest, AnIdOfNeitherFormatOnlyLogs) {
    rolvi->InitInterstitialAD("Android_Interstitial");
    rolvi->InitRewardedVideoAD("Android_Rewarded");
    rolvi->OnPlacementLoaded("Android_Rewarded");
    rolvi->OnPlacementLoaded("Android_Interstitial");

    rolvi->OnPlacementLoaded("Other");
    rolvi->OnPlacementLoadFailed("Other", LoadError::NoFill, "none");
    rolvi->OnPlacementShowFailed("Other", ShowError::NotReady, "none");
    rolvi->OnPlacementShowComplete("Other", ShowCompletionState::Completed);

    EXPECT_TRUE(log.Contains("Rolvi Ad Loaded: Other"));
    EXPECT_TRUE(log.Contains("Rolvi Ad LoadFailed: Other"));
    EXPECT_TRUE(log.Contains("Rolvi Error showing Ad Unit Other: NOT_READY - none"));
    // Completed for a foreign id must not count as a watched advert, so neither this line nor a
    // hook call may appear.
    EXPECT_FALSE(log.Contains("Rolvi Ads Rewarded Ad Completed"));
    EXPECT_TRUE(rolvi->bInterstitialADIsLoaded);
    EXPECT_TRUE(rolvi->bRewardedADIsLoaded);
    EXPECT_EQ(rolvi->interstitialState, InterstitialState::Loaded);
    EXPECT_EQ(rolvi->rewardeState, RewardeState::Loaded);
    // No view has ended in this scene, so both markers still hold their starting value, which
    // gives network B the first turn.
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::TavexFinished);
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::TavexFinished);
    // The counters only go up, so a sum of zero means that neither hook ran.
    EXPECT_EQ(ads->earned + ads->failed, 0);
}

// Puts the adapter into each state by hand and calls the check once. No frame runs between the
// rows, so no load can finish and disturb the next one.
TEST_F(RolviCallbackTest, ChecksLoadOnlyFromTheStatesThatCallForIt) {
    struct Case {
        RewardeState from;
        bool loads;
    };
    for (const Case& c : {Case{RewardeState::None, true}, Case{RewardeState::Loading, false},
                          Case{RewardeState::Loaded, false}, Case{RewardeState::LoadFailed, true},
                          Case{RewardeState::ShowFailed, true}, Case{RewardeState::Closed, true},
                          Case{RewardeState::Reward, true}, Case{RewardeState::RewardedFailed, true}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        rolvi->rewardeState = c.from;
        rolvi->CheckRewardeAD();
        // Loading is the sign that a load was started, but the Loading row has it from the outset
        // and so needs the second half of the condition. For Loaded both halves are false, and the
        // state must not become Loading.
        EXPECT_EQ(rolvi->rewardeState == RewardeState::Loading, c.loads || c.from == RewardeState::Loading);
    }
    // None led to a load in the first row; with the SDK not ready the same state must stay as it
    // is.
    rolvi->bSDKIsOk = false;
    rolvi->rewardeState = RewardeState::None;
    rolvi->CheckRewardeAD();
    EXPECT_EQ(rolvi->rewardeState, RewardeState::None);
}

// The banner options sit on the dispatcher and are set before StartAndLoad, since InitAll hands
// them on to the adapter and the SDK.
TEST_F(RolviAdManagerTest, TheBannerLoadsShowsAndHidesOnItsOwn) {
    ads->bIsRolviBanner = true;
    ads->bannerPosition = sdk::rolvi::BannerPosition::BottomRight;
    StartAndLoad();
    EXPECT_EQ(Rolvi().GetBannerPosition(), sdk::rolvi::BannerPosition::BottomRight);
    EXPECT_TRUE(Rolvi().IsTestMode() == ads->bIsTestMode);
    EXPECT_TRUE(log.Contains("Rolvi Loading BannerAd: Android_Banner"));
    EXPECT_EQ(rolvi->bannerState, RolviAdManager::BannerState::Loaded);
    EXPECT_TRUE(log.Contains("Rolvi Banner loaded"));
    // Loading alone must not put the banner on screen; it waits for ShowBanner.
    EXPECT_FALSE(Rolvi().BannerVisible());
    ads->ShowBanner();
    EXPECT_TRUE(Rolvi().BannerVisible());
    ads->HidBanner();
    EXPECT_FALSE(Rolvi().BannerVisible());
    EXPECT_TRUE(log.Contains("Rolvi Hide Banner: Android_Banner"));
}

}  // namespace
}  // namespace rr
