/*
 * Checks the camera's conversion between screen pixels and world points, using a camera on a
 * movable rig that looks at the plane z = 0. Expected corners come from plain trigonometry, and
 * other points are sent through both conversions and compared with where they began.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"

namespace eng {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig_ = &engine_.CreateRoot("CameraRig");
        Node& node = rig_->CreateChild("Main Camera");
        // At z = -45 looking along +z, so a point on the plane z = 0 has a depth of 45.
        node.SetLocalPosition({0, 0, -45});
        camera_ = &node.AddComponent<Camera>();
        camera_->SetFieldOfView(40);
        camera_->SetPixelSize(540, 960);
    }

    Engine engine_;
    Node* rig_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(CameraTest, BottomLeftCornerAtTheGameDepthLiesOnThePlane) {
    rig_->SetLocalPosition({12, 3, 0});
    Vec3 corner = camera_->ScreenToWorldPoint({0, 0, 45});
    // Half of the vertical 40 degrees: 45 * tan(20) is about 16.38, and the 540:960 picture makes
    // the half width about 9.21. The corner is then near (2.79, -13.38, 0).
    float halfHeight = 45 * std::tan(glm::radians(20.0f));
    float halfWidth = halfHeight * 540.0f / 960.0f;
    EXPECT_NEAR(corner.x, 12 - halfWidth, 1e-4f);
    EXPECT_NEAR(corner.y, 3 - halfHeight, 1e-4f);
    EXPECT_NEAR(corner.z, 0, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const Vec3 worldPoints[] = {{0, 0, 0}, {-7.5f, 2, 0}, {30, -4, 10}, {100, 20, 60}};
    for (const Vec3& world : worldPoints) {
        Vec3 screen = camera_->WorldToScreenPoint(world);
        // Screen z is the distance ahead of the camera in world units: a point at z = 10 gives 55.
        EXPECT_NEAR(screen.z, world.z + 45, 1e-3f);
        Vec3 back = camera_->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f) << world.x << "," << world.y << "," << world.z;
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndCentreIsTheCameraAxis) {
    Vec3 centre = camera_->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    Vec3 upRight = camera_->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 270);
    EXPECT_GT(upRight.y, 480);
}

TEST_F(CameraTest, WideningTheFieldOfViewShowsMoreOfThePlane) {
    float before = camera_->ScreenToWorldPoint({0, 0, 45}).x;
    camera_->SetFieldOfView(60);
    // The left edge lies at negative x, so a wider view makes it smaller.
    EXPECT_LT(camera_->ScreenToWorldPoint({0, 0, 45}).x, before);
}

TEST_F(CameraTest, RotatedCameraStillRoundTrips) {
    rig_->SetLocalEulerAngles({10, 20, 5});
    Vec3 world(3, -2, 5);
    EXPECT_NEAR(glm::distance(camera_->ScreenToWorldPoint(camera_->WorldToScreenPoint(world)), world), 0,
                1e-3f);
}

}  // namespace
}  // namespace eng
