/*
 * Checks the panel shown after a run: the coins it pays, the x2 offer, the adverts, the posted
 * best score and the cover that leads back to the menu. Most tests set up an ended run by hand and
 * open the panel directly, while the last two go through the run's own start and end. The offer
 * and the interstitial each depend on a random draw, so tests of their limits replace the engine's
 * generator just before the step that draws.
 */
#include "game/ui/game_over_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/online/mirel_manager.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "support/twin_random.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

class GameOverUITest : public ScreensScene {
  protected:
    // A run that ended with the camera at `x` and `meters` on the HUD.
    void EndRun(float x, float bonus, int64_t meters) {
        // The camera, bonus and metres have to be set before the panel opens, because it works out
        // the run's coins at that moment. The coins come from the camera's x and not from the
        // metres, which several tests leave at 0.
        SetCameraX(x);
        PlayDatas::F_AddMoney = bonus;
        PlayDatas::L_lMeters = meters;
        run->bGameOver = true;
        over->ShowGameOverCollectUI();
    }
    // The offer shows in the button's collider: with it disabled, a press is answered with
    // NotPressable.
    bool X2Offered() const {
        return over->btnCollectX2->GetNode().GetComponent<eng::UIBoxCollider>()->Enabled();
    }
};

TEST_F(GameOverUITest, TheRunsCoinsAreTheDistanceWithItsBonusTruncated) {
    struct Case {
        float x;
        float bonus;
        int64_t coins;
    };
    // The fraction is cut after the bonus is applied: 250 * 1.15 = 287.5 pays 287, and 0.4 * 1.5 =
    // 0.6 pays nothing.
    for (const Case& c : std::vector<Case>{{250.0f, 0.15f, 287}, {10.9f, 0.0f, 10}, {0.4f, 0.5f, 0}}) {
        EndRun(c.x, c.bonus, 0);
        EXPECT_EQ(PlayDatas::L_lScore, c.coins) << c.x;
        EXPECT_EQ(over->lblCoin->Text(), std::to_string(c.coins)) << c.x;
        EXPECT_TRUE(over->objCollectParent->ActiveSelf());
    }
}

TEST_F(GameOverUITest, CollectCreditsTheCoinsOnceAndX2Twice) {
    for (const bool doubled : {false, true}) {
        profile->lCoins = 1000;
        EndRun(250.0f, 0.15f, 0);
        // Offered or not, a click delivered to the x2 button doubles the coins.
        eng::UISystem::Click(doubled ? over->btnCollectX2->GetNode() : over->btnCollect->GetNode());
        // The doubling works on the coins already cut to a whole number: 2 * 287 = 574, where
        // doubling 287.5 would give 575.
        const int64_t added = doubled ? 574 : 287;
        EXPECT_EQ(profile->lCoins, 1000 + added) << doubled;
        EXPECT_EQ(hud->lblCoin->Text(), std::to_string(1000 + added));
        EXPECT_EQ(hud->lblAddCoin->Text(), "+287") << "the flash shows the run's coins";
        EXPECT_FALSE(over->objCollectParent->ActiveSelf());
        EXPECT_TRUE(over->objGameOverStart->ActiveSelf());
        const auto collect = LastEvent("collect");
        ASSERT_TRUE(collect);
        EXPECT_EQ((*collect)["coins"], added);
        EXPECT_EQ((*collect)["doubled"], doubled);
        // Lets the cover finish its fades before the next pass opens the panel again.
        Run(2.0);
    }
    EXPECT_EQ(Plays(PoolNames::Audio_Coin), 2);
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 2);
}

