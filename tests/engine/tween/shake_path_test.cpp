// A shake's first swing goes the way the generator's first three draws point, z first: the same in every
// compiler (a call's arguments may be evaluated in any order, and GCC and Clang differ).
#include "engine/tween/shake_path.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(ShakePath, FirstSwingFollowsTheDrawsInTheirOrder) {
    struct Case {
        uint64_t seed;
        eng::Vec3 strength;  // an axis of 0 stays still
    };
    const Case cases[] = {{1, {2, 3, 4}}, {5, {2, 3, 4}}, {77, {2, 3, 4}}, {5, {2, 0, 4}}, {77, {0, 3, 0}}};
    for (const Case& c : cases) {
        const uint64_t seed = c.seed;
        const eng::Vec3 mask(c.strength.x != 0, c.strength.y != 0, c.strength.z != 0);
        eng::Random random;
        random.Seed(seed);
        eng::Random twin;
        twin.Seed(seed);
        eng::Vec3 expected;
        for (;;) {
            const float z = twin.Range(-1.0f, 1.0f);
            const float y = twin.Range(-1.0f, 1.0f);
            const float x = twin.Range(-1.0f, 1.0f);
            const eng::Vec3 v = eng::Vec3(x, y, z) * mask;
            const float length = glm::length(v);
            if (length > 1e-3f && length <= 1) {
                expected = v / length;
                break;
            }
        }
        eng::ShakeSettings settings;
        settings.strength = c.strength;
        std::vector<eng::Vec3> path;
        eng::BuildShakePath(settings, 1.0f, random, path);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path[0], expected * settings.strength) << seed;
    }
}

}  // namespace
