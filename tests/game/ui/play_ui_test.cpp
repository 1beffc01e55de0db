/*
 * Drives the in-run HUD in a loaded UI scene and checks what the player would see and hear. A test
 * moves the camera, writes the profile or sets PlayDatas counters, lets frames pass and then reads
 * labels, the unlock bar, effects, played sounds and sent events. The PlayDatas counters are
 * statics, shared by the HUD and the tests without a pointer. InitAll is where the HUD picks the
 * next tank to unlock, so tests that alter the lock flags call it again before moving the camera.
 */
#include "game/ui/play_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/tween_alpha.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/ui/ui_burst.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

class PlayUITest : public ScreensScene {
  protected:
    void SetUp() override {
        ScreensScene::SetUp();
        // The UI file loads the HUD switched off, so it is turned on here for its per-frame work
        // to run.
        hud->GetNode().SetActive(true);
    }
    // The distance follows the camera only when a frame passes, so moving and ticking belong
    // together.
    void CameraAt(float x) {
        SetCameraX(x);
        Frame();
    }
};

TEST_F(PlayUITest, TheDistanceIsTheLargestWholeCameraXAndNeverFalls) {
    struct Step {
        float x;
        int64_t meters;
    };
    // Fractions are cut off, not rounded: 0.6 gives 0 and 12.9 gives 12. Going back to 8 or to -3
    // keeps 12, and 13.0 is the next gain.
    for (const Step& step : std::vector<Step>{{0.6f, 0}, {12.9f, 12}, {8.0f, 12}, {-3.0f, 12}, {13.0f, 13}}) {
        CameraAt(step.x);
        EXPECT_EQ(PlayDatas::L_lMeters, step.meters) << step.x;
        EXPECT_EQ(hud->lblMeters->Text(), std::to_string(step.meters)) << step.x;
    }
}

TEST_F(PlayUITest, TheDistanceStandsStillOnceTheRunIsOver) {
    CameraAt(20);
    run->bGameOver = true;
    // The camera still moves 20 units on, but the distance keeps the value it had when bGameOver
    // was set.
    CameraAt(40);
    EXPECT_EQ(PlayDatas::L_lMeters, 20);
}

TEST_F(PlayUITest, TheExactUnlockDistanceUnlocksTheNextTank) {
    ASSERT_TRUE(hud->bIsHaveTankUnlock);
    ASSERT_EQ(hud->nNeedUnlockTankIndex, 1);
    EXPECT_TRUE(hud->objShowPrgunlock->ActiveSelf());
    // Tank 1 needs 300 m, so 150 m fills half the bar and 300 m, with no margin, completes it.
    CameraAt(150);
    EXPECT_FLOAT_EQ(hud->prgUnlock->Value(), 0.5f);
    EXPECT_FALSE(profile->bLockTankState[1]);
    CameraAt(300);
    EXPECT_TRUE(profile->bLockTankState[1]);
    EXPECT_FALSE(hud->bIsHaveTankUnlock);
    EXPECT_FLOAT_EQ(hud->prgUnlock->Value(), 1);
    // Tank indices start at 0 and icon names at 1, so index 1 shows T2.
    EXPECT_EQ(hud->sprUnlockTankIcon->SpriteName(), "T2");
    EXPECT_TRUE(hud->objUnlockTank->ActiveSelf());
    EXPECT_TRUE(hud->psUnlock->IsAlive());
    EXPECT_EQ(Plays(PoolNames::Audio_Unlock), 1);
    const auto unlock = LastEvent("unlock");
    ASSERT_TRUE(unlock);
    EXPECT_EQ((*unlock)["tank"], 1);
    // Shown for 1.2 s, then faded out over 0.5 s.
    Run(1.1);
    EXPECT_FLOAT_EQ(hud->twAlphaUnlockIcon->GetNode().GetComponent<eng::UIRect>()->Alpha(), 1);
    // By now at least 1.9 s have passed since the unlock, beyond the 1.7 s of display and fade
    // together.
    Run(0.8);
    EXPECT_NEAR(hud->twAlphaUnlockIcon->GetNode().GetComponent<eng::UIRect>()->Alpha(), 0, 1e-3);
}

TEST_F(PlayUITest, EachTankUnlocksAtItsDistanceAndNotAMetreBefore) {
    for (int tank = 1; tank < kTankCount; ++tank) {
        const float needed = datas->fUnlockTankMeters[static_cast<size_t>(tank)];
        for (const bool reached : {false, true}) {
            for (int t = 0; t < kTankCount; ++t) {
                // In this array true means unlocked. Unlocking the tanks below the tested one
                // makes it the first locked one, which InitAll must pick.
                profile->bLockTankState[static_cast<size_t>(t)] = t < tank;
            }
            // The distance never falls by itself, so without this reset the metres of the previous
            // pass would unlock the tank at once. The camera goes back as well, before InitAll and
            // the next frame.
            PlayDatas::L_lMeters = 0;
            SetCameraX(0);
            hud->InitAll();
            ASSERT_EQ(hud->nNeedUnlockTankIndex, tank);
            // For tank 1 this gives 299 m, still locked, and then 300 m, unlocked.
            CameraAt(reached ? needed : needed - 1);
            EXPECT_EQ(profile->bLockTankState[static_cast<size_t>(tank)], reached)
                << "tank " << tank << " at " << PlayDatas::L_lMeters << " m";
        }
    }
}

