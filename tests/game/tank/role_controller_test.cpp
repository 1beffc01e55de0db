/*
 * Drives the tank through a run with taps and frames and checks the states it passes: parked
 * without gravity, started by the first tap, out of shells, ended. The tests read the controller's
 * public fields, the shell count in PlayDatas, the recorded events and the camera rig. Many set
 * one of these by hand first, such as a single shell left or a rig far ahead, so that the next tap
 * or frame meets exactly one rule. Parameterised suites cover the view's edge, the speed caps and
 * the upgrade levels with numbers on both sides of each limit.
 */
#include "game/tank/role_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/physics_material.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

using RoleControllerTest = TankScene;

// The push before any shot factor: the offset from the tank's node to the shot point times the
// shot power. The offset is not normalised, so its length counts too. The result belongs to the
// pose at the moment of the call and goes stale as soon as the body turns.
eng::Vec2 PushOf(const RoleController& tank) {
    const eng::Vec3 d = tank.transShotPos->Position() - tank.GetNode().Position();
    return tank.fShotPower * eng::Vec2(d.x, d.y);
}

TEST_F(RoleControllerTest, ParkedTankRocksWithoutGravityAndIsNotOutOfView) {
    EXPECT_FALSE(tank->bIsStart);
    EXPECT_EQ(tank->rigbody->GravityScale(), 0);
    EXPECT_FLOAT_EQ(tank->GetNode().Position().x, -10);
    // Both start at the far end of the range, so the first frame's tilt replaces them. The rocking
    // stays between 15 and 35 degrees, so the angle does not wrap between 0 and 360 here.
    float lowest = 360, highest = 0;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float tilt = tank->GetNode().EulerAngles().z;
        lowest = std::min(lowest, tilt);
        highest = std::max(highest, tilt);
    }
    EXPECT_NEAR(lowest, 15, 0.5);
    EXPECT_NEAR(highest, 35, 0.5);
    EXPECT_FALSE(GameIsOver());
    // The run ends when the tank is more than 2.5 units left of vecOutPos.x. Parked at x = -10,
    // the tank stays in play only while that edge is at -7.5 or further left.
    EXPECT_LE(tank->vecOutPos.x, -7.5f);
}

TEST_F(RoleControllerTest, FirstTapStartsTheRunAndFiresHalfAgainAsHard) {
    Frames(20);
    const int shellsBefore = PlayDatas::N_nBullet;
    Tap();
    EXPECT_TRUE(tank->bIsStart);
    EXPECT_TRUE(Seen("run_start"));
    EXPECT_EQ(tank->rigbody->GravityScale(), 7);
    EXPECT_EQ(PlayDatas::N_nBullet, shellsBefore - 1);
    EXPECT_EQ(SpawnedShells(), 1);
    EXPECT_GT(tank->vecForce.x, 0) << "the push goes forward";
    EXPECT_GT(tank->vecForce.y, 0) << "and up";
    // The shot point moved with the body during the frame, so compare directions and the size of the push.
    const eng::Vec2 plain = PushOf(*tank);
    // Turning the body changes the direction of the offset but not its length, so the length still
    // shows the factor of 1.5 after the frame has moved the shot point.
    EXPECT_NEAR(glm::length(tank->vecForce), 1.5f * glm::length(plain), 0.01f * glm::length(plain));
}

TEST_F(RoleControllerTest, LaterShotsPushMoreForwardThanUp) {
    // The first shot has a factor of its own, 1.5 on both axes, so it has to be out of the way
    // before the factors of a later shot can be measured.
    Tap();
    Frames(5);
    tank->rigbody->Sleep();  // freeze the pose between reading the shot point and the shot
    const eng::Vec2 plain = PushOf(*tank);
    // The tolerances below are a share of the expected push, so a component near zero would leave
    // almost no room for rounding.
    ASSERT_GT(std::abs(plain.x), 0.1f);
    ASSERT_GT(std::abs(plain.y), 0.1f);
    Tap();
    // From the second shot on, each axis has its own factor: a plain push of (2, 1) becomes (2.4,
    // 0.45).
    EXPECT_NEAR(tank->vecForce.x, plain.x * 1.2f, 0.005f * std::abs(plain.x * 1.2f));
    EXPECT_NEAR(tank->vecForce.y, plain.y * 0.45f, 0.005f * std::abs(plain.y * 0.45f));
}

