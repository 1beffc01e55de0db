// The daily road's ghosts far out, where the world's origin has moved back: a track keeps world distance,
// and a ghost is drawn where its run's tank was, in the engine's coordinates of the moment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/interpolated.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/flow/game_facade.h"
#include "game/tank/role_controller.h"
#include "game/world/world_origin.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

using Kind = DailyGhosts::Kind;

// The play scene with the origin moving as the game provides it (after the physics), on the daily road.
class FarDailyGhosts : public PlayScene {
  protected:
    void SetUp() override {
        engine.Provide<eng::PhysicsWorld>();
        origin = &engine.Provide<WorldOrigin>();
        PlayScene::SetUp();
        engine.Provide<DailyRoadSession>();
        ghosts = &engine.Provide<DailyGhosts>();
        GameRunManager::_instance->StartDailyRoad();
        Run(0.5);
    }
    eng::Node& Tank() { return RoleController::_instance->GetNode(); }
    eng::Vec3 DrawnTank() {
        return eng::Vec3(eng::DrawWorldMatrix(Tank(), engine.GetTime().interpolation)[3]);
    }

    WorldOrigin* origin = nullptr;
    DailyGhosts* ghosts = nullptr;
};

// Around the origin's move the live run's own ghost is compared with the tank in every frame: recorded in
// world distance and drawn in the coordinates of the moment, it stays on the tank through the move.
// Recorded or drawn in the engine's coordinates, it would be 8,192 m off, or in between for a frame.
TEST_F(FarDailyGhosts, AGhostRecordedAcrossTheOriginsMoveIsDrawnWhereItsRunsTankWas) {
    const auto ground = OpenGround();
    ASSERT_TRUE(ground);
    Click(*ground);
    GameFacade game(engine);
    ASSERT_TRUE(game.RunInProgress());
    constexpr double kMove = WorldOrigin::kShiftFrom;
    int compared = 0;
    int comparedAfter = 0;
    // 16.5 km at 90 m/s is 11,000 frames of 1/60 s; a run that never gets there ends the loop too.
    for (int frame = 0; frame < 12000 && origin->WorldX(Tank().Position().x) < kMove + 100; ++frame) {
        ASSERT_TRUE(game.HoldTankSpeed(90));
        Frame();
        ASSERT_TRUE(game.RunInProgress()) << "the run ended at " << origin->WorldX(Tank().Position().x);
        const double tankWorld = origin->WorldX(Tank().Position().x);
        if (std::fabs(tankWorld - kMove) > 60 || ghosts->LiveSteps() < 3) {
            continue;
        }
        // The last pose is where the tank is now, as world distance.
        const GhostPose& last = ghosts->LiveTrack()[ghosts->LiveTrack().Size() - 1];
        EXPECT_NEAR(last.x, tankWorld, 4e-3) << "frame " << frame;
        ghosts->Show(Kind::OwnBest, ghosts->LiveTrack(), 1);
        const GhostPose drawn = ghosts->DrawnPose(Kind::OwnBest);
        const eng::Vec3 tank = DrawnTank();
        EXPECT_NEAR(drawn.x, tank.x, 4e-3f) << "frame " << frame << " at " << tankWorld << " m";
        EXPECT_NEAR(drawn.y, tank.y, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(ghosts->LabelPoint(Kind::OwnBest).x, tank.x, 4e-3f) << "frame " << frame;
        ++compared;
        comparedAfter += origin->Shifted() > 0 ? 1 : 0;
    }
    EXPECT_EQ(origin->Shifted(), WorldOrigin::kShiftStep);
    // Both sides of the move were looked at (60 m at 1.5 m a frame is 40 frames).
    EXPECT_GT(compared - comparedAfter, 30);
    EXPECT_GT(comparedAfter, 30);
    EXPECT_EQ(ghosts->LiveSteps(), static_cast<int64_t>(ghosts->LiveTrack().Size()));
}

// A ghost of another run is drawn at its world distance less what the origin has moved by now.
TEST_F(FarDailyGhosts, AFarGhostIsDrawnAtItsWorldDistanceLessTheOriginsMove) {
    const GhostPose at{20000, 12, 0, 1};
    struct Case {
        float tankX;   // where the tank is put, in the engine's coordinates of the moment
        double moved;  // what the origin has moved by then
        float ghostX;  // where the ghost is drawn
    };
    const Case cases[] = {
        {std::nextafter(16384.0f, 0.0f), 0, 20000},
        {16384, 8192, 20000 - 8192},
        {24576, 16384, 20000 - 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankX);
        origin->Reset();
        Tank().SetPosition({c.tankX, 20, 0});
        RoleController::_instance->rigbody->SetVelocity({0, 0});
        engine.Tick(0.02);
        ASSERT_EQ(origin->Shifted(), c.moved);
        GhostTrack track;
        track.Record(at);
        ghosts->Show(Kind::Leader, track, 20000);
        ASSERT_TRUE(ghosts->Showing(Kind::Leader));
        EXPECT_EQ(ghosts->DrawnPose(Kind::Leader).x, c.ghostX);
        EXPECT_EQ(ghosts->DrawnPose(Kind::Leader).y, at.y);
    }
}

}  // namespace
}  // namespace rr
