#include "game/tank/laser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

using LaserTest = TankScene;

// The aim line runs from the laser's muzzle point to its end point wherever the tank flies and however
// it turns: drawn in the frame's own positions, the same length throughout, turning with the tank.
TEST_F(LaserTest, TheAimLineFollowsTheTankAsItFliesAndTurns) {
    eng::Node* laserNode = engine.Find("Tank/Laser");
    eng::Node* end = engine.Find("Tank/Laser/End");
    ASSERT_NE(laserNode, nullptr);
    ASSERT_NE(end, nullptr);
    const eng::LineRenderer* line = laserNode->GetComponent<eng::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PositionCount(), 2);
    const float length = glm::length(end->LocalPosition());
    ASSERT_GT(length, 1);
    const auto lineAngle = [&] {
        const eng::Vec3 d = line->Position(1) - line->Position(0);
        return std::atan2(d.y, d.x);
    };
    const float parkedAngle = lineAngle();
    const float parkedTilt = tank->GetNode().EulerAngles().z;

    Tap();
    float turned = 0;
    eng::Vec3 firstStart = line->Position(0);
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 30 || frame == 60) {
            Tap();
        } else {
            Frames(1);
        }
        SCOPED_TRACE(frame);
        EXPECT_NEAR(glm::distance(line->Position(0), laserNode->Position()), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(line->Position(1), end->Position()), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(line->Position(0), line->Position(1)), length, 1e-3f * length);
        // The line keeps its angle to the tank's body.
        const float tilt = tank->GetNode().EulerAngles().z;
        const float expected = parkedAngle + glm::radians(tilt - parkedTilt);
        EXPECT_NEAR(std::remainder(lineAngle() - expected, 2 * glm::pi<float>()), 0, 1e-3f);
        turned = std::max(turned, std::abs(std::remainder(tilt - parkedTilt, 360.0f)));
    }
    EXPECT_GT(glm::distance(line->Position(0), firstStart), 1) << "the tank flew";
    EXPECT_GT(turned, 10) << "the tank turned";
}

}  // namespace
}  // namespace rr
