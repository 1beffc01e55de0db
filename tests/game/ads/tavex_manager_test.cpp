/*
 * Checks the adapter of network A: how its SDK events reach the game, what its rewarded and
 * interstitial turns do, and its test devices and banner. SDK events arrive on a worker thread and
 * change the adapter's state and the dispatcher's turn only in a later frame update, so the tests
 * run frames before they look. The rotation starts with network B, so a test that needs A's turn
 * first lets an advert of B end. Hook calls and log lines are compared with counts taken
 * beforehand where B's view has already added to them.
 */
#include "game/ads/tavex_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/ads/ads_test_scene.h"

namespace rr {
namespace {

using RewardeState = TavexManager::RewardeState;
using InterstitialState = TavexManager::InterstitialState;

// Network A with the rewarded turn: B's first rewarded advert has been watched.
class TavexTurnTest : public AdsScene {
  protected:
    // The first show goes to network B. When it ends the marker becomes RolviFinished, and only
    // then does A load its own rewarded advert, which takes 1 s, so 3 s leaves room for the load
    // and the frame that applies it. A failed ASSERT leaves this helper only, and the calling test
    // runs on.
    void GiveNetworkATheRewardedTurn() {
        StartAndLoad();
        ads->ShowRewardedVideo();
        ASSERT_TRUE(RunUntil([&] { return ads->showRewardedADType == ShowRewardedADType::RolviFinished; }));
        ASSERT_TRUE(RunUntil([&] { return tavex->rewardeState == RewardeState::Loaded; }, 3));
    }
};

TEST_F(TavexTurnTest, EventsFromTheWorkerThreadChangeStateOnlyInTheNextFrameUpdate) {
    ads->InitAll();
    ASSERT_TRUE(RunUntil([&] { return Tavex().IsInitialized(); }));
    // Without this wait the checks below could pass merely because the worker had not reached the
    // callback yet.
    Tavex().WaitForRaisedEvents();
    EXPECT_FALSE(tavex->bSDKIsOk);  // the completion callback has run on the worker; its work waits
    EXPECT_FALSE(log.Contains("Initialization Tavex complete. --- ExecuteInUpdate"));
    // A single frame is enough to carry out the waiting work.
    Run(kFrame);
    EXPECT_TRUE(tavex->bSDKIsOk);
    EXPECT_TRUE(log.Contains("Initialization Tavex complete. --- ExecuteInUpdate"));

    ASSERT_TRUE(RunUntil([&] { return ads->GetRewardedADReady(); }));
    ads->ShowRewardedVideo();
    ASSERT_TRUE(RunUntil([&] { return ads->showRewardedADType == ShowRewardedADType::RolviFinished; }));
    // Polls the SDK's advert object, not the adapter's state, to stop in the gap where the SDK has
    // the advert but the adapter has not heard of it. That is why the state is still Loading
    // below.
    ASSERT_TRUE(RunUntil([&] { return tavex->rewardedAd->IsLoaded(); }, 3));
    Tavex().WaitForRaisedEvents();
    EXPECT_EQ(tavex->rewardeState, RewardeState::Loading);
    EXPECT_FALSE(log.Contains("Tavex Reward ad loaded."));
    Run(kFrame);
    EXPECT_EQ(tavex->rewardeState, RewardeState::Loaded);
    EXPECT_TRUE(log.Contains("Tavex Reward ad loaded."));
}

// Plays a watched and a skipped view on network A and compares the two records. State, turn,
// closed lines and hook counts must agree, so a watched advert here calls neither the earned nor
// the failed hook.
TEST_F(TavexTurnTest, TheEarnedRewardEventOnlyLogs) {
    // A watched and a skipped view differ only in the reward line.
    struct Outcome {
        RewardeState state;
        ShowRewardedADType turn;
        int rewardLines;
        int closedLines;
        int earned;
        int failed;
    };
    std::vector<Outcome> outcomes;
    for (sdk::NextShow next : {sdk::NextShow::Complete, sdk::NextShow::Skip}) {
        Build();
        log.Clear();
        GiveNetworkATheRewardedTurn();
        // Reaching A's turn took a finished view on network B, which has already run a hook. Only
        // the difference from here on belongs to A.
        const int earnedBefore = ads->earned;
        const int failedBefore = ads->failed;
        Simulator().SetNextShow(next);
        ads->ShowRewardedVideo();
        // Waits for the turn marker and not for the advert to leave the screen, because the close
        // event takes effect only in a frame update.
        ASSERT_TRUE(RunUntil([&] { return ads->showRewardedADType == ShowRewardedADType::TavexFinished; }));
        outcomes.push_back(
            {tavex->rewardeState, ads->showRewardedADType, log.Count("Tavex User earned Reward ad reward: "),
             log.Count("Tavex Reward ad closed."), ads->earned - earnedBefore, ads->failed - failedBefore});
    }
    EXPECT_EQ(outcomes[0].rewardLines, 1);
    EXPECT_EQ(outcomes[1].rewardLines, 0);
    EXPECT_EQ(outcomes[0].state, outcomes[1].state);
    EXPECT_EQ(outcomes[0].state, RewardeState::Closed);
    EXPECT_EQ(outcomes[0].turn, outcomes[1].turn);
    EXPECT_EQ(outcomes[0].closedLines, outcomes[1].closedLines);
    // Each term is a rise of a counter and cannot be negative, so the sum is zero only if all four
    // are.
    EXPECT_EQ(outcomes[0].earned + outcomes[0].failed + outcomes[1].earned + outcomes[1].failed, 0);
}

// The rewarded show does not check for a loaded advert itself. The SDK gets the call and reports
// the failure as an event, which sets ShowFailed and passes the turn just as an ended view would.
TEST_F(TavexTurnTest, ARewardedShowBeforeTheLoadIsPassedToTheSdkAndFailsThere) {
    StartAndLoad();
    ads->ShowRewardedVideo();
    ASSERT_TRUE(RunUntil([&] { return ads->showRewardedADType == ShowRewardedADType::RolviFinished; }));
    // The turn has only just arrived and the load takes 1 s, so it must still be running here.
    ASSERT_EQ(tavex->rewardeState, RewardeState::Loading);
    tavex->ShowRewardedAd();
    EXPECT_FALSE(log.Contains("Tavex Rewarded ad is not ready yet."));
    ASSERT_TRUE(RunUntil([&] { return tavex->rewardeState == RewardeState::ShowFailed; }, 1));
    EXPECT_TRUE(log.Contains("Tavex Reward ad failed to show with error: "));
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::TavexFinished);
}

// One check is made by hand, and 31 s of frames leave time for the scene's own checks. The count
// of load lines must not move, since a Loaded advert is kept until it is shown.
TEST_F(TavexTurnTest, ALoadedAdvertIsNotReloadedByLaterChecks) {
    GiveNetworkATheRewardedTurn();
    const int loads = log.Count("Tavex Load New RewardeAD");
    tavex->CheckRewardeAD();
    Run(31);
    EXPECT_EQ(log.Count("Tavex Load New RewardeAD"), loads);
    EXPECT_EQ(tavex->rewardeState, RewardeState::Loaded);
}

TEST_F(AdsScene, TavexInterstitialNotLoadedOnlyLogs) {
    StartAndLoad();
    ads->ShowInterstitial();  // B's turn, loaded
    ASSERT_TRUE(
        RunUntil([&] { return ads->showInterstitialADType == ShowInterstitialADType::RolviFinished; }));
    // No frame runs after the turn has passed, so the load cannot have finished. Unlike the
    // rewarded format, the interstitial stops in the adapter with a log line and nothing reaches
    // the screen.
    ads->ShowInterstitial();  // A's turn, load still running
    EXPECT_TRUE(log.Contains("Tavex Interstitial ad is not ready yet."));
    EXPECT_EQ(Simulator().Showing(), nullptr);
}

TEST_F(AdsScene, ALoadFailureOfTheInterstitialHandsTheTurnBackAndChecksNetworkBAtOnce) {
    StartAndLoad();
    ads->ShowInterstitial();
    ASSERT_TRUE(
        RunUntil([&] { return ads->showInterstitialADType == ShowInterstitialADType::RolviFinished; }));
    // Filling stops only after B's advert was loaded and shown, so the load that fails is the one
    // A makes for its own turn.
    Simulator().SetFill(false);
    const int bLoads = log.Count("Rolvi Loading InterstitialAd");
    ASSERT_TRUE(RunUntil([&] { return tavex->interstitialState == InterstitialState::LoadFailed; }, 3));
    // The marker reads as if A had shown its advert, although none appeared, so the next
    // interstitial falls to network B.
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::TavexFinished);
    // No further frame runs after LoadFailed is seen, so B's new load must have been requested by
    // then, not left to a later periodic check.
    EXPECT_EQ(log.Count("Rolvi Loading InterstitialAd"), bLoads + 1);
}