TEST_F(RoleControllerTest, OneShellRunIsOutOfShellsAtOnce) {
    // With one shell left the first shot is also the last, so a single tap both starts the run and
    // moves it to the state without shells.
    PlayDatas::N_nBullet = 1;
    Tap();
    EXPECT_TRUE(tank->bIsStart);
    EXPECT_TRUE(tank->bIsNoBullet);
    EXPECT_EQ(tank->rigbody->SharedMaterial(), tank->phmTankStop);
    EXPECT_EQ(tank->col->SharedMaterial(), tank->phmTankStop);
    Tap();
    EXPECT_EQ(SpawnedShells(), 1) << "no tap is handled while out of shells";
}

TEST_F(RoleControllerTest, MaterialsArePrivateCopies) {
    auto& tanks = *tank;
    EXPECT_EQ(tanks.rigbody->SharedMaterial(), tanks.phmTankGameing);
    // The body changes material by pointing at the other object, so the two must be separate for
    // the higher friction to apply only after the last shell.
    EXPECT_NE(tanks.phmTankGameing, tanks.phmTankStop);
    EXPECT_GT(tanks.phmTankStop->Friction(), tanks.phmTankGameing->Friction());
}

TEST_F(RoleControllerTest, GravityStaysRunGravityUntilTheFirstContactAfterTheLastShell) {
    PlayDatas::N_nBullet = 1;
    // Starting high above the ground keeps the first contact well after the shot, so the frames in
    // between can be counted.
    tank->GetNode().SetPosition({-10, 6, 0});
    Frames(1);
    Tap();
    ASSERT_TRUE(tank->bIsNoBullet);
    int airborne = 0;
    // The frame limit stops the loop if gravity stays at 7; the check against 300 below then fails
    // instead of the test hanging.
    while (tank->rigbody->GravityScale() == 7 && airborne < 300) {
        Frames(1);
        ++airborne;
    }
    EXPECT_GT(airborne, 3) << "the tank was in the air for a while";
    EXPECT_LT(airborne, 300) << "and then landed";
    EXPECT_GT(tank->GetNode().Position().y, -3);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The end of a run sets gravity to 0, so the landed value of 4 is expected only while the
        // run is still on.
        if (!GameIsOver()) {
            EXPECT_EQ(tank->rigbody->GravityScale(), 4);
        }
    }
}

TEST_F(RoleControllerTest, RunEndsWhenTheTankIsAtRestWithoutShells) {
    PlayDatas::N_nBullet = 1;
    Tap();
    int frames = 0;
    while (!GameIsOver() && frames < 60 * 30) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(GameIsOver());
    EXPECT_TRUE(tank->rigbody->IsSleeping());
    EXPECT_EQ(tank->rigbody->GravityScale(), 0);
}

// The view's left edge on the play plane, worked out from the main camera alone.
float LeftEdgeOfView(const CameraFllowX& rig) {
    const eng::Camera& camera = *rig.MainCamera();
    // Half the visible height at a distance of 45 from the camera. A field of view of 60 degrees
    // would give 45 * tan(30°), about 26 units, and the aspect ratio turns that into half the
    // width. This holds for a camera that looks straight at the plane.
    const float halfHeight = 45 * std::tan(glm::radians(camera.FieldOfView()) / 2);
    return camera.GetNode().Position().x - halfHeight * camera.Aspect();
}

