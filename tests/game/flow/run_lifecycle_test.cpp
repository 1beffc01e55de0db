/*
 * Drives runs of the play scene from the stored profile through the shots to the end of the run
 * and its dismissal. A test that needs a profile calls WriteProfile before StartScene, because the
 * scene reads the profile as it starts. Results are read back from the static values of PlayDatas,
 * the managers' instances, the pool's spawn counts and the events kept by the fixture's listener.
 * Frames advance only when a test ticks the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/render_system.h"
#include "engine/save/save_store.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/tank/role_controller.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// Used both for the store that writes a profile and for the engine that later reads it, so no time
// passes between the two.
constexpr eng::LocalDateTime kLaunch{1'800'000'000'000'000};

// The play scene as it ships, over a profile in a temporary folder and a fixed local clock.
class RunLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::PrepareFreshGame(dir);
        // Listening starts before any scene is loaded, so events sent during the scene's start are
        // kept too. The callback captures the fixture, which is why TearDown has to remove it
        // before the members are destroyed.
        listener = GameEvents::Listen([this](std::string_view name, const nlohmann::json& fields) {
            events.emplace_back(name);
            if (name == "run_over") {
                runsOver.push_back(fields);
            }
        });
    }
    void TearDown() override { GameEvents::Unlisten(listener); }

    void StartScene() {
        auto clock = std::make_unique<eng::FixedClock>(kLaunch);
        // The plain pointer is taken before the move, since the engine owns the clock from then
        // on. It lets a test change the time later.
        clock_ = clock.get();
        engine.SetClock(std::move(clock));
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                                std::string(RR_SOURCE_DIR) + "/assets/play.json")));
        // One frame runs here, so tests can read the started scene as soon as this returns.
        engine.Tick(1.0 / 60);
    }
    // The store is local and gone when this returns, before the scene opens the same path. A
    // failed open fails the test but leaves only this helper; the calling test carries on.
    void WriteProfile(const std::function<void(eng::SaveStore&)>& write) {
        eng::FixedClock clock(kLaunch);
        eng::SaveStore store(clock);
        ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
        write(store);
    }
    // One frame with a tap at a screen point that no control covers.
    void TapAwayFromControls() {
        auto& ui = engine.Service<eng::UISystem>();
        const auto view = engine.Service<eng::RenderSystem>().View();
        eng::Vec2 point{0.5f * static_cast<float>(view.width), 0.35f * static_cast<float>(view.height)};
        // Tries four heights along the middle of the screen and takes the first that hits no
        // control. If all four are covered, the starting point at 0.35 of the height is used.
        for (float fy : {0.35f, 0.45f, 0.25f, 0.55f}) {
            const eng::Vec2 screen(0.5f * static_cast<float>(view.width),
                                   fy * static_cast<float>(view.height));
            if (!ui.Raycast(ui.ScreenToDesign(screen))) {
                point = screen;
                break;
            }
        }
        engine.GetInput().SetPointerPosition(point);
        // The press is held through the tick so that the frame sees the pointer down. The release
        // comes after it and belongs to the next frame.
        engine.GetInput().Press();
        engine.Tick(1.0 / 60);
        engine.GetInput().Release();
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    test::TempDir dir;
    eng::Engine engine;
    // Borrowed from the engine and null until StartScene has run.
    eng::FixedClock* clock_ = nullptr;
    std::vector<std::string> events;
    std::vector<nlohmann::json> runsOver;
    int listener = 0;
};

TEST_F(RunLifecycleTest, SceneStartLoadsTheProfileBeforeTheRunAndThePoolBeforeTheRoad) {
    WriteProfile([](eng::SaveStore& store) { store.Save<int32_t>("nBulletLevel", 3); });
    StartScene();
    ASSERT_NE(GameRunManager::_instance, nullptr);
    EXPECT_FALSE(GameRunManager::_instance->bGameOver);
    // Shell level 3 plus the base of 5 gives 8, which a profile left at another level would not.
    EXPECT_EQ(PlayDatas::N_nBullet, 3 + 5) << "the shells come from the loaded profile";
    ASSERT_NE(PoolsManager::POOL_OBJS, nullptr);
    EXPECT_EQ(PoolsManager::POOL_OBJS->SpawnedCount(PoolNames::strBaseMap), 3)
        << "the road was laid from the pool";
}

// A returning player's profile: levels, sound off and a chosen tank other than the first.
void WriteReturningPlayer(eng::SaveStore& store) {
    store.Save<bool>("bIsAudio", false);
    store.Save<int32_t>("nChooseTankIndex", 2);
    store.Save<int32_t>("nBulletLevel", 2);
    store.Save<int32_t>("nPowerLevel", 6);
    store.Save<int32_t>("nWeightLevel", 5);
    store.Save<int32_t>("nEarnMoneyLevel", 4);
    store.Save<int64_t>("lCoins", 777);
    store.Save<int64_t>("lBestScore", 5000);
    // True at indices 0 to 2 covers the chosen tank, index 2. TankChoiceTest likewise sets an
    // entry to true for each tank it is going to choose.
    store.Save<std::vector<bool>>("bLockTankState", {true, true, true, false, false, false, false});
}

// Follows one stored profile all the way: first into the run's parameters, then onto the menu and
// the tank, and last into the shots and coins of a run played to its end.
TEST_F(RunLifecycleTest, ASavedProfileShapesTheFirstRunFromTheSceneStartOn) {
    WriteProfile(WriteReturningPlayer);
    StartScene();
    const PlayDatas& tables = *PlayDatas::_instance;
    // Index 2 of this table is read below, so a shorter table has to stop the test here.
    ASSERT_GE(tables.nAddMoneyLevel.size(), 3u);

    // The run parameters come from the stored profile, not from its defaults.
    EXPECT_EQ(PlayDatas::N_nChooseTankIndex, 2);
    EXPECT_EQ(PlayDatas::N_nPowerLevel, 6);
    EXPECT_EQ(PlayDatas::N_nWeightLevel, 5);
    EXPECT_FALSE(PlayDatas::B_ISAudio);
    EXPECT_EQ(PlayDatas::N_nBullet, 2 + tables.nTankAddBullet[2] + 5);
    // Earning level 4 gives 4 * 0.075 = 0.3, and the chosen tank adds 0.015 for each step in its
    // table entry.
    const float bonus = 4.0f * 0.075f + static_cast<float>(tables.nAddMoneyLevel[2]) * 0.015f;
    EXPECT_FLOAT_EQ(PlayDatas::F_AddMoney, bonus);

    // The menu and the tank show the stored choice and switch.
    const MainUI& menu = *MainUI::_instance;
    // Sprite names count from 1 while tank indices count from 0, so index 2 shows T3.
    EXPECT_EQ(menu.sprShopBtnIcon->SpriteName(), "T3");
    EXPECT_EQ(menu.sprAudioIcon->SpriteName(), "UI_Icon_SoundOff");
    EXPECT_EQ(menu.lblCoins->Text(), "777");
    EXPECT_EQ(menu.lblBulletNum->Text(), std::to_string(PlayDatas::N_nBullet));
    const RoleController& tank = *RoleController::_instance;
    for (int t = 0; t < kTankCount; ++t) {
        EXPECT_EQ(tank.objTanks[t]->ActiveSelf(), t == 2) << t;
    }

    // The first run: its shot power, its silence and its coins.
    const int shells = PlayDatas::N_nBullet;
    eng::SpawnPool& pool = *PoolsManager::POOL_OBJS;
    for (int tap = 0; tap < shells; ++tap) {
        TapAwayFromControls();
        EXPECT_EQ(pool.SpawnedCount(PoolNames::Audio_Shoot), 0) << "sound is off";
        // Twenty frames, a third of a second of game time, separate the taps, and each tap is
        // expected to fire one shell.
        for (int frame = 0; frame < 20; ++frame) {
            engine.Tick(1.0 / 60);
        }
    }
    EXPECT_EQ(Count("shot"), shells);
    // Power level 6 gives 3 + 6 * 0.025 = 3.15 before the tank's own addition.
    EXPECT_FLOAT_EQ(tank.fShotPower, 3 + (6 + tables.nAddPowerLevel[2]) * 0.025f);
    // Weight level 5 gives 25 + 5 * 2.2 = 36 before the tank's own addition.
    EXPECT_FLOAT_EQ(tank.fMaxPower, 25 + 5 * 2.2f + tables.nMinusWeightLevel[2] * 1.75f);
    // Waits for the run to end by itself, for at most 3600 frames or one minute of game time. If
    // it never ends, the size check below fails instead of the loop hanging.
    for (int frame = 0; frame < 60 * 60 && runsOver.empty(); ++frame) {
        engine.Tick(1.0 / 60);
    }
    ASSERT_EQ(runsOver.size(), 1u);
    const float x = runsOver[0]["x"].get<float>();
    // Near zero the coin formula would hold whatever the bonus was, so the distance has to be
    // large enough to tell.
    ASSERT_GT(x, 20) << "the run went somewhere";
    // The cast drops the fraction: an x of 101 with a bonus of 0.3 comes to 131.3 and pays 131
    // coins.
    EXPECT_EQ(runsOver[0]["coins"].get<int64_t>(), static_cast<int64_t>(x + x * bonus));
    EXPECT_EQ(PlayDatas::L_lScore, static_cast<int64_t>(x + x * bonus));
}

TEST_F(RunLifecycleTest, DismissedRunLeavesNothingOfItselfAndLaysTheRoadAnew) {
    StartScene();
    eng::SpawnPool& pool = *PoolsManager::POOL_OBJS;
    // Spawned by hand so that the run has a shell and an effect still out when it is dismissed.
    eng::Node* shell = pool.Spawn(PoolNames::strBullet[0], {5, 1, 0}, eng::Quat(1, 0, 0, 0));
    eng::Node* effect = pool.Spawn(PoolNames::strEFXBoom[0], {5, 1, 0}, eng::Quat(1, 0, 0, 0));
    ASSERT_TRUE(shell && effect);
    GameRunManager& run = *GameRunManager::_instance;
    run.GameOver();
    EXPECT_TRUE(run.IsGameOverStopGame());
    run.GameOverEnd();
    EXPECT_TRUE(run.bGameOver) << "only the closing fade clears the flag";
    EXPECT_FALSE(pool.IsSpawned(*shell));
    EXPECT_FALSE(pool.IsSpawned(*effect));
    // Three pieces again, the same number as after the scene's start: the old road went back to
    // the pool, or the count would be higher.
    EXPECT_EQ(pool.SpawnedCount(PoolNames::strBaseMap), 3);
}

TEST_F(RunLifecycleTest, ADismissedRunShowsTheNextRunsValuesOnTheHudAndTheMenu) {
    WriteProfile(WriteReturningPlayer);
    StartScene();
    // Taken before the count is set to zero below; it is the value the next run must start with.
    const int shells = PlayDatas::N_nBullet;
    // A run that went 120 m and spent every shell.
    PlayDatas::L_lMeters = 120;
    PlayDatas::N_nBullet = 0;
    PlayUI& hud = *PlayUI::_instance;
    hud.InitAll();  // the labels as the run left them
    // Shows that the label really held the old distance, so the "0" expected later is a change and
    // not its starting text.
    ASSERT_EQ(hud.lblMeters->Text(), "120");
    GameRunManager& run = *GameRunManager::_instance;
    run.GameOver();
    run.GameOverEnd();
    EXPECT_EQ(PlayDatas::N_nBullet, shells);
    EXPECT_EQ(hud.lblMeters->Text(), "0");
    EXPECT_EQ(hud.lblBullet->Text(), std::to_string(shells));
    EXPECT_EQ(MainUI::_instance->lblBulletNum->Text(), std::to_string(shells));
    EXPECT_EQ(MainUI::_instance->sprShopBtnIcon->SpriteName(), "T3");
    EXPECT_TRUE(MainUI::_instance->GetNode().ActiveSelf());
    EXPECT_FALSE(hud.GetNode().ActiveSelf());
}

TEST_F(RunLifecycleTest, HourlyCheckAfterARunOnlyWhileTheRewardWasNotCollected) {
    StartScene();
    // The reward is offered only with a rewarded advert ready; the first loads finish within seconds.
    for (int frame = 0; frame < 600; ++frame) {
        engine.Tick(1.0 / 60);
    }
    GameRunManager& run = *GameRunManager::_instance;
    // Moves the clock well past the launch, so that the flag and not the time decides whether the
    // offer is made.
    clock_->Set(kLaunch.PlusHours(5));
    PlayDatas::B_IsGetEarnCoin = true;
    run.GameOver();
    run.GameOverEnd();
    EXPECT_EQ(Count("hourly_offer"), 0);
    PlayDatas::B_IsGetEarnCoin = false;
    // The run is ended a second time with nothing changed but the flag, so the step from 0 offers
    // to 1 comes from the flag alone.
    run.GameOver();
    run.GameOverEnd();
    EXPECT_EQ(Count("hourly_offer"), 1);
}

// The tank chosen on the menu is the one the world shows, fires from its own muzzle and fires its own
// shells: every tank button, from a menu where another tank was chosen.
class TankChoiceTest : public RunLifecycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(TankChoiceTest, TheChosenTankIsShownAndFiresItsOwnShell) {
    const int chosen = GetParam();
    WriteProfile([chosen](eng::SaveStore& store) {
        // Every entry is true, so the button of any tank can choose it.
        store.Save("bLockTankState", std::vector<bool>(kTankCount, true));
        // Starts from another tank, so that the press has something to change: with more than
        // three tanks, choosing 0 starts from 3, and the remainder wraps the last indices round to
        // the first.
        store.Save<int32_t>("nChooseTankIndex", (chosen + 3) % kTankCount);
    });
    StartScene();
    ASSERT_EQ(engine.Service<eng::UISystem>().Press("btnTank" + std::to_string(chosen)),
              eng::PressResult::Clicked);
    const RoleController& tank = *RoleController::_instance;
    for (int t = 0; t < kTankCount; ++t) {
        EXPECT_EQ(tank.objTanks[t]->ActiveSelf(), t == chosen) << t;
    }
    // Compares the transforms themselves, so a muzzle of another tank at the same position would
    // not pass.
    EXPECT_EQ(tank.transNowFirePos, tank.transFirePos[chosen]);
    EXPECT_EQ(PlayDatas::N_nChooseTankIndex, chosen);
    TapAwayFromControls();
    eng::SpawnPool& pool = *PoolsManager::POOL_OBJS;
    for (int t = 0; t < kTankCount; ++t) {
        // Counted straight after the single tap: one shell and one muzzle effect of the chosen
        // tank, and none from the pools of the others.
        EXPECT_EQ(pool.SpawnedCount(PoolNames::strBullet[t]), t == chosen ? 1 : 0) << t;
        EXPECT_EQ(pool.SpawnedCount(PoolNames::strEFXShoot[t]), t == chosen ? 1 : 0) << t;
    }
}

// The range leaves out its upper end, so the indices run from 0 to kTankCount - 1, each with a
// fresh fixture and scene.
INSTANTIATE_TEST_SUITE_P(EveryTank, TankChoiceTest, ::testing::Range(0, kTankCount));

}  // namespace
}  // namespace rr
