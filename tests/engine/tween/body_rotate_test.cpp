/*
 * Checks that a speed-based rotation tween turns a physics body through the full difference in
 * angle, not the short way round, and carries its node along.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"

namespace eng {
namespace {

TEST(BodyRotateTest, TumblesStraightToTheAbsoluteAngleAtItsSpeed) {
    Engine engine;
    Node& tank = engine.CreateRoot("Tank");
    auto& body = tank.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetRotation(30);
    Tweens& tweens = engine.Service<Tweens>();
    bool landed = false;
    // 30 -> -330 is a whole turn backwards: 360 degrees at 720 per second.
    tweens.DoRotate(body, -330, 720).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    // 0.25 s at 720 degrees per second is 180 degrees, so 30 becomes -150.
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.025);
    }
    EXPECT_NEAR(body.Rotation(), -150, 0.5f);
    // Compared as a difference because the node may report -150 as 210.
    EXPECT_NEAR(DeltaAngle(tank.EulerAngles().z, -150), 0, 0.5f);
    // The tween is filed under the body it was given, not under the node.
    EXPECT_TRUE(tweens.IsTweening(&body));
    EXPECT_FALSE(tweens.IsTweening(&tank));
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.025);
    }
    EXPECT_TRUE(landed);
    EXPECT_NEAR(body.Rotation(), -330, 1e-3);
}

}  // namespace
}  // namespace eng