TEST_F(RoleControllerTest, TankLeftBehindTheViewEndsTheRun) {
    // No tap comes first: the view rule ends the run for a tank that is still parked as well.
    rig->vecPos = {30, 0};
    Frames(1);
    EXPECT_TRUE(GameIsOver());
    EXPECT_EQ(tank->rigbody->GravityScale(), 0);
}

// One placement of the tank against the view. behindEdge counts units to the left of the edge, so
// a negative value puts the tank inside the view.
struct ViewEdgeCase {
    float rigX;
    float behindEdge;
    bool ends;
};

class ViewEdgeTest : public TankScene, public ::testing::WithParamInterface<ViewEdgeCase> {};

TEST_P(ViewEdgeTest, TheRunEndsMoreThan2Point5UnitsBehindTheViewsLeftEdge) {
    const ViewEdgeCase& c = GetParam();
    // The rig stands still at its x: the tank is left of it, so the follow never moves it.
    rig->vecPos = {c.rigX, 0};
    rig->fMaxX = c.rigX;
    rig->GetNode().SetPosition({c.rigX, 0, 0});
    // Read after the rig is in place, because the edge moves with the camera. The rig then stays
    // put, so the value still holds after the frame.
    const float edge = LeftEdgeOfView(*rig);
    const eng::Vec3 at{edge - c.behindEdge, 0, 0};
    tank->GetNode().SetPosition(at);
    // The node and the physics body are both moved, so that they agree on the position when the
    // frame runs.
    tank->rigbody->SetPosition({at.x, at.y});
    Frames(1);
    // The tolerance grows with the edge's size but stops at 0.001: an edge at 20 allows 0.02, an
    // edge at 0.5 allows 0.001.
    EXPECT_NEAR(tank->vecOutPos.x, edge, 1e-3f * std::max(1.0f, std::abs(edge)));
    EXPECT_EQ(GameIsOver(), c.ends);
}

// The distances lie 0.05 on either side of the 2.5 margin. Repeating them with the rig at 40 shows
// that the margin is measured from the view's edge and not from the world's origin.
INSTANTIATE_TEST_SUITE_P(JustInsideAndOutside, ViewEdgeTest,
                         ::testing::Values(ViewEdgeCase{0, 2.45f, false}, ViewEdgeCase{0, 2.55f, true},
                                           ViewEdgeCase{40, 2.45f, false}, ViewEdgeCase{40, 2.55f, true},
                                           ViewEdgeCase{40, -1, false}),
                         [](const ::testing::TestParamInfo<ViewEdgeCase>& info) {
                             const ViewEdgeCase& c = info.param;
                             // Test names may hold only letters, digits and underscores, hence the
                             // cast to int. The case {40, -1, false} becomes RigAt40InsideTheView.
                             const char* where = c.behindEdge < 0 ? "InsideTheView"
                                                 : c.ends         ? "JustOutsideTheMargin"
                                                                  : "JustInsideTheMargin";
                             return "RigAt" + std::to_string(static_cast<int>(c.rigX)) + where;
                         });

