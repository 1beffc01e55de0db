// Rotations from and to Euler angles, the gimbal lock's fold, and the look rotation of no direction.
#include "engine/scene/math.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;

TEST(EulerAngles, RoundTripAndFoldTheGimbalLock) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 45}, {0, 0, 45}},
        {{-30, 0, 0}, {330, 0, 0}},
        // Looking straight down or up, yaw and roll turn about one axis: the whole of it lands in y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 0, 40}, {90, 320, 0}},
        {{270, 25, 0}, {270, 25, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 got = eng::EulerFromQuat(eng::QuatFromEuler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i], c.out[i], 0.05f)
                << "from " << c.in.x << " " << c.in.y << " " << c.in.z << " axis " << i;
        }
    }
}

TEST(LookRotation, OfNoDirectionIsNone) {
    const eng::Quat q = eng::LookRotation(Vec3(0, 0, 0));
    EXPECT_EQ(q.w, 1);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
}

}  // namespace
