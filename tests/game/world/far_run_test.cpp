#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_label.h"
#include "game/data/coin_math.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_facade.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "game/ui/main_camera_x.h"
#include "game/ui/play_ui.h"
#include "game/world/map_manager.h"
#include "game/world/show_meters.h"
#include "game/world/world_origin.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

// The play scene with the world's origin moving as the game provides it: after the physics.
class FarRun : public PlayScene {
  protected:
    void SetUp() override {
        engine.Provide<eng::PhysicsWorld>();
        origin = &engine.Provide<WorldOrigin>();
        PlayScene::SetUp();
    }
    eng::Node& Tank() { return RoleController::_instance->GetNode(); }
    eng::Node& Rig() { return CameraFllowX::_instance->GetNode(); }
    // Starts a run and holds the tank at 90 m/s until the camera is `metres` along (world x); false, with a
    // test failure, if the run ends before.
    bool DriveTo(double metres) {
        const auto ground = OpenGround();
        EXPECT_TRUE(ground);
        if (!ground) {
            return false;
        }
        Click(*ground);
        GameFacade game(engine);
        // 90 m/s is 1.5 m a frame of 1/60 s; a run that never gets there ends the loop too.
        for (int frame = 0; frame < metres / 1.4 && MainCameraX(engine) < metres; ++frame) {
            game.HoldTankSpeed(90);
            Frame();
            if (!game.RunInProgress()) {
                ADD_FAILURE() << "the run ended at " << MainCameraX(engine) << " m";
                return false;
            }
        }
        EXPECT_GE(MainCameraX(engine), metres);
        return MainCameraX(engine) >= metres;
    }
    float CameraLocalX() { return CameraFllowX::_instance->MainCamera()->GetNode().Position().x; }

    WorldOrigin* origin = nullptr;
};

// On the menu the tank rests where it is placed for a step, so where it is decides alone.
TEST_F(FarRun, TheOriginMovesByWholeStepsOnlyOnceTheTankIsFarEnough) {
    struct Case {
        float tankX;
        double moved;
    };
    const Case cases[] = {
        {std::nextafter(16384.0f, 0.0f), 0},
        {16384, 8192},
        {std::nextafter(24576.0f, 0.0f), 8192},
        {24576, 16384},
        {40000, 24576},
        {1e6f, 991232},
    };
    for (const Case& c : cases) {
        origin->Reset();
        Tank().SetPosition({c.tankX, 20, 0});
        RoleController::_instance->rigbody->SetVelocity({0, 0});
        engine.Tick(0.02);
        EXPECT_EQ(origin->Shifted(), c.moved) << c.tankX;
        EXPECT_EQ(Tank().Position().x, c.tankX - static_cast<float>(c.moved)) << c.tankX;
    }
    origin->Reset();
    origin->SetEnabled(false);
    Tank().SetPosition({40000, 20, 0});
    engine.Tick(0.02);
    EXPECT_EQ(origin->Shifted(), 0);
    EXPECT_EQ(Tank().Position().x, 40000);
}