// A run ends once, however many end rules hold in its last frame.
class OneEndPerRunTest : public RoleControllerTest {
  protected:
    // Counts every event of this name since the fixture began recording, which tells one end from
    // two.
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

TEST_F(OneEndPerRunTest, AtRestWithoutShellsInTheFrameItFallsBehindTheViewEndsTheRunOnce) {
    PlayDatas::N_nBullet = 1;
    Tap();
    ASSERT_TRUE(tank->bIsNoBullet);
    Frames(20);
    ASSERT_FALSE(GameIsOver());
    // In the next frame the body is found asleep and the view has left it behind.
    tank->rigbody->Sleep();
    rig->vecPos = {30, 0};
    Frames(1);
    ASSERT_TRUE(GameIsOver());
    EXPECT_EQ(Count("run_over"), 1);
    Frames(5);
    EXPECT_EQ(Count("run_over"), 1);
}

// The end rules run before the tap is handled, so a press in the frame that ends the run costs no
// shell and records no shot.
TEST_F(OneEndPerRunTest, NoTapIsHandledInTheFrameARuleEndedTheRun) {
    Tap();
    ASSERT_TRUE(tank->bIsStart);
    const int shells = PlayDatas::N_nBullet;
    rig->vecPos = {30, 0};  // the view leaves the tank behind in the frame of the next tap
    Tap();
    ASSERT_TRUE(GameIsOver());
    EXPECT_EQ(PlayDatas::N_nBullet, shells);
    EXPECT_EQ(Count("shot"), 1);
    EXPECT_EQ(SpawnedShells(), 1);
    EXPECT_TRUE(tank->rigbody->IsSleeping()) << "the body put to sleep by the end stays asleep";
}

TEST_F(OneEndPerRunTest, GameOverOfAnEndedRunDoesNothing) {
    GameRunManager& run = *GameRunManager::_instance;
    // Called directly, without the tank's rules, so it is GameOver itself that has to ignore the
    // second call.
    run.GameOver();
    run.GameOver();
    EXPECT_EQ(Count("run_over"), 1);
}

TEST_F(RoleControllerTest, TapOverAControlFiresNothingAndChecksNoEndRule) {
    eng::Node& ui = engine.CreateRoot("UI");
    ui.AddComponent<eng::UIRoot>();
    eng::Node& cover = ui.CreateChild("Cover");
    cover.AddComponent<eng::UIRect>().SetSize({1080, 1920});
    cover.AddComponent<eng::UIBoxCollider>().SetSize({1080, 1920});
    rig->vecPos = {30, 0};  // the tank is now far behind the view
    Tap();
    Frames(3);
    EXPECT_FALSE(tank->bIsStart);
    EXPECT_EQ(SpawnedShells(), 0);
    EXPECT_FALSE(GameIsOver());
    // The view rule was met all along and only the control under the pointer held it back, so the
    // first frame without the cover ends the run.
    cover.SetActive(false);
    Frames(1);
    EXPECT_TRUE(GameIsOver());
}

TEST_F(RoleControllerTest, SpeedAfterAShotStaysWithinTheCaps) {
    Tap();
    tank->fShotPower = 400;  // far beyond any upgrade
    Tap();
    const eng::Vec2 v = tank->rigbody->Velocity();
    EXPECT_LE(std::abs(v.x), 2 * tank->fMaxPower + 1e-3f);
    EXPECT_LE(std::abs(v.y), tank->fMaxPower + 1e-3f);
    EXPECT_LE(std::abs(tank->rigbody->AngularVelocity()), tank->fMaxRotate + 1e-3f);
}

// A shot clamps the speed the body already has: forward and back to twice the cap, up and down to the
// cap, spin both ways to the highest spin; a speed just inside a cap is left as it is.
struct SpeedCase {
    const char* name;
    float vx, vy, spin;            // before the shot, in caps (1 = the cap of that axis)
    float wantX, wantY, wantSpin;  // after it, in caps; NAN: left as it was
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of its raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.name;
}

class SpeedCapTest : public TankScene, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedCapTest, AShotClampsTheSpeedToItsCap) {
    const SpeedCase& c = GetParam();
    Tap();
    tank->fShotPower = 0;  // the shot's own push is left out: only the clamp acts
    const float capX = 2 * tank->fMaxPower;
    const float capY = tank->fMaxPower;
    const float capSpin = tank->fMaxRotate;
    ASSERT_GT(capY, 0);
    ASSERT_GT(capSpin, 0);
    tank->rigbody->SetVelocity({c.vx * capX, c.vy * capY});
    tank->rigbody->SetAngularVelocity(c.spin * capSpin);
    // A frame too short for a physics step: the shot sees exactly the speed set here.
    engine.GetInput().Press();
    engine.Tick(1e-6);
    engine.GetInput().Release();
    // The first tap left a push that was not zero, so zero here proves that this press fired
    // again, with the power of 0.
    ASSERT_EQ(tank->vecForce, eng::Vec2(0, 0)) << "the shot was fired";
    ASSERT_EQ(PlayDatas::N_nBullet, 3);
    const eng::Vec2 v = tank->rigbody->Velocity();
    // NAN stands for "unchanged" because 0 would be a real speed. With fMaxPower at 25 the forward
    // cap is 50: 20 caps is 1000 and comes out as 50, while 0.98 caps is 49 and stays.
    EXPECT_NEAR(v.x, (std::isnan(c.wantX) ? c.vx : c.wantX) * capX, 1e-4f * capX);
    EXPECT_NEAR(v.y, (std::isnan(c.wantY) ? c.vy : c.wantY) * capY, 1e-4f * capY);
    EXPECT_NEAR(tank->rigbody->AngularVelocity(), (std::isnan(c.wantSpin) ? c.spin : c.wantSpin) * capSpin,
                1e-3f * capSpin);
}

