// The play scene's camera values against the motions a player can reach: the tank must stay inside the
// view. These read the scene's own tuning (assets/tank.json), so they fail when a retune loses the tank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/tank_in_view.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

class CameraTuningTest : public TankScene {
  protected:
    GroundBox View() const { return ViewOnGround(*rig->MainCamera()); }
    bool TankInside() const { return View().Contains(TankBodyBox(*tank)); }
};

TEST_F(CameraTuningTest, ParkedTankIsWhollyInTheRestView) {
    for (int i = 0; i < 150; ++i) {  // more than a whole rocking cycle, 15 to 35 degrees and back
        Frames(1);
        ASSERT_TRUE(TankInside()) << "frame " << i;
    }
    EXPECT_LE(View().min.x, -7.5f);
}

// The body's top speed is the physics engine's, not the upgrades': a body moves at most 2 m per fixed
// step, which the speed caps of level 12 and above already exceed. So this covers every upgrade level.
TEST_F(CameraTuningTest, TankAtTheBodysTopSpeedStaysInView) {
    Tap();
    tank->rigbody->SetGravityScale(0);
    const float start = tank->GetNode().Position().x;
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 15 == 0) {
            rig->ShootShakeCam();  // four shots a second
        }
        tank->rigbody->SetVelocity({1000, 0});
        Frames(1);
        ASSERT_TRUE(TankInside()) << "frame " << frame << " at x " << tank->GetNode().Position().x;
    }
    const double speed = (tank->GetNode().Position().x - start) / (kFrames * kFrame);
    EXPECT_GT(speed, 99) << "the tank never kept the top speed";
}

// Weight level 30 caps a shot's vertical speed at 25 + 30 x 2.2 = 91 m/s: the highest flight up to
// that level, about 57 m above the road.
TEST_F(CameraTuningTest, HighestFlightAtWeightLevelThirtyStaysInView) {
    PlayDatas::N_nWeightLevel = 30;
    Tap();
    tank->rigbody->SetVelocity({40, tank->fMaxPower});
    float highest = 0;
    for (int frame = 0; frame < 600 && !GameIsOver(); ++frame) {
        Frames(1);
        highest = std::max(highest, tank->GetNode().Position().y);
        ASSERT_TRUE(TankInside()) << "frame " << frame << " at height " << tank->GetNode().Position().y;
        if (tank->rigbody->Velocity().y < 0 && tank->GetNode().Position().y < 0) {
            break;
        }
    }
    EXPECT_GT(highest, 55) << "the flight never went high";
}

}  // namespace
}  // namespace rr