TEST_F(PlayUITest, ARunUnlocksAtMostOneTankAndTheNextRunStartsTheNextFromZero) {
    // 900 m is past the marks of both tank 1 (300) and tank 2 (800), yet just the first may open.
    CameraAt(900);
    EXPECT_TRUE(profile->bLockTankState[1]);
    EXPECT_FALSE(profile->bLockTankState[2]);
    EXPECT_EQ(Plays(PoolNames::Audio_Unlock), 1);

    datas->InitAll();
    hud->InitAll();
    EXPECT_EQ(hud->nNeedUnlockTankIndex, 2);
    EXPECT_FLOAT_EQ(hud->prgUnlock->Value(), 0);
    EXPECT_FALSE(hud->objUnlockTank->ActiveSelf());
    EXPECT_FALSE(hud->psUnlock->IsAlive());
    // The camera has not moved since the first run. The unlock comes from the frame that follows
    // the two InitAll calls, as 900 m is enough for tank 2.
    CameraAt(900);
    EXPECT_TRUE(profile->bLockTankState[2]);
}

TEST_F(PlayUITest, WithEveryTankUnlockedThereIsNoProgress) {
    std::fill(profile->bLockTankState.begin(), profile->bLockTankState.end(), true);
    hud->InitAll();
    EXPECT_FALSE(hud->bIsHaveTankUnlock);
    EXPECT_FALSE(hud->objShowPrgunlock->ActiveSelf());
    // Farther than the last mark of 6000 m, so a HUD still watching for an unlock would report one
    // here.
    CameraAt(10000);
    EXPECT_EQ(Plays(PoolNames::Audio_Unlock), 0);
    EXPECT_FALSE(LastEvent("unlock"));
}

TEST_F(PlayUITest, TheCoinFlashShowsTheRunsCoinsForHalfASecond) {
    PlayDatas::L_lScore = 287;
    hud->ShowGameOverAddCoinEFX();
    EXPECT_TRUE(hud->lblAddCoin->GetNode().ActiveSelf());
    EXPECT_EQ(hud->lblAddCoin->Text(), "+287");
    EXPECT_TRUE(hud->psMoneyEFX->IsAlive());
    // Nine frames end at 0.45 s, just inside the half second, and two more end at 0.55 s, just
    // past it.
    Run(0.45);
    EXPECT_TRUE(hud->lblAddCoin->GetNode().ActiveSelf());
    Run(0.1);
    EXPECT_FALSE(hud->lblAddCoin->GetNode().ActiveSelf());
}

TEST_F(PlayUITest, TheNewBestBadgeGrowsAndFadesInAndInitAllPutsItAway) {
    hud->ShowGameOverBestMeter();
    EXPECT_TRUE(hud->objBestScore->ActiveSelf());
    Run(1.0);
    EXPECT_NEAR(hud->objBestScore->LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(hud->objBestScore->GetComponent<eng::UIRect>()->Alpha(), 1, 1e-3);
    // The scale must return to zero as well as the object being hidden, or the next badge would
    // not grow from nothing.
    hud->InitAll();
    EXPECT_FALSE(hud->objBestScore->ActiveSelf());
    EXPECT_EQ(hud->objBestScore->LocalScale(), eng::Vec3(0, 0, 0));
}

TEST_F(PlayUITest, PassingTheBestPlaysTheRecordEffect) {
    hud->PlayFarBestScoreEFX();
    EXPECT_EQ(Plays(PoolNames::Audio_BestRecord), 1);
    EXPECT_TRUE(hud->psShowFarBestScore->IsAlive());
    EXPECT_TRUE(LastEvent("best_passed"));
}

TEST_F(PlayUITest, ARunStartSwapsTheMenuForTheHudWithThePlayersCoins) {
    // SetUp has turned the HUD on, so it is turned off again to show that GameStart does the
    // switching.
    hud->GetNode().SetActive(false);
    profile->lCoins = 75;
    run->GameStart();
    EXPECT_FALSE(main->GetNode().ActiveSelf());
    EXPECT_TRUE(hud->GetNode().ActiveSelf());
    EXPECT_EQ(hud->lblCoin->Text(), "75");
}

TEST_F(PlayUITest, CoinsAndShellsAreCopiedFromTheirSources) {
    profile->lCoins = 4321;
    PlayDatas::N_nBullet = 3;
    // No frame passes between these calls and the checks, so both must write their labels at once.
    hud->ShowCoin();
    hud->ShowBullet();
    EXPECT_EQ(hud->lblCoin->Text(), "4321");
    EXPECT_EQ(hud->lblBullet->Text(), "3");
}

}  // namespace
}  // namespace rr
