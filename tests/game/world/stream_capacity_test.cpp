#include "game/world/stream_capacity.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"

namespace rr {
namespace {

// Between two clean-ups half a second apart at 50 steps a second the camera can follow the tank for the
// 25 steps of the period and a frame's 8 more, each at most the physics' limit.
TEST(StreamCapacityTest, TheMostTravelIsThePeriodsStepsAndOneFramesMoreAtThePhysicsLimit) {
    eng::Time time;
    time.fixedDeltaTime = 0.02f;
    time.maxStepsPerFrame = 8;
    EXPECT_FLOAT_EQ(MostTravelBetweenCleanUps(time, 0.5f), 33 * eng::PhysicsWorld::kMaxTravelPerStep);
    // A period that is not a whole number of steps counts its last, partial step.
    EXPECT_FLOAT_EQ(MostTravelBetweenCleanUps(time, 0.51f), 34 * eng::PhysicsWorld::kMaxTravelPerStep);
    time.maxStepsPerFrame = 1;
    EXPECT_FLOAT_EQ(MostTravelBetweenCleanUps(time, 0.1f), 6 * eng::PhysicsWorld::kMaxTravelPerStep);
}

TEST(StreamCapacityTest, TheMostLivePiecesCoverBehindTravelAheadAndABatchWithTwoToSpare) {
    const StreamedKind road{.ahead = 30, .batch = 3, .spacing = 12, .behind = 100};
    // (100 + 60 + 30 + 36) / 12 = 18.8: 18 whole spacings, one piece more at each end.
    EXPECT_EQ(MostLivePieces(road, 60), 20);
    EXPECT_EQ(MostLivePieces(road, 54), 20);  // 18.3
    EXPECT_EQ(MostLivePieces(road, 48), 19);  // 17.8
    StreamedKind none = road;
    for (const float spacing :
         {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        none.spacing = spacing;
        EXPECT_EQ(MostLivePieces(none, 60), 0) << spacing;
    }
    // Beyond the stock limit there is no bound.
    const StreamedKind dense{.ahead = 0, .batch = 1, .spacing = 1, .behind = 997};
    EXPECT_EQ(MostLivePieces(dense, 0), 1000);  // floor(998) + 2
    const StreamedKind denser{.ahead = 0, .batch = 1, .spacing = 1, .behind = 998};
    EXPECT_EQ(MostLivePieces(denser, 0), 0);
}

}  // namespace
}  // namespace rr
