// A shake's first swing goes the way the generator's first three draws point, x first: the same in every
// compiler (a call's arguments may be evaluated in any order, and GCC and Clang differ).
#include "engine/tween/shake_path.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(ShakePath, FirstSwingFollowsTheDrawsInTheirOrder) {
    for (const uint64_t seed : {1u, 5u, 77u}) {
        eng::Random random;
        random.Seed(seed);
        eng::Random twin;
        twin.Seed(seed);
        eng::Vec3 expected;
        for (;;) {
            const float x = twin.Range(-1.0f, 1.0f);
            const float y = twin.Range(-1.0f, 1.0f);
            const float z = twin.Range(-1.0f, 1.0f);
            const eng::Vec3 v(x, y, z);
            const float length = glm::length(v);
            if (length > 1e-3f && length <= 1) {
                expected = v / length;
                break;
            }
        }
        eng::ShakeSettings settings;
        settings.strength = eng::Vec3(2, 3, 4);
        std::vector<eng::Vec3> path;
        eng::BuildShakePath(settings, 1.0f, random, path);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path[0], expected * settings.strength) << seed;
    }
}

}  // namespace
