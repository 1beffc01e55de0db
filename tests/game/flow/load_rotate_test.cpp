/*
 * Drives a turning node with fixed 0.02 s frames and reads its angle back, to pin down when it
 * turns and by how much. Every test starts from a fresh engine and spinner. The turning is watched
 * only from outside, through the node's rotation or its pending timer.
 */
#include "game/flow/load_rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"

namespace rr {
namespace {

class LoadRotateTest : public ::testing::Test {
  protected:
    float ZAngle() const {
        const eng::Vec3 euler = eng::EulerFromQuat(spinner.GetNode().LocalRotation());
        // A turn of -45 can read back as -45 degrees; adding 360 before taking the remainder gives
        // 315, so angles compare in one range.
        return std::fmod(euler.z + 360.0f, 360.0f);
    }
    void Frame() { engine.Tick(0.02); }

    eng::Engine engine;
    // Created through engine, so it has to stay declared after it.
    LoadRotate& spinner = engine.CreateRoot("Spinner").AddComponent<LoadRotate>();
};

TEST_F(LoadRotateTest, TurnsByItsAngleOnTheVeryFirstFrame) {
    EXPECT_FLOAT_EQ(spinner.fTime, 0.3f);
    EXPECT_FLOAT_EQ(spinner.fAngle, -45.0f);
    Frame();
    EXPECT_NEAR(ZAngle(), 315.0f, 1e-3);
}

TEST_F(LoadRotateTest, StepsEveryPeriodAndComesRoundInEightSteps) {
    Frame();
    const double start = engine.GetTime().time;
    int steps = 1;
    float last = ZAngle();
    while (engine.GetTime().time - start < 2.41) {
        Frame();
        if (std::abs(ZAngle() - last) > 1e-3) {
            ++steps;
            last = ZAngle();
            // Within the frame the 0.3 s period ends in.
            EXPECT_NEAR(engine.GetTime().time - start, 0.3 * (steps - 1), 0.021) << steps;
        }
    }
    // Eight steps after the first, 2.4 s later, it is round to where the first step put it.
    EXPECT_EQ(steps, 9);
    EXPECT_NEAR(ZAngle(), 315.0f, 1e-2);
}

TEST_F(LoadRotateTest, SceneValuesChangeTheStep) {
    spinner.fAngle = 30;
    spinner.fTime = 0.1f;
    Frame();
    EXPECT_NEAR(ZAngle(), 30.0f, 1e-3);
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    // The first frame turned it to 30; six more make 0.12 s, past one 0.1 s period but short of
    // two, hence 60.
    EXPECT_NEAR(ZAngle(), 60.0f, 1e-3);
}

TEST_F(LoadRotateTest, ItsTimerEndsWithIt) {
    Frame();
    EXPECT_TRUE(spinner.IsInvoking("RotateStart"));
    spinner.OnDestroy();
    EXPECT_FALSE(spinner.IsInvoking("RotateStart"));
}

}  // namespace
}  // namespace rr