TEST_F(GameOverUITest, WithoutARewardedAdvertTheX2ButtonIsGreyEveryTime) {
    const eng::Color face = over->sprCollectX2->GetColor();
    // If the button's normal colour were this grey, the colour check below would prove nothing.
    ASSERT_NE(face, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    // The offer is random when an advert is there, so one run would prove little. At 35 in 100,
    // twenty runs in a row without an offer would happen about twice in 10,000 tries.
    for (int run = 0; run < 20; ++run) {
        EndRun(100, 0, 0);
        EXPECT_FALSE(X2Offered());
        EXPECT_EQ(over->sprCollectX2->GetColor(), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_EQ(Press("btnCollectX2"), eng::PressResult::NotPressable);
    }
}

TEST_F(GameOverUITest, WithARewardedAdvertTheX2ButtonIsOfferedOnAboutOneRunInThree) {
    StartAds(1.0f);
    ASSERT_TRUE(ads->GetRewardedADReady());
    const eng::Color face = over->sprCollectX2->GetColor();
    int offered = 0;
    for (int run = 0; run < 400; ++run) {
        EndRun(100, 0, 0);
        if (X2Offered()) {
            ++offered;
            // Earlier runs may have turned the button grey, so an offer has to bring its own
            // colour back.
            EXPECT_EQ(over->sprCollectX2->GetColor(), face);
        }
    }
    // 35 draws in 100 offer, so about 140 of the 400 runs are expected. The bounds lie some four
    // standard deviations away on each side.
    EXPECT_GT(offered, 100);
    EXPECT_LT(offered, 180);
}

// The offer's draw from 0..99 at the threshold: 34 is the last that offers, 35 the first that does not.
struct OfferDrawCase {
    int draw;
    bool offered;
};
// Both the x2 offer and the interstitial after a plain collect use this threshold, so their tests
// share the cases.
const OfferDrawCase kOfferDraws[] = {{0, true}, {34, true}, {35, false}, {99, false}};

TEST_F(GameOverUITest, TheX2OfferStandsUpToTheDrawOf34) {
    StartAds(1.0f);
    ASSERT_TRUE(ads->GetRewardedADReady());
    const eng::Color face = over->sprCollectX2->GetColor();
    const eng::Color grey{0.5f, 0.5f, 0.5f, 1};
    for (const OfferDrawCase& c : kOfferDraws) {
        // Set before the run ends, because the offer is drawn as the panel opens.
        engine.GetRandom() = test::GeneratorGiving({{0, 100, c.draw}});
        EndRun(100, 0, 0);
        EXPECT_EQ(X2Offered(), c.offered) << "draw " << c.draw;
        EXPECT_EQ(over->sprCollectX2->GetColor(), c.offered ? face : grey) << "draw " << c.draw;
    }
}

// The x2 offer made when the panel opened is kept at the tap: the coins are doubled there and then, with
// the rewarded advert when one is still there, and without any advert once it has gone away.
TEST_F(GameOverUITest, X2DoublesAtTheTapWithTheAdvertOrWithoutItOnceItWentAway) {
    StartAds(1.0f);
    auto& networks = engine.Service<sdk::AdSimulator>();
    const auto rewardedReady = [this] {
        // Waits for the networks to load an advert, with a frame limit so that a failed load ends
        // in a failed assertion and not in an endless loop.
        for (int frame = 0; frame < 400 && !ads->GetRewardedADReady(); ++frame) {
            Frame();
        }
        return ads->GetRewardedADReady();
    };
    for (const bool advertGone : {false, true}) {
        SCOPED_TRACE(advertGone ? "advert gone" : "advert there");
        profile->lCoins = 1000;
        ASSERT_TRUE(rewardedReady());
        engine.GetRandom() = test::GeneratorGiving({{0, 100, 0}});
        EndRun(250.0f, 0.15f, 0);
        ASSERT_TRUE(X2Offered());
        if (advertGone) {
            // Another screen shows the rewarded advert, and nothing fills afterwards.
            networks.SetFill(false);
            ads->ShowRewardedVideo();
            ASSERT_NE(networks.Showing(), nullptr);
            Run(8.0);
            ASSERT_EQ(networks.Showing(), nullptr);
            ASSERT_FALSE(ads->GetRewardedADReady());
        }
        ASSERT_EQ(Press("btnCollectX2"), eng::PressResult::Clicked);
        // Checked right after the press, with no frame in between: the doubled coins do not wait
        // for the advert to finish.
        EXPECT_EQ(profile->lCoins, 1000 + 574);
        const sdk::AdOverlay* shown = networks.Showing();
        EXPECT_EQ(shown != nullptr, !advertGone);
        if (shown) {
            EXPECT_EQ(shown->Format(), sdk::AdFormat::Rewarded);
        }
        const auto collect = LastEvent("collect");
        ASSERT_TRUE(collect);
        EXPECT_EQ((*collect)["coins"], 574);
        EXPECT_EQ((*collect)["doubled"], true);
        const auto saved = LastEvent("saved");
        ASSERT_TRUE(saved);
        // The saved balance already holds the doubled coins while the advert may still be showing.
        EXPECT_EQ((*saved)["coins"], 1000 + 574);
        Run(8.0);
        networks.SetFill(true);
    }
}

TEST_F(GameOverUITest, CollectShowsAnInterstitialUpToTheDrawOf34) {
    StartAds(1.0f);
    auto& networks = engine.Service<sdk::AdSimulator>();
    for (const OfferDrawCase& c : kOfferDraws) {
        EndRun(100, 0, 0);
        ASSERT_TRUE(ads->GetInterstitialReady()) << "draw " << c.draw;
        // Set after the panel has opened, because opening it makes the x2 draw. The interstitial
        // is drawn only when collect is pressed, and it must get this value.
        engine.GetRandom() = test::GeneratorGiving({{0, 100, c.draw}});
        Press("btnCollect");
        const sdk::AdOverlay* shown = networks.Showing();
        EXPECT_EQ(shown != nullptr, c.offered) << "draw " << c.draw;
        if (shown) {
            EXPECT_EQ(shown->Format(), sdk::AdFormat::Interstitial);
        }
        // The card runs out and the networks load the next interstitial.
        Run(8.0);
        ASSERT_EQ(networks.Showing(), nullptr);
    }
}

TEST_F(GameOverUITest, ABestEqualledIsNotPostedAndOneMetreMoreIsPostedOnce) {
    eng::Node& online = engine.CreateRoot("Online");
    auto& board = engine.Service<sdk::LeaderboardService>();
    board.SetStorePath((dir.Path() / "leaderboard.db").string());
    board.SetSignedIn(true);
    online.AddComponent<MirelManager>().strLeaderboardId = "best_distance";
    const auto posts = [this] {
        return std::count_if(events.begin(), events.end(),
                             [](const auto& e) { return e.first == "score_posted"; });
    };

    profile->lBestScore = 120;
    // The best is already 120, so an equal run shows that only a longer distance counts as a new
    // best.
    EndRun(120, 0, 120);
    EXPECT_FALSE(hud->objBestScore->ActiveSelf());
    Press("btnCollect");
    EXPECT_EQ(profile->lBestScore, 120);
    EXPECT_EQ(posts(), 0);
    Run(2.0);

    EndRun(121, 0, 121);
    EXPECT_TRUE(hud->objBestScore->ActiveSelf());
    Press("btnCollect");
    EXPECT_EQ(profile->lBestScore, 121);
    // Stops the test here if no score was posted, since the next line reads that event without a
    // check.
    ASSERT_EQ(posts(), 1);
    EXPECT_EQ((*LastEvent("score_posted"))["score"], 121);
}

TEST_F(GameOverUITest, TheCoverFadesInHandsOverToTheRunLifecycleAndFadesOut) {
    run->GameStart();
    SetCameraX(50);
    run->GameOver();
    ASSERT_TRUE(over->objCollectParent->ActiveSelf());
    Press("btnCollect");
    EXPECT_TRUE(over->objGameOverStart->ActiveSelf());
    // Long enough for the fade in, the swap behind the cover and the fade out, so both cover
    // objects are inactive again.
    Run(1.5);
    EXPECT_FALSE(over->objGameOverStart->ActiveSelf());
    EXPECT_FALSE(over->objGameOverEnd->ActiveSelf());
    // The run lifecycle has reset the run behind the cover, brought the menu back and the game is ready.
    EXPECT_EQ(PlayDatas::L_lMeters, 0);
    EXPECT_TRUE(main->GetNode().ActiveSelf());
    EXPECT_FALSE(hud->GetNode().ActiveSelf());
    EXPECT_FALSE(run->bGameOver);
}

TEST_F(GameOverUITest, TheHudShowsTheWholeCoinFlashBeforeTheCoverHidesIt) {
    run->GameStart();
    SetCameraX(50);
    run->GameOver();
    Press("btnCollect");
    // The flash lasts 0.5 s; the cover swap, which hides the HUD, comes after it.
    Run(0.45);
    EXPECT_TRUE(hud->GetNode().ActiveSelf());
    EXPECT_TRUE(hud->lblAddCoin->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(over->objGameOverStart->ActiveSelf());
    Run(0.1);
    EXPECT_FALSE(hud->lblAddCoin->GetNode().ActiveSelf()) << "the flash has ended";
    EXPECT_TRUE(hud->GetNode().ActiveSelf()) << "while the HUD is still shown";
}

}  // namespace
}  // namespace rr
