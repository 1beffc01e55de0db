#include <gtest/gtest.h>

#include "app/long_run.h"
#include "engine/scene/engine.h"

namespace rr {
namespace {

// With no run to start (no tank in the scene), the long run gives up after its patience, not before.
TEST(LongRunDriverTest, WithNoRunToStartItGivesUpAfterItsPatience) {
    eng::Engine engine;
    LongRun run(engine, 1, [] { return eng::Vec2(0, 0); });
    int frames = 0;
    while (engine.GetTime().unscaledTime < LongRun::kStartPatience) {
        run.Update();
        ASSERT_FALSE(run.Finished()) << engine.GetTime().unscaledTime;
        engine.Tick(1.0 / 60);
        ++frames;
    }
    EXPECT_GE(frames, 599);
    run.Update();
    EXPECT_TRUE(run.FellShort());
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(run.Metres(), 1000);
}

}  // namespace
}  // namespace rr
