/*
 * Checks how CameraFllowX moves its rig after the tank and how it shakes the camera inside the
 * rig. At each fixed step the rig covers a share of the remaining way, along x only to the right,
 * and in height towards half the tank's height, kept between 0 and fMaxY; the field of view is
 * fOldSize plus twice the rig's height. HoldTankAt pins the tank so that these positions can be
 * worked out by hand. The shakes are compared frame by frame with a plain tween shake in a second
 * engine with the same seed.
 */
#include "game/tank/camera_fllow_x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

class CameraFllowXTest : public TankScene {
  protected:
    // The followed tank pinned at a point for a number of fixed steps.
    void HoldTankAt(eng::Vec3 position, int steps) {
        // The tank is switched off so that it can't steer itself, and stays off after the call.
        // Node and body are both put back before every tick, with no velocity, or physics would
        // carry the tank away from the point.
        tank->SetEnabled(false);
        for (int i = 0; i < steps; ++i) {
            tank->GetNode().SetPosition(position);
            tank->rigbody->SetPosition({position.x, position.y});
            tank->rigbody->SetVelocity({0, 0});
            // A tick exactly as long as a fixed step, so that steps and ticks match one to one;
            // the single-step tests depend on it.
            engine.Tick(engine.GetTime().fixedDeltaTime);
        }
    }
    float Fov() const { return rig->MainCamera()->FieldOfView(); }
};