TEST_F(FarRun, PastTheFirstMoveThePlayerSeesTheRunGoOnAsItWas) {
    const auto ground = OpenGround();
    ASSERT_TRUE(ground);
    Click(*ground);
    GameFacade game(engine);
    ASSERT_TRUE(game.RunInProgress());
    double lastRig = origin->WorldX(Rig().Position().x);
    int64_t lastShown = PlayDatas::L_lMeters;
    // 17.5 km at 90 m/s is 11,700 frames of 1/60 s; a run that never gets there ends the loop too.
    for (int frame = 0; frame < 13000 && MainCameraX(engine) < 17500; ++frame) {
        ASSERT_TRUE(game.HoldTankSpeed(90));
        const auto steps = engine.GetTime().fixedStepCount;
        Frame();
        ASSERT_TRUE(game.RunInProgress()) << "the run ended at " << MainCameraX(engine) << " m";
        // The camera's rig follows without a jump (the camera shakes on it), and once it has caught up
        // with the tank it moves on in every fixed step, the one after the origin's move too; the distance
        // shown never goes back or skips.
        const double rig = origin->WorldX(Rig().Position().x);
        ASSERT_GE(rig, lastRig);
        ASSERT_LE(rig, lastRig + 3);
        if (lastRig > 1000 && engine.GetTime().fixedStepCount > steps) {
            ASSERT_GT(rig, lastRig + 1) << "at " << rig << " m";
        }
        ASSERT_GE(PlayDatas::L_lMeters, lastShown);
        ASSERT_LE(PlayDatas::L_lMeters, lastShown + 3);
        lastRig = rig;
        lastShown = PlayDatas::L_lMeters;
    }
    ASSERT_GE(MainCameraX(engine), 17500);
    EXPECT_EQ(origin->Shifted(), 8192);
    EXPECT_EQ(PlayDatas::L_lMeters, static_cast<int64_t>(MainCameraX(engine)));
    EXPECT_EQ(PlayUI::_instance->lblMeters->Text(), std::to_string(PlayDatas::L_lMeters));
    EXPECT_LT(std::abs(Tank().Position().x - CameraLocalX()), 30);
    EXPECT_GT(Tank().Position().y, -10);  // on the road, not fallen through it

    // The markers say their world distance and stand at it.
    const MapManager& map = *MapManager::_instance;
    std::vector<int64_t> marked;
    for (const eng::Node* marker : map.lstShowMeters) {
        const double x = origin->WorldX(marker->Position().x);
        EXPECT_EQ(std::fmod(x, 500), 0) << x;
        EXPECT_EQ(marker->GetComponent<ShowMeters>()->text->Text(),
                  std::to_string(static_cast<int64_t>(x)) + "m");
        marked.push_back(static_cast<int64_t>(x));
    }
    EXPECT_NE(std::find(marked.begin(), marked.end(), 18000), marked.end());
    // The road is laid ahead and the colours change where the road tells them to: just ahead.
    float farthest = 0;
    for (const eng::Node* piece : map.lstMapObjs) {
        farthest = std::max(farthest, piece->Position().x);
    }
    EXPECT_GT(farthest, CameraLocalX() + 100);
    EXPECT_LT(farthest, CameraLocalX() + 1000);
    for (const float point : map.lstfChangeColorPosX) {
        EXPECT_GT(point, Rig().Position().x - 1);
        EXPECT_LT(point, Rig().Position().x + 400);
    }

    // The run's end reports the world distance, and the coins are counted from it.
    const double x = MainCameraX(engine);
    GameRunManager::_instance->GameOver();
    const auto over = Last("run_over");
    ASSERT_TRUE(over);
    EXPECT_EQ((*over)["x"].get<double>(), x);
    EXPECT_EQ((*over)["metres"].get<int64_t>(), static_cast<int64_t>(x));
    EXPECT_EQ((*over)["coins"].get<int64_t>(), AddBonusCoins(static_cast<float>(x), PlayDatas::F_AddMoney));

    // The next run starts at the origin again.
    GameRunManager::_instance->GameOverEnd();
    EXPECT_EQ(origin->Shifted(), 0);
    EXPECT_EQ(MainCameraX(engine), 0);
}

// The best distance's marker stands at its world distance and is passed there, beyond the origin's move.
TEST_F(FarRun, TheBestDistanceFarOutIsPassedWhereItLies) {
    MyDataManager::instance->lBestScore = 17000;
    GameRunManager::_instance->GameOverEnd();  // the road laid anew, with the best marker
    ASSERT_TRUE(DriveTo(16990));
    EXPECT_EQ(origin->Shifted(), 8192);
    EXPECT_EQ(Count("best_passed"), 0);
    const auto best =
        std::find_if(MapManager::_instance->lstShowMeters.begin(), MapManager::_instance->lstShowMeters.end(),
                     [](const eng::Node* marker) {
                         return marker->GetComponent<ShowMeters>()->text->Text() == "Best.17000m";
                     });
    ASSERT_NE(best, MapManager::_instance->lstShowMeters.end());
    EXPECT_EQ(origin->WorldX((*best)->Position().x), 17000);
    EXPECT_EQ(origin->LocalX(17000), (*best)->Position().x);  // where a ghost recorded at 17,000 m stands
    ASSERT_TRUE(DriveTo(17003));
    EXPECT_EQ(Count("best_passed"), 1);
}

}  // namespace
}  // namespace rr
