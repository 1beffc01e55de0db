/*
 * Shared fixture that starts the game on a small test road and lets a test drive it frame by
 * frame. SetUp prepares a fresh profile, loads the scene, runs one frame and only then reads the
 * singletons that the tests use. Tests advance time through Frames and Tap, then look at the
 * recorded event names, the shell pool or the game-over flag.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {

// The play scene with the tank's own file, over a flat road tagged "Map" along y = -3, with a fresh
// profile. Events of the game are kept in `events`.
class TankScene : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        test::PrepareFreshGame(folder);
        // Listening starts before the scene is loaded, so events raised by loading and by the
        // first frame are kept too. The payload is dropped.
        listener = GameEvents::Listen(
            [this](std::string_view name, const nlohmann::json&) { events.emplace_back(name); });
        auto document = std::make_shared<eng::SceneDocument>(
            eng::SceneDocument::Load(std::string(RR_SOURCE_DIR) + "/tests/game/tank/tank_test_ground.json"));
        eng::SceneLoader().LoadInto(engine, document);
        engine.Tick(kFrame);
        tank = RoleController::_instance;
        rig = CameraFllowX::_instance;
        ASSERT_NE(tank, nullptr);
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(PoolsManager::POOL_OBJS, nullptr);
    }
    // The callback holds `this`, and `events` is destroyed before `engine`, so the listener must
    // be gone before the members are torn down.
    void TearDown() override { GameEvents::Unlisten(listener); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }
    // One frame in which the pointer goes down and up at a screen point.
    void Tap(eng::Vec2 screen = {540, 600}) {
        engine.GetInput().SetPointerPosition(screen);
        engine.GetInput().Press();
        engine.Tick(kFrame);
        // Released after the tick, so that the frame runs with the pointer still down.
        engine.GetInput().Release();
    }
    bool Seen(std::string_view name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    int SpawnedShells() const { return PoolsManager::POOL_OBJS->SpawnedCount(PoolNames::strBullet[0]); }
    bool GameIsOver() const { return GameRunManager::_instance->bGameOver; }

    test::TempDir folder;
    // Declared after `folder`, so the engine is destroyed while the folder still exists.
    eng::Engine engine;
    RoleController* tank = nullptr;
    CameraFllowX* rig = nullptr;
    std::vector<std::string> events;
    int listener = 0;
};

}  // namespace rr