TEST_F(CameraFllowXTest, ParkedTankLeavesTheRigAtTheOrigin) {
    Frames(120);
    EXPECT_EQ(rig->GetNode().Position(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(Fov(), rig->fOldSize);
    EXPECT_EQ(rig->MainCamera()->GetNode().LocalPosition(), eng::Vec3(0, 0, -45));
}

TEST_F(CameraFllowXTest, RigFollowsRightAndNeverMovesLeft) {
    HoldTankAt({40, 0, 0}, 200);
    const float reached = rig->GetNode().Position().x;
    // Short of 40 on purpose: a rig that covers a share of the remaining way each step comes close
    // to the tank without a set arrival time.
    EXPECT_GT(reached, 30);
    HoldTankAt({5, 0, 0}, 100);
    EXPECT_EQ(rig->GetNode().Position().x, reached);
    HoldTankAt({reached + 10, 0, 0}, 5);
    EXPECT_GT(rig->GetNode().Position().x, reached);
}

// rigY is the height before the rig's upper limit is applied; the test caps it with fMaxY.
struct HeightCase {
    float tankY;
    float rigY;
};

class CameraHeightTest : public CameraFllowXTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(CameraHeightTest, RigRisesWithHalfTheTankHeightAndWidensTheView) {
    const HeightCase& c = GetParam();
    // A tank at 8 asks for 4, and so a view 8 wider, if fMaxY allows it. The case of 1000 is there
    // to run into the cap, and the one of -5 shows that the rig does not go below 0.
    const float rigY = std::min(c.rigY, rig->fMaxY);
    // Enough steps for the remaining distance to shrink below the tolerance.
    HoldTankAt({0, c.tankY, 0}, 300);
    EXPECT_NEAR(rig->GetNode().Position().y, rigY, 1e-3);
    EXPECT_NEAR(Fov(), rig->fOldSize + 2 * rigY, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Heights, CameraHeightTest,
                         ::testing::Values(HeightCase{-5, 0}, HeightCase{0, 0}, HeightCase{1, 0.5f},
                                           HeightCase{8, 4}, HeightCase{1000, 1000}));

// One fixed step from rest moves the rig by exactly one lerp step at each axis's rate: fSpeed along x,
// five times fSpeed up.
TEST_F(CameraFllowXTest, OneStepFromRestMovesTheRigByOneLerpStepOfEachRate) {
    const float dt = engine.GetTime().fixedDeltaTime;
    const float along = std::min(rig->fSpeed * dt, 1.0f);
    const float up = std::min(5 * rig->fSpeed * dt, 1.0f);
    ASSERT_LT(up, 1.0f) << "a rate that reaches its target in one step tells nothing";
    const eng::Vec3 tank{40, 2 * rig->fMaxY, 0};  // the height target is fMaxY
    HoldTankAt(tank, 1);
    // From rest at 0 a lerp step is just target times rate. With a rate of 0.1, for example, x
    // goes to 4 on the first step and to 4 + 36 * 0.1 = 7.6 on the second.
    const float x1 = tank.x * along;
    const float y1 = rig->fMaxY * up;
    EXPECT_NEAR(rig->GetNode().Position().x, x1, 1e-3f * x1);
    EXPECT_NEAR(rig->GetNode().Position().y, y1, 1e-3f * y1);
    // The view must use the height reached in this same step, not that of the step before.
    EXPECT_NEAR(Fov(), rig->fOldSize + 2 * y1, 1e-3f * (rig->fOldSize + 2 * y1));
    // The second step tells a lerp from a steady pace: it has to be smaller than the first, as
    // less of the way is left.
    HoldTankAt(tank, 1);
    const float x2 = x1 + (tank.x - x1) * along;
    const float y2 = y1 + (rig->fMaxY - y1) * up;
    EXPECT_NEAR(rig->GetNode().Position().x, x2, 1e-3f * x2);
    EXPECT_NEAR(rig->GetNode().Position().y, y2, 1e-3f * y2);
}

TEST_F(CameraFllowXTest, ARigAboveASinkingTankComesDownAtTheUpRate) {
    // Half of fMaxY is the goal here, below the cap, so the starting height comes from the tank.
    HoldTankAt({0, rig->fMaxY, 0}, 300);
    const float from = rig->GetNode().Position().y;
    ASSERT_NEAR(from, rig->fMaxY / 2, 1e-3f * rig->fMaxY);
    HoldTankAt({0, 0, 0}, 1);
    const float up = std::min(5 * rig->fSpeed * engine.GetTime().fixedDeltaTime, 1.0f);
    // With the goal at 0 the step is from + (0 - from) * up, which is from * (1 - up).
    EXPECT_NEAR(rig->GetNode().Position().y, from * (1 - up), 1e-3f * from);
}

// Once the rig is back on the ground the view is exactly as wide as at the start again.
TEST_F(CameraFllowXTest, BackOnTheGroundTheViewNarrowsToItsFirstWidth) {
    HoldTankAt({5, 12, 0}, 40);
    ASSERT_GT(rig->GetNode().Position().y, 0);
    ASSERT_GT(Fov(), rig->fOldSize + 1);
    HoldTankAt({6, -1, 0}, 600);
    // Compared exactly: any sliver of height left on the rig would keep the view wider by twice as
    // much.
    EXPECT_EQ(rig->GetNode().Position().y, 0);
    EXPECT_EQ(Fov(), rig->fOldSize);
}

TEST_F(CameraFllowXTest, ViewFreezesAfterGameOverUntilReset) {
    HoldTankAt({30, 10, 0}, 100);
    GameRunManager::_instance->GameOver();
    const eng::Vec3 frozen = rig->GetNode().Position();
    const float fov = Fov();
    // The tank goes both further right and higher, so a rig still following would show it in its
    // position and in the view.
    HoldTankAt({80, 30, 0}, 50);
    EXPECT_EQ(rig->GetNode().Position(), frozen);
    EXPECT_EQ(Fov(), fov);
    // The reset has to take effect at once; no tick runs before the checks.
    rig->InitAll();
    EXPECT_EQ(rig->GetNode().Position(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(Fov(), rig->fOldSize);
}

TEST_F(CameraFllowXTest, ShotShakeRestartsFromTheCentre) {
    eng::Node& camera = rig->MainCamera()->GetNode();
    rig->ShootShakeCam();
    Frames(3);
    EXPECT_NE(camera.LocalPosition(), eng::Vec3(0, 0, -45));
    // Called while the first shake is still running. The camera must be back at its centre before
    // the new shake begins, or the leftover offset would become the point it shakes around and
    // returns to.
    rig->ShootShakeCam();
    EXPECT_EQ(camera.LocalPosition(), eng::Vec3(0, 0, -45));
    // The shake's seconds turned into frames at 60 a second, with five to spare: 0.3 s gives 18 +
    // 5 = 23.
    Frames(static_cast<int>(rig->fShootSharkTime * 60) + 5);
    EXPECT_NEAR(glm::distance(camera.LocalPosition(), eng::Vec3(0, 0, -45)), 0, 1e-4);
}

// The two shakes are the tween shake with the rig's settings, drawn from the game's generator: a twin
// engine with the same seed and the same shake goes through the very same offsets (enough back-and-forths
// that every turn of the path is drawn).
TEST(CameraShakeTest, ShotAndExplosionShakesAreTheTweenShakeWithTheirSettings) {
    const auto trace = [](eng::Engine& engine, eng::Node& camera) {
        std::vector<eng::Vec3> offsets;
        // 24 frames are 0.4 s, longer than either shake (0.3 and 0.35 s), so the return to rest is
        // compared too.
        for (int frame = 0; frame < 24; ++frame) {
            engine.Tick(1.0 / 60);
            offsets.push_back(camera.LocalPosition());
        }
        return offsets;
    };
    for (const bool explosion : {false, true}) {
        SCOPED_TRACE(explosion ? "explosion" : "shot");
        eng::Engine engine;
        engine.GetRandom().Seed(41);
        eng::Node& rigNode = engine.CreateRoot("Rig");
        eng::Node& cameraNode = rigNode.CreateChild("Camera");
        cameraNode.AddComponent<eng::Camera>();
        auto& rig = rigNode.AddComponent<CameraFllowX>();
        // These values are repeated as plain numbers in the twin's calls below and must be changed
        // together with them.
        rig.fShootSharkTime = 0.3f;
        rig.fShootSharkValue = 0.5f;
        rig.nShootSharkNum = 30;
        rig.fCameraSharkTime = 0.35f;
        rig.fCameraSharkValue = 2.5f;
        rig.nCameraSharkNum = 40;
        // One tick before the shake lets the rig start; the twin gets the same tick, so both
        // engines begin at the same time.
        engine.Tick(1.0 / 60);
        explosion ? rig.BoomShakeCam() : rig.ShootShakeCam();
        const std::vector<eng::Vec3> shaken = trace(engine, cameraNode);

        eng::Engine twin;
        twin.GetRandom().Seed(41);
        eng::Node& twinCamera = twin.CreateRoot("Camera");
        twin.Tick(1.0 / 60);
        // The twin has no rig to place its camera, so the resting point is set by hand.
        twinCamera.SetLocalPosition({0, 0, -CameraFllowX::kCameraDistance});
        // The two shakes differ in more than their settings: the next to last argument is true for
        // the explosion and false for the shot.
        if (explosion) {
            twin.Service<eng::Tweens>().DoShakePosition(twinCamera, 0.35f, 2.5f, 40, 90, true, true);
        } else {
            twin.Service<eng::Tweens>().DoShakePosition(twinCamera, 0.3f, 0.5f, 30, 90, false, true);
        }
        EXPECT_EQ(shaken, trace(twin, twinCamera));
        // Two cameras that both stood still would pass the comparison above, so at least one
        // offset must differ from the resting point.
        EXPECT_TRUE(std::any_of(shaken.begin(), shaken.end(), [](const eng::Vec3& at) {
            return at != eng::Vec3(0, 0, -CameraFllowX::kCameraDistance);
        })) << "the camera shook";
    }
}

TEST_F(CameraFllowXTest, InitialViewKeepsTheParkedTankInside) {
    eng::Camera& camera = *rig->MainCamera();
    // The camera sits at z -45, so a depth of 45 lands on the plane z = 0, where the tank is; this
    // is the point of that plane seen at screen position (0, 0).
    const eng::Vec3 corner = camera.ScreenToWorldPoint({0, 0, 45});
    EXPECT_LE(corner.x, -7.5f);
    EXPECT_NEAR(corner.z, 0, 1e-4);
}

}  // namespace
}  // namespace rr