// The cases with mixed signs show that each axis is clamped by itself, and the half-cap spins in
// them must survive while both speeds are cut.
INSTANTIATE_TEST_SUITE_P(BothWays, SpeedCapTest,
                         ::testing::Values(SpeedCase{"ForwardAndUp", 20, 20, 20, 1, 1, 1},
                                           SpeedCase{"BackAndDown", -20, -20, -20, -1, -1, -1},
                                           SpeedCase{"ForwardAndDown", 20, -20, 0.5f, 1, -1, NAN},
                                           SpeedCase{"BackAndUp", -20, 20, -0.5f, -1, 1, NAN},
                                           SpeedCase{"JustInside", 0.98f, 0.9f, 0.98f, NAN, NAN, NAN},
                                           SpeedCase{"JustInsideBackwards", -0.98f, -0.5f, -0.98f, NAN, NAN,
                                                     NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PowerCase {
    int power, weight, tankPower, tankWeight;
    float shotPower, maxPower;
};

class ShotPowerTest : public TankScene, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(ShotPowerTest, UpgradesGiveShotPowerAndSpeedCap) {
    const PowerCase& c = GetParam();
    PlayDatas::N_nChooseTankIndex = 2;
    PlayDatas::N_nPowerLevel = c.power;
    PlayDatas::N_nWeightLevel = c.weight;
    PlayDatas::_instance->nAddPowerLevel[2] = c.tankPower;
    PlayDatas::_instance->nMinusWeightLevel[2] = c.tankWeight;
    // The levels were changed after the fixture had set the tank up, so the derived values have to
    // be worked out again before they are read.
    tank->LoadPowerAndWeightPower();
    EXPECT_FLOAT_EQ(tank->fShotPower, c.shotPower);
    EXPECT_FLOAT_EQ(tank->fMaxPower, c.maxPower);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShotPowerTest,
                         ::testing::Values(PowerCase{0, 0, 0, 0, 3, 25}, PowerCase{0, 100, 0, 0, 3, 245},
                                           PowerCase{0, 103, 0, 0, 3, 250},
                                           PowerCase{0, 103, 0, 2, 3, 250 + 2 * 1.75f},
                                           PowerCase{40, 10, 4, 2, 3 + 44 * 0.025f, 25 + 22 + 3.5f}));

TEST_F(RoleControllerTest, ResetParksTheTankAgainAfterARun) {
    Tap();
    Frames(30);
    GameRunManager::_instance->GameOver();
    // GameOver only ends the run; this second call does the reset, so the two have to come in this
    // order.
    GameRunManager::_instance->GameOverEnd();
    EXPECT_FALSE(tank->bIsStart);
    EXPECT_TRUE(tank->bIsFirstShot);
    EXPECT_EQ(tank->rigbody->GravityScale(), 0);
    EXPECT_FLOAT_EQ(tank->GetNode().Position().x, -10);
    EXPECT_EQ(SpawnedShells(), 0);
    EXPECT_EQ(rig->GetNode().Position(), eng::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace rr
