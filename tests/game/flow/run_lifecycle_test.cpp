#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/pool/spawn_pool.h"
#include "engine/save/save_store.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

constexpr eng::LocalDateTime kLaunch{1'800'000'000'000'000};

// The play scene as it ships, over a profile in a temporary folder and a fixed local clock.
class RunLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::PrepareFreshGame(dir);
        listener = GameEvents::Listen(
            [this](std::string_view name, const nlohmann::json&) { events.emplace_back(name); });
    }
    void TearDown() override { GameEvents::Unlisten(listener); }

    void StartScene() {
        auto clock = std::make_unique<eng::FixedClock>(kLaunch);
        clock_ = clock.get();
        engine.SetClock(std::move(clock));
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                                std::string(RR_SOURCE_DIR) + "/assets/play.json")));
        engine.Tick(1.0 / 60);
    }
    void WriteProfile(const std::function<void(eng::SaveStore&)>& write) {
        eng::FixedClock clock(kLaunch);
        eng::SaveStore store(clock);
        ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
        write(store);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    test::TempDir dir;
    eng::Engine engine;
    eng::FixedClock* clock_ = nullptr;
    std::vector<std::string> events;
    int listener = 0;
};

TEST_F(RunLifecycleTest, SceneStartLoadsTheProfileBeforeTheRunAndThePoolBeforeTheRoad) {
    WriteProfile([](eng::SaveStore& store) { store.Save<int32_t>("nBulletLevel", 3); });
    StartScene();
    ASSERT_NE(GameRunManager::_instance, nullptr);
    EXPECT_FALSE(GameRunManager::_instance->bGameOver);
    EXPECT_EQ(PlayDatas::N_nBullet, 3 + 5) << "the shells come from the loaded profile";
    ASSERT_NE(PoolsManager::POOL_OBJS, nullptr);
    EXPECT_EQ(PoolsManager::POOL_OBJS->SpawnedCount(PoolNames::strBaseMap), 3)
        << "the road was laid from the pool";
}

TEST_F(RunLifecycleTest, DismissedRunLeavesNothingOfItselfAndLaysTheRoadAnew) {
    StartScene();
    eng::SpawnPool& pool = *PoolsManager::POOL_OBJS;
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
    EXPECT_EQ(pool.SpawnedCount(PoolNames::strBaseMap), 3);
}

TEST_F(RunLifecycleTest, HourlyCheckAfterARunOnlyWhileTheRewardWasNotCollected) {
    StartScene();
    // The reward is offered only with a rewarded advert ready; the first loads finish within seconds.
    for (int frame = 0; frame < 600; ++frame) {
        engine.Tick(1.0 / 60);
    }
    GameRunManager& run = *GameRunManager::_instance;
    clock_->Set(kLaunch.PlusHours(5));
    PlayDatas::B_IsGetEarnCoin = true;
    run.GameOver();
    run.GameOverEnd();
    EXPECT_EQ(Count("hourly_offer"), 0);
    PlayDatas::B_IsGetEarnCoin = false;
    run.GameOver();
    run.GameOverEnd();
    EXPECT_EQ(Count("hourly_offer"), 1);
}

}  // namespace
}  // namespace rr
