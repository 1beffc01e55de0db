/*
 * Runs each test against a fresh headless scene: boxes are dropped, pushed, turned or moved, whole
 * fixed steps are run, and the body and its node are read back. A fixed step lasts 0.02 seconds,
 * so Step(50) is one second, and the expected numbers follow from that. Some effects are read
 * before a step, such as impulses and MoveRotation, while forces and torques need one. Where a
 * test turns gravity off, it does so before the first step so that its own push is the only cause
 * of motion.
 */
#include "engine/physics/rigidbody2d.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "physics_test_scene.h"

namespace eng {
namespace {

class Rigidbody2DTest : public ::testing::Test {
  protected:
    PhysicsScene scene;
};

// The unit box has its centre half a unit above its bottom face, so resting on y = 0 means a
// centre at 0.5. The fall of 2.5 units takes about 0.7 seconds, and 200 steps give 4 seconds,
// which leaves ample time to settle and fall asleep.
TEST_F(Rigidbody2DTest, BoxDroppedOnGroundListedLeftToRightRestsAndSleeps) {
    scene.Ground();
    Node& box = scene.Box({0, 3});
    auto& body = *box.GetComponent<Rigidbody2D>();
    scene.Step(200);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(Rigidbody2DTest, BoxRisingFromBelowPassesThroughTheOneSidedGround) {
    scene.Ground();
    Node& box = scene.Box({0, -2});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity({0, 5});
    // One second at 5 units per second carries the box from -2 to about 3. Had the ground stopped
    // it from below, its centre would have stayed under 0.
    scene.Step(50);
    EXPECT_GT(box.Position().y, 2.0f);
}

TEST_F(Rigidbody2DTest, GroundListedTheWrongWayRoundLetsTheBoxFallThrough) {
    Node& ground = scene.engine.CreateRoot("Ground");
    // SetPoints is given the same left-to-right order that Ground passes to SetSurface, yet this
    // chain does not hold a box coming from above. The order of points therefore matters here and
    // decides the solid side.
    ground.AddComponent<EdgeCollider2D>().SetPoints({{-20, 0}, {20, 0}});
    Node& box = scene.Box({0, 3});
    scene.Step(100);
    EXPECT_LT(box.Position().y, -1.0f);
}

TEST_F(Rigidbody2DTest, GravityScaleZeroHoldsStill) {
    Node& box = scene.Box({2, 5});
    box.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    scene.Step(50);
    // Exact equality is meant: with neither gravity nor velocity, the write-back must not disturb
    // the node's position even by rounding.
    EXPECT_EQ(box.Position(), Vec3(2, 5, 0));
}

TEST_F(Rigidbody2DTest, GravityScaleMultipliesTheWorldsGravity) {
    Node& box = scene.Box({0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(7);
    scene.Step(10);
    // Ten steps are 0.2 seconds, so the speed is -9.81 * 7 * 0.2, about -13.73.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 7 * 0.2f, 1e-3f);
}

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        Vec2 impulse;
    };
    // The expected change is impulse / mass: mass 2 with (3, 4) gives (1.5, 2), and mass 0.25 with
    // (-1, 2) gives (-4, 8).
    const Case cases[] = {{1, {3, 0}}, {2, {3, 4}}, {0.25f, {-1, 2}}, {10, {0, -50}}};
    for (const Case& c : cases) {
        Node& box = scene.Box({0, 0}, c.mass, {1, 2});
        auto& body = *box.GetComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        // No step follows before the velocity is read, so an impulse has to act at once.
        body.AddForce(c.impulse, ForceMode2D::Impulse);
        const Vec2 expected = c.impulse / c.mass;
        EXPECT_NEAR(body.Velocity().x, expected.x, 1e-4f) << "mass " << c.mass;
        EXPECT_NEAR(body.Velocity().y, expected.y, 1e-4f) << "mass " << c.mass;
        scene.engine.Destroy(box);
    }
}

TEST_F(Rigidbody2DTest, ForceModeActsForOneStepOnly) {
    Node& box = scene.Box({0, 0}, 2);
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.AddForce({10, 0});
    scene.Step();
    const float afterOne = body.Velocity().x;
    // A force of 10 on mass 2 accelerates by 5, which over one step of 0.02 seconds gives 0.1. The
    // three further steps must add nothing, so the force may not be carried over.
    EXPECT_NEAR(afterOne, 10.0f / 2 * 0.02f, 1e-5f);
    scene.Step(3);
    EXPECT_FLOAT_EQ(body.Velocity().x, afterOne);
}

TEST_F(Rigidbody2DTest, ContinuousTorqueTurnsTheBodyDuringTheNextStep) {
    Node& box = scene.Box({0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    // With drag the spin would decay during the second step, and the equality at the end would
    // fail.
    body.SetAngularDrag(0);
    body.AddTorque(-5);
    // Unlike an impulse, the torque waits for the step, so the spin is still exactly zero here.
    EXPECT_EQ(body.AngularVelocity(), 0);
    scene.Step();
    EXPECT_LT(body.AngularVelocity(), 0);
    const float spin = body.AngularVelocity();
    scene.Step();
    EXPECT_FLOAT_EQ(body.AngularVelocity(), spin);
}

TEST_F(Rigidbody2DTest, AngularVelocityRoundTripsInDegreesPerSecond) {
    Node& box = scene.Box({0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetAngularDrag(0);
    for (float degrees : {90.0f, -720.0f, 1.5f, 0.0f}) {
        body.SetAngularVelocity(degrees);
        EXPECT_NEAR(body.AngularVelocity(), degrees, 1e-3f);
    }
    body.SetAngularVelocity(90);
    scene.Step(50);  // one second
    EXPECT_NEAR(body.Rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(box.EulerAngles().z, 90.0f, 0.01f);
}

TEST_F(Rigidbody2DTest, SleepWakeAndSleepingAllowed) {
    Node& box = scene.Box({0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    EXPECT_TRUE(body.IsAwake());
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_TRUE(body.IsAwake());
    body.SetSleepingAllowed(false);
    // Two seconds without motion is well beyond the half second after which Box2D puts a resting
    // body to sleep, so only the setting keeps it awake.
    scene.Step(100);
    EXPECT_TRUE(body.IsAwake());
}

TEST_F(Rigidbody2DTest, PoseIsWrittenBackKeepingTheNodesZ) {
    Node& box = scene.Box({1, 4});
    // The depth is set after the body exists. The body knows only x, y and an angle, so the
    // write-back has to keep the 7.5 from the node.
    box.SetLocalPosition(Vec3(1, 4, 7.5f));
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetAngularVelocity(45);
    scene.Step(10);
    EXPECT_FLOAT_EQ(box.Position().x, body.Position().x);
    EXPECT_FLOAT_EQ(box.Position().y, body.Position().y);
    EXPECT_FLOAT_EQ(box.Position().z, 7.5f);
    EXPECT_NEAR(box.EulerAngles().z, body.Rotation(), 1e-3f);
}

TEST_F(Rigidbody2DTest, NodeMovedByGameCodeTakesTheBodyAlong) {
    Node& box = scene.Box({0, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    // This step lets body and node agree first, so that the move below is seen as a change made
    // after the body was already in use.
    scene.Step();
    box.SetLocalPosition(Vec3(5, 6, 0));
    box.SetLocalEulerAngles(Vec3(0, 0, 30));
    scene.Step();
    EXPECT_NEAR(body.Position().x, 5, 1e-5f);
    EXPECT_NEAR(body.Position().y, 6, 1e-5f);
    EXPECT_NEAR(body.Rotation(), 30, 1e-3f);
}

TEST_F(Rigidbody2DTest, BodyStartsAtTheNodesWorldPlacementUnderAParent) {
    Node& parent = scene.engine.CreateRoot("Parent");
    parent.SetLocalPosition(Vec3(10, 0, 0));
    parent.SetLocalEulerAngles(Vec3(0, 0, 90));
    Node& child = parent.CreateChild("Body");
    child.SetLocalPosition(Vec3(2, 0, 0));
    auto& body = child.AddComponent<Rigidbody2D>();
    // The parent's quarter turn takes the child's local (2, 0) to (0, 2), and its offset makes
    // that (10, 2). No step has run, so the body must take its pose from the node's world
    // placement when it is added.
    EXPECT_NEAR(body.Position().x, 10, 1e-5f);
    EXPECT_NEAR(body.Position().y, 2, 1e-5f);
    EXPECT_NEAR(body.Rotation(), 90, 1e-3f);
}

TEST_F(Rigidbody2DTest, MoveRotationTurnsBodyAndNodeAtOnce) {
    Node& box = scene.Box({3, 0});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.MoveRotation(-180);
    EXPECT_NEAR(body.Rotation(), -180, 1e-3f);
    // The node reports the half turn as 180 while the body keeps -180. The step that follows must
    // not mistake these equal angles for a move by game code and turn the body by 360 degrees.
    EXPECT_NEAR(box.EulerAngles().z, 180, 1e-3f);
    scene.Step();
    EXPECT_NEAR(body.Rotation(), -180, 1e-3f);
    EXPECT_FLOAT_EQ(body.Position().x, 3);
}

TEST_F(Rigidbody2DTest, MassIsThatSetWhateverTheShapes) {
    Node& box = scene.Box({0, 0}, 3, {4, 4});
    // A 4 by 4 box has an area of 16, so a mass derived from shape and density 1 would be 16, not
    // 3. The inertia must stay above zero, or the body could not be turned by torques.
    b2Body& body = *box.GetComponent<Rigidbody2D>()->Body();
    EXPECT_FLOAT_EQ(body.GetMass(), 3);
    box.GetComponent<Rigidbody2D>()->SetMass(0.5f);
    EXPECT_FLOAT_EQ(body.GetMass(), 0.5f);
    EXPECT_GT(body.GetInertia(), 0);
}

// A box pushed along flat ground slides farther on a slippery material; swapping the body's material
// while it rests on the ground takes effect on the existing contact.
TEST_F(Rigidbody2DTest, MaterialSwapChangesSliding) {
    auto slippery = std::make_shared<PhysicsMaterial2D>(0.0f, 0.0f);
    auto grippy = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    scene.Ground();
    Node& box = scene.Box({0, 0.5f});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetSharedMaterial(grippy);
    scene.Step(20);

    body.SetVelocity({5, 0});
    scene.Step(50);
    const float grippySlide = box.Position().x;
    // Friction stops the box after v * v / (2 * friction * g). With v = 5, staying under 2.5 units
    // needs an effective friction above about 0.51.
    EXPECT_LT(grippySlide, 2.5f);
    EXPECT_NEAR(body.Velocity().x, 0, 0.01f);

    // Box2D stores the mixed friction in a contact when the contact is made, so the swap must also
    // reach the one that is already touching. Its mix is a geometric mean, so zero on one side
    // gives zero, and the box covers 5 units in the second.
    body.SetSharedMaterial(slippery);
    body.SetVelocity({5, 0});
    scene.Step(50);
    EXPECT_NEAR(box.Position().x - grippySlide, 5.0f, 0.1f);
    EXPECT_NEAR(body.Velocity().x, 5.0f, 0.05f);
}

TEST_F(Rigidbody2DTest, ColliderMaterialOverridesTheBodys) {
    auto slippery = std::make_shared<PhysicsMaterial2D>(0.0f, 0.0f);
    auto grippy = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    Node& box = scene.Box({0, 0});
    auto& collider = *box.GetComponent<BoxCollider2D>();
    box.GetComponent<Rigidbody2D>()->SetSharedMaterial(grippy);
    EXPECT_FLOAT_EQ(collider.Fixtures()[0]->GetFriction(), 1.0f);
    collider.SetSharedMaterial(slippery);
    // Setting the body's material again must not overwrite the one the collider now has of its
    // own.
    box.GetComponent<Rigidbody2D>()->SetSharedMaterial(grippy);
    EXPECT_FLOAT_EQ(collider.Fixtures()[0]->GetFriction(), 0.0f);
}

TEST_F(Rigidbody2DTest, BouncinessMakesABoxBounce) {
    scene.Ground();
    Node& box = scene.Box({0, 3});
    box.GetComponent<Rigidbody2D>()->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(0.4f, 0.9f));
    float lowest = 3;
    float highestAfterLowest = 0;
    for (int i = 0; i < 100; ++i) {
        scene.Step();
        lowest = std::min(lowest, box.Position().y);
        // Heights count only once the box has come down near its resting height of 0.5; otherwise
        // the starting height of 3 would pass as a bounce. A bounciness of 0.9 returns 0.81 of the
        // 2.5 unit drop, so the peak is near 2.5.
        if (lowest < 0.6f) {
            highestAfterLowest = std::max(highestAfterLowest, box.Position().y);
        }
    }
    EXPECT_GT(highestAfterLowest, 2.0f);
}

}  // namespace
}  // namespace eng
