#include "game/tank/tumble_table.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"

namespace rr {
namespace {

TEST(TumbleTableTest, ConsecutiveTargetsNeverMatch) {
    eng::Random random(7);
    float last = 0;
    std::map<float, int> seen;
    for (int i = 0; i < 20000; ++i) {
        int chance = -1;
        const float target = ChooseTumbleTarget(last, random, chance);
        ASSERT_NE(target, last) << "step " << i;
        ASSERT_GE(chance, 0);
        ASSERT_LT(chance, 100);
        ++seen[target];
        last = target;
    }
    EXPECT_EQ(seen.size(), 4u);
    for (float angle : {-360.0f, -180.0f, 180.0f, 360.0f}) {
        EXPECT_GT(seen[angle], 2000) << angle;
    }
}

TEST(TumbleTableTest, BaseAngleIsKeptWhenItDiffersFromTheLastTarget) {
    eng::Random random(3);
    for (int i = 0; i < 200; ++i) {
        int chance = 0;
        const float target = ChooseTumbleTarget(1, random, chance);
        const float expected = chance < 25 ? -180 : chance < 50 ? -360 : chance < 75 ? 180 : 360;
        EXPECT_EQ(target, expected) << chance;
    }
}

}  // namespace
}  // namespace rr
