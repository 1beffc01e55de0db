/*
 * Checks how the next tumble angle is chosen from the last one and a random generator. A first
 * draw from 0..99 picks one of four base angles, and a base equal to the last target is replaced
 * through further draws. One test samples many steps with a fixed seed, one avoids repeats
 * altogether, and one pins the draws to walk the whole redirect table.
 */
#include "game/tank/tumble_table.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "support/twin_random.h"

namespace rr {
namespace {

TEST(TumbleTableTest, ConsecutiveTargetsNeverMatch) {
    eng::Random random(7);
    // Zero is not one of the four angles, so the first step cannot be a repeat.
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
    // The size is checked before the lookups below, because operator[] on the map would add an
    // angle that never came up.
    EXPECT_EQ(seen.size(), 4u);
    for (float angle : {-360.0f, -180.0f, 180.0f, 360.0f}) {
        // An even split of 20000 steps would give 5000 for each angle; 2000 leaves wide room for
        // the uneven redirects.
        EXPECT_GT(seen[angle], 2000) << angle;
    }
}

TEST(TumbleTableTest, BaseAngleIsKeptWhenItDiffersFromTheLastTarget) {
    eng::Random random(3);
    for (int i = 0; i < 200; ++i) {
        int chance = 0;
        // A last target of 1 matches no base angle, so the redirect never applies and the first
        // draw alone decides: 49 gives -360, 50 gives 180.
        const float target = ChooseTumbleTarget(1, random, chance);
        const float expected = chance < 25 ? -180 : chance < 50 ? -360 : chance < 75 ? 180 : 360;
        EXPECT_EQ(target, expected) << chance;
    }
}

// A landing whose base angle repeats the last target is redirected by two more draws: r below 34 takes
// the first column, otherwise r2 below 67 the second and the rest the third.
TEST(TumbleTableTest, ARepeatedBaseIsRedirectedAtTheDrawsOf34And67) {
    struct Row {
        int firstDraw, lastDraw;  // base-angle draws of the row
        float base, low, middle, high;
    };
    const Row rows[] = {{0, 24, -180, -360, 180, 360},
                        {25, 49, -360, -180, 180, 360},
                        {50, 74, 180, -180, -360, 360},
                        {75, 99, 360, -360, 180, -180}};
    struct Redirect {
        int r;
        int r2;  // -1: not drawn
        float Row::*column;
    };
    // Both sides of each threshold: 33 and 34 for r, 66 and 67 for r2. In the first row, r 34 with
    // r2 67 turns -180 into 360.
    const Redirect redirects[] = {{0, -1, &Row::low},     {33, -1, &Row::low},  {34, 0, &Row::middle},
                                  {34, 66, &Row::middle}, {34, 67, &Row::high}, {99, 99, &Row::high}};
    for (const Row& row : rows) {
        for (const Redirect& redirect : redirects) {
            eng::Random random =
                redirect.r2 < 0
                    ? test::GeneratorGiving({{0, 100, row.firstDraw, row.lastDraw}, {0, 100, redirect.r}})
                    : test::GeneratorGiving({{0, 100, row.firstDraw, row.lastDraw},
                                             {0, 100, redirect.r},
                                             {0, 100, redirect.r2}});
            int chance = -1;
            // Passing the row's own base as the last target forces the repeat.
            EXPECT_EQ(ChooseTumbleTarget(row.base, random, chance), row.*redirect.column)
                << "base " << row.base << ", r " << redirect.r << ", r2 " << redirect.r2;
            // `chance` reports the base-angle draw and not a redirect draw: in the first row it
            // stays at 24 or below even when r is 99.
            EXPECT_GE(chance, row.firstDraw);
            EXPECT_LE(chance, row.lastDraw);
        }
    }
}

}  // namespace
}  // namespace rr