// In test mode the device string is added as given behind SIMULATOR, even when it is empty; with
// test mode off the device is ignored. The rows share one SDK, so the last one also shows that an
// earlier list is replaced and not kept.
TEST_F(AdsScene, TestModeRegistersTheSimulatorAndTheConfiguredDevice) {
    struct Case {
        bool testMode;
        std::string device;
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{true, "", {"SIMULATOR", ""}}, Case{true, "PHONE-1", {"SIMULATOR", "PHONE-1"}},
                          Case{false, "PHONE-1", {}}}) {
        tavex->InitTavexSDK(c.testMode, c.device);
        const auto configuration = Tavex().GetRequestConfiguration();
        EXPECT_EQ(configuration.testDeviceIds, c.ids);
        EXPECT_EQ(configuration.tagForChildDirectedTreatment,
                  sdk::tavex::TagForChildDirectedTreatment::Unspecified);
    }
}

TEST_F(AdsScene, ABannerLoadAfterAFailureHidesTheBannerAgain) {
    ads->bIsTavexBanner = true;
    ads->strTavexBannerID = "tavex-test/banner";
    // Set before the start, so that the very first banner load fails.
    Simulator().SetFill(false);
    StartAndLoad();
    ASSERT_EQ(tavex->bannerState, TavexManager::BannerState::LoadFailed);
    EXPECT_TRUE(log.Contains("Tavex Banner ad failed to load with error: No fill."));
    // Asks for the banner while none is loaded. The load that follows must leave it hidden all the
    // same, so this request does not carry over to the new load.
    tavex->ShowTavexBanner();
    Simulator().SetFill(true);
    tavex->CheckTavexBannerAD();
    EXPECT_EQ(tavex->bannerState, TavexManager::BannerState::Loading);
    EXPECT_FALSE(tavex->bannerView->IsVisible());
}

}  // namespace
}  // namespace rr
