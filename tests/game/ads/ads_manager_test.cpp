/*
 * Runs the advert dispatcher against simulated networks and checks which network each format,
 * interstitial or rewarded, turns to next. A turn is stored as the network that finished last:
 * TavexFinished means network B (Rolvi) is next, RolviFinished means network A (Tavex) is. It
 * passes when a show ends, when a show fails and when a load fails. Tests call InitAll or
 * StartAndLoad, advance time with Run or RunUntil, then read the turns, the ready queries and the
 * log. The waits are built around a first check at 5 s, later checks 30 s apart and loads of 1 s.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "sdk/ads/ad_overlay_view.h"
#include "tests/game/ads/ads_test_scene.h"

namespace rr {
namespace {

using ADSManagerTest = AdsScene;

// Both turns start as TavexFinished, so B is asked first. The two waits bracket the check at 5 s:
// nothing has been loaded at 4.9 s, and both of B's loads have started by 5.2 s, once each. A is
// not asked at all.
TEST_F(ADSManagerTest, FirstAdvertsAreAskedOfNetworkBAtTheFirstCheck) {
    ads->InitAll();
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::TavexFinished);
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::TavexFinished);
    Run(4.9);
    EXPECT_FALSE(log.Contains("Rolvi Loading"));
    Run(0.3);
    EXPECT_EQ(log.Count("Rolvi Loading InterstitialAd: Android_Interstitial"), 1);
    EXPECT_EQ(log.Count("Rolvi Loading RewardedAd: Android_Rewarded"), 1);
    EXPECT_FALSE(log.Contains("Tavex Load New"));
}

// With 6 s to initialize, the network misses the check at 5 s, and becoming ready does not start a
// load by itself. The next check comes at 35 s, so there is still nothing at 34.9 s and a load by
// 35.2 s.
TEST_F(ADSManagerTest, ANetworkNotReadyAtTheFirstCheckLoadsAtTheNextOne) {
    sdk::AdSettings settings = Simulator().Settings();
    settings.initSeconds = 6;
    Configure(settings);
    ads->InitAll();
    Run(34.9);
    EXPECT_FALSE(log.Contains("Rolvi Loading"));
    Run(0.3);
    EXPECT_TRUE(log.Contains("Rolvi Loading RewardedAd: Android_Rewarded"));
}

// The queries may be called before any frame has run. At 5.5 s the loads are halfway through and
// the answer is still false; at 6.5 s they have ended and it is true.
TEST_F(ADSManagerTest, ReadyQueriesAnswerFalseUntilTheFirstLoadCompletes) {
    ads->InitAll();
    EXPECT_FALSE(ads->GetRewardedADReady());
    EXPECT_FALSE(ads->GetInterstitialReady());
    Run(5.5);  // the loads started at 5 s take 1 s
    EXPECT_FALSE(ads->GetRewardedADReady());
    EXPECT_FALSE(ads->GetInterstitialReady());
    Run(1.0);
    EXPECT_TRUE(ads->GetRewardedADReady());
    EXPECT_TRUE(ads->GetInterstitialReady());
}

// Half a second into the advert the turn is still B's. It changes only once the simulator has
// nothing showing any more.
TEST_F(ADSManagerTest, TheTurnPassesWhenTheShowEndsNotWhenItIsAskedFor) {
    StartAndLoad();
    ads->ShowRewardedVideo();
    Run(0.5);
    ASSERT_NE(Simulator().Showing(), nullptr);
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::TavexFinished);
    ASSERT_TRUE(RunUntil([&] { return Simulator().Showing() == nullptr; }));
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::RolviFinished);
    // Network A now has the turn: its load starts at once, and the query answers for A only.
    EXPECT_TRUE(log.Contains("Tavex Load New RewardeAD"));
    EXPECT_FALSE(ads->GetRewardedADReady());
    ASSERT_TRUE(RunUntil([&] { return ads->GetRewardedADReady(); }, 2));
    EXPECT_EQ(ads->showRewardedADType, ShowRewardedADType::RolviFinished);
    // The interstitial's turn is its own.
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::TavexFinished);
}

// The failure is not reported inside ShowInterstitial: right after the call the turn is unchanged,
// and it has passed 0.2 s later. A failed show counts like a finished one, so A starts loading at
// once.
TEST_F(ADSManagerTest, AFailedShowPassesTheTurn) {
    StartAndLoad();
    Simulator().SetNextShow(sdk::NextShow::Fail);
    ads->ShowInterstitial();
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::TavexFinished);
    Run(0.2);
    EXPECT_TRUE(log.Contains("Rolvi Error showing Ad Unit Android_Interstitial: VIDEO_PLAYER_ERROR - "));
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::RolviFinished);
    EXPECT_TRUE(log.Contains("Tavex Load New InterstitialAD"));
}

// The two formats keep their own turns: with every mix of turns, each query answers for the network
// whose turn its format has, each show reaches that network and passes the turn, and a reload that
// fails passes it back.
TEST_F(ADSManagerTest, EachFormatAsksAndShowsTheNetworkWhoseTurnItIsWhenTheTurnsDiffer) {
    struct Turns {
        bool interstitialOnA, rewardedOnA;
    };
    // The four mixes cover every pair of turns, so a query or a show that read the other format's
    // turn would fail in the two mixed ones.
    for (const Turns turns :
         {Turns{false, false}, Turns{true, false}, Turns{false, true}, Turns{true, true}}) {
        SCOPED_TRACE(std::string("interstitial on ") + (turns.interstitialOnA ? "A" : "B") +
                     ", rewarded on " + (turns.rewardedOnA ? "A" : "B"));
        Build();
        StartAndLoad();
        // The turns are written directly, which saves playing adverts to reach each mix.
        // RolviFinished puts a format on A.
        ads->showInterstitialADType = turns.interstitialOnA ? ShowInterstitialADType::RolviFinished
                                                            : ShowInterstitialADType::TavexFinished;
        ads->showRewardedADType =
            turns.rewardedOnA ? ShowRewardedADType::RolviFinished : ShowRewardedADType::TavexFinished;
        // The log already holds lines from StartAndLoad, so the loads started by the check are
        // measured as differences from these counts.
        const int tavexInterstitialLoads = log.Count("Tavex Load New InterstitialAD");
        const int tavexRewardedLoads = log.Count("Tavex Load New RewardeAD");
        const int rolviInterstitialLoads = log.Count("Rolvi Loading InterstitialAd");
        const int rolviRewardedLoads = log.Count("Rolvi Loading RewardedAd");
        // Called directly, without waiting for the timed check. It should start a load only where
        // the network whose turn it is has no advert yet.
        ads->CheckAnyADState();
        // The bool on the right compares as 1 or 0: one new load if the format is on A, none if it
        // is on B.
        EXPECT_EQ(log.Count("Tavex Load New InterstitialAD") - tavexInterstitialLoads, turns.interstitialOnA);
        EXPECT_EQ(log.Count("Tavex Load New RewardeAD") - tavexRewardedLoads, turns.rewardedOnA);
        EXPECT_EQ(log.Count("Rolvi Loading InterstitialAd"), rolviInterstitialLoads)
            << "B's is loaded already";
        EXPECT_EQ(log.Count("Rolvi Loading RewardedAd"), rolviRewardedLoads);
        // B's adverts are ready from the first check; A's only once the loads just started have ended.
        EXPECT_EQ(ads->GetInterstitialReady(), !turns.interstitialOnA);
        EXPECT_EQ(ads->GetRewardedADReady(), !turns.rewardedOnA);
        ASSERT_TRUE(RunUntil([&] { return ads->GetInterstitialReady() && ads->GetRewardedADReady(); }, 2));

        // Each show passes its format's turn when the advert ends (network A reports it from its
        // main-thread queue, a frame later). B still holds the advert of its first load; A has none for a
        // format that was on B, and its load fails while nothing fills: the turn comes back, and the
        // networks take turns until adverts fill again.
        const auto interstitialOnA = [&] {
            // Reads the turn afresh at each call, so it can be compared with the turn this mix
            // began with.
            return ads->showInterstitialADType == ShowInterstitialADType::RolviFinished;
        };
        const auto rewardedOnA = [&] { return ads->showRewardedADType == ShowRewardedADType::RolviFinished; };
        ads->ShowInterstitial();
        // Showing() must be non-null before the next two lines dereference it, hence the ASSERT.
        ASSERT_TRUE(RunUntil([&] { return Simulator().Showing() != nullptr; }, 1));
        EXPECT_EQ(Simulator().Showing()->Network(), turns.interstitialOnA ? "Tavex" : "Rolvi");
        EXPECT_EQ(Simulator().Showing()->Format(), sdk::AdFormat::Interstitial);
        ASSERT_TRUE(RunUntil([&] { return interstitialOnA() != turns.interstitialOnA; }, 4));
        EXPECT_EQ(rewardedOnA(), turns.rewardedOnA) << "the rewarded turn is its own";
        // If A showed the advert, the turn is now B's, and B's first advert is still unused, so
        // the query is true at once.
        if (turns.interstitialOnA) {
            EXPECT_TRUE(ads->GetInterstitialReady());
        } else {
            // The load A began when it got the turn is still running, and with fill off it has to
            // fail. Its 1 s fits in the 1.5 s allowed. Fill is then switched on again so that the
            // rewarded half starts with an interstitial ready.
            Simulator().SetFill(false);
            ASSERT_TRUE(RunUntil([&] { return !interstitialOnA(); }, 1.5))
                << "A's failed load hands back to B";
            Simulator().SetFill(true);
            ASSERT_TRUE(RunUntil([&] { return ads->GetInterstitialReady(); }, 5));
        }

        // The same steps for the rewarded format. They come second, after the interstitial's turn
        // has moved, which must not have touched this one.
        ads->ShowRewardedVideo();
        ASSERT_TRUE(RunUntil([&] { return Simulator().Showing() != nullptr; }, 1));
        EXPECT_EQ(Simulator().Showing()->Network(), turns.rewardedOnA ? "Tavex" : "Rolvi");
        EXPECT_EQ(Simulator().Showing()->Format(), sdk::AdFormat::Rewarded);
        ASSERT_TRUE(RunUntil([&] { return rewardedOnA() != turns.rewardedOnA; }, 4));
        if (turns.rewardedOnA) {
            EXPECT_TRUE(ads->GetRewardedADReady());
        } else {
            Simulator().SetFill(false);
            ASSERT_TRUE(RunUntil([&] { return !rewardedOnA(); }, 1.5)) << "A's failed load hands back to B";
            Simulator().SetFill(true);
            ASSERT_TRUE(RunUntil([&] { return ads->GetRewardedADReady(); }, 5));
        }
    }
}

// Without fill each load fails after 1 s and the other network starts at once. B loads from 5 s to
// 6 s, A from 6 s to 7 s, then B again. A's failures fall near 7, 9 and 11 s, so by 11.25 s at
// least two are logged. Waiting for the 30 s check would give far fewer.
TEST_F(ADSManagerTest, LoadFailuresAlternateTheNetworksWithoutPause) {
    Simulator().SetFill(false);
    ads->InitAll();
    Run(5.05);
    EXPECT_EQ(log.Count("Rolvi Ad LoadFailed: Android_Interstitial"), 0);
    Run(1.0);  // B's load fails, A's starts at once
    EXPECT_EQ(log.Count("Rolvi Ad LoadFailed: Android_Interstitial"), 1);
    EXPECT_EQ(log.Count("Tavex Load New InterstitialAD"), 1);
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::RolviFinished);
    Run(1.2);  // A's fails and hands back to B, whose check starts a load at once
    EXPECT_EQ(log.Count("Tavex Interstitial ad failed to load with error: No fill."), 1);
    EXPECT_EQ(log.Count("Rolvi Loading InterstitialAd: Android_Interstitial"), 2);
    EXPECT_EQ(ads->showInterstitialADType, ShowInterstitialADType::TavexFinished);
    Run(4.0);
    EXPECT_GE(log.Count("Tavex Reward ad failed to load."), 2);
    EXPECT_FALSE(ads->GetRewardedADReady());
    EXPECT_FALSE(ads->GetInterstitialReady());
}

TEST_F(ADSManagerTest, NetworkBStaysReadyWhileItReloadsAnAdvertItShowedBefore) {
    StartAndLoad();
    ads->ShowRewardedVideo();  // B
    // Waits for the turn and for A's load together, because the turn changes about a second before
    // A has an advert to show.
    ASSERT_TRUE(RunUntil([&] {
        return ads->showRewardedADType == ShowRewardedADType::RolviFinished && ads->GetRewardedADReady();
    }));
    ads->ShowRewardedVideo();  // A
    ASSERT_TRUE(RunUntil([&] { return ads->showRewardedADType == ShowRewardedADType::TavexFinished; }));
    // Back with B: its reload has only started, and the flag from the earlier load still stands.
    EXPECT_EQ(rolvi->rewardeState, RolviAdManager::RewardeState::Loading);
    // The state says Loading while the flag is still true, and the query agrees with the flag.
    EXPECT_TRUE(rolvi->bRewardedADIsLoaded);
    EXPECT_TRUE(ads->GetRewardedADReady());
}

// The dispatcher settles the conflict by clearing bIsRolviBanner itself. A's banner stays hidden
// after loading until ShowBanner is called, and neither ShowBanner nor HidBanner reaches B.
TEST_F(ADSManagerTest, WithBothBannersConfiguredOnlyNetworkAServesIt) {
    ads->bIsTavexBanner = true;
    ads->bIsRolviBanner = true;
    ads->strTavexBannerID = "tavex-test/banner";
    StartAndLoad();
    EXPECT_FALSE(ads->bIsRolviBanner);
    EXPECT_EQ(log.Count("Init Tavex Banner ad."), 1);
    EXPECT_EQ(tavex->bannerState, TavexManager::BannerState::Loaded);
    EXPECT_FALSE(log.Contains("Rolvi Loading BannerAd"));
    EXPECT_FALSE(tavex->bannerView->IsVisible());  // hidden right after its load request
    ads->ShowBanner();
    EXPECT_TRUE(tavex->bannerView->IsVisible());
    ads->HidBanner();
    EXPECT_FALSE(tavex->bannerView->IsVisible());
    EXPECT_FALSE(log.Contains("Rolvi Showing Banner"));
    EXPECT_FALSE(log.Contains("Rolvi Hide Banner"));
}

// The block sits in ShowInterstitial, not in the query, which still answers true. The 0.2 s wait
// is long enough to prove that nothing was shown, since the rewarded advert below appears within
// the same time.
TEST_F(ADSManagerTest, RemoveAdsBlocksTheInterstitialButNotTheRewardedAdvert) {
    StartAndLoad();
    ads->LoadRemoveAdsState(true);
    EXPECT_TRUE(ads->GetInterstitialReady());
    ads->ShowInterstitial();
    Run(0.2);
    EXPECT_FALSE(log.Contains("Rolvi Showing InterstitialAd"));
    EXPECT_EQ(Simulator().Showing(), nullptr);
    EXPECT_TRUE(ads->GetRewardedADReady());
    ads->ShowRewardedVideo();
    Run(0.2);
    EXPECT_TRUE(log.Contains("Rolvi Showing RewardedAd: Android_Rewarded"));
    ASSERT_NE(Simulator().Showing(), nullptr);
    EXPECT_EQ(Simulator().Showing()->Format(), sdk::AdFormat::Rewarded);
}

// The banner is switched on and has an id, so only the remove-ads state can keep it from being set
// up. That state is set after InitAll but before the first frame, which is still early enough. The
// 6.5 s run takes in the check at 5 s.
TEST_F(ADSManagerTest, RemoveAdsAtStartSetsUpOnlyTheRewardedFormats) {
    ads->bIsTavexBanner = true;
    ads->strTavexBannerID = "tavex-test/banner";
    ads->InitAll();
    ads->LoadRemoveAdsState(true);
    Run(6.5);
    EXPECT_FALSE(log.Contains("Init Tavex Banner ad."));
    EXPECT_FALSE(log.Contains("Init Tavex Interstitial ad."));
    EXPECT_TRUE(log.Contains("Init Tavex Rewarded ad."));
    EXPECT_FALSE(log.Contains("Rolvi Loading InterstitialAd"));
    EXPECT_TRUE(log.Contains("Rolvi Loading RewardedAd"));
    // B's interstitial was never initialized, so it was never given its id.
    EXPECT_TRUE(rolvi->_adInterstitialUnitId.empty());
}

TEST_F(ADSManagerTest, EmptyIdsLogTheirMessageAndSkipOnlyTheirFormat) {
    // Changes the dispatcher's settings before InitAll and lists the messages that must follow;
    // any of the six known messages not listed must stay out of the log.
    struct Case {
        const char* name;
        std::function<void(ADSManager&)> configure;
        std::vector<const char*> messages;
    };
    const std::vector<Case> cases = {
        {"network A",
         [](ADSManager& m) {
             m.bIsTavexBanner = true;
             m.strTavexBannerID = m.strTavexInterstitialADID = m.strTavexRewardedADID = "";
         },
         {"TavexBanner ID is empty!", "TavexInterstitial ID is empty!", "TavexRewarded ID is empty!"}},
        {"network B",
         [](ADSManager& m) {
             // Only B's banner is enabled in this case. With A's enabled as well, the dispatcher
             // would clear this flag and B's banner message would not come.
             m.bIsRolviBanner = true;
             m.strRolviBannerAdId = m.strRolviInterstitialAdId = m.strRolviRewardedAdId = "";
         },
         {"Rolvi Banner ID is empty!", "Rolvi Interstitial ID is empty!", "Rolvi Rewarded ID is empty!"}},
        {"rewarded only",
         [](ADSManager& m) { m.strRolviRewardedAdId = m.strTavexRewardedADID = ""; },
         {"Rolvi Rewarded ID is empty!", "TavexRewarded ID is empty!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // Cleared for each case, so the exact count of 1 below is not disturbed by lines from the
        // case before.
        log.Clear();
        c.configure(*ads);
        ads->InitAll();
        Run(1.0);
        for (const char* message : c.messages) {
            EXPECT_EQ(log.Count(message), 1) << message;
        }
        for (const char* other : {"TavexBanner ID is empty!", "TavexInterstitial ID is empty!",
                                  "TavexRewarded ID is empty!", "Rolvi Banner ID is empty!",
                                  "Rolvi Interstitial ID is empty!", "Rolvi Rewarded ID is empty!"}) {
            // The string_view makes std::find compare text. Comparing two const char* would
            // compare addresses, which need not match for equal literals.
            if (std::find(c.messages.begin(), c.messages.end(), std::string_view(other)) ==
                c.messages.end()) {
                EXPECT_FALSE(log.Contains(other)) << other;
            }
        }
    }
}

// B has the first turn, and without a start it neither shows nor fails a load, so nothing passes
// the turn to A, even though A's SDK is up. The 200 s take in the checks at 5, 35, 65 and so on up
// to 185 s, seven in all. The single failure line shows that initialization is not tried again.
TEST_F(ADSManagerTest, NetworkBFailingToStartLeavesNoAdvertReadyAllRun) {
    sdk::AdSettings settings = Simulator().Settings();
    settings.rolviInitFails = true;
    Configure(settings);
    ads->InitAll();
    for (int second = 0; second < 200; ++second) {
        Run(1.0);
        ASSERT_FALSE(ads->GetRewardedADReady()) << second;
        ASSERT_FALSE(ads->GetInterstitialReady()) << second;
    }
    EXPECT_EQ(log.Count("Rolvi Ads Initialization Failed: INTERNAL_ERROR - "), 1);
    EXPECT_FALSE(log.Contains("Rolvi Loading"));
    EXPECT_FALSE(log.Contains("Tavex Load New"));
    EXPECT_TRUE(tavex->bSDKIsOk);
}

TEST_F(ADSManagerTest, ASecondSetOfAdBehavioursRemovesItselfAndKeepsTheFirst) {
    auto second = std::make_unique<eng::Node>("Ads (2)");
    second->AddComponent<ADSManager>();
    second->AddComponent<TavexManager>();
    second->AddComponent<RolviAdManager>();
    // Adds the second node in the middle of a running frame. The hook runs every frame, but moving
    // the pointer leaves it null, so the node is added once. It captures a local by reference and
    // must be removed before the test returns.
    const int hook = Scene().AddHook(eng::FramePhase::AfterUpdate, [&] {
        if (second) {
            Scene().AddRoot(std::move(second));
        }
    });
    Run(0.2);
    Scene().RemoveHook(hook);
    // The static instances must still point at the first set, and the second node must be gone as
    // a whole, not only its components.
    EXPECT_EQ(ADSManager::instance, ads);
    EXPECT_EQ(TavexManager::instance, tavex);
    EXPECT_EQ(RolviAdManager::instance, rolvi);
    EXPECT_EQ(Scene().Find("Ads (2)"), nullptr);
    EXPECT_TRUE(Scene().Find("Ads")->KeepOnLoad());
}

// Uses a plain engine of its own, without the shared scene, because the test has to decide whether
// a render system exists.
TEST(ADSManagerViewTest, WithAPictureToDrawTheAdvertCardIsShown) {
    for (bool renderer : {false, true}) {
        eng::Engine engine;
        if (renderer) {
            // Asking for the service is enough to create it, and this has to happen before the
            // dispatcher is added. FindService below only looks, so it can tell whether the
            // dispatcher created the overlay.
            engine.Service<eng::RenderSystem>();
        }
        engine.CreateRoot("Ads").AddComponent<ADSManager>();
        EXPECT_EQ(engine.FindService<sdk::AdOverlayView>() != nullptr, renderer);
    }
}

}  // namespace
}  // namespace rr
