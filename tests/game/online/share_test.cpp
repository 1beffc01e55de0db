/*
 * Starts shares by hand and from inside a frame, and checks that a screenshot capture is over when
 * the running or next Tick returns. It also checks that the newest Share takes over the instance.
 */
#include "game/online/share.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace rr {
namespace {

class ShareTest : public ::testing::Test {
  protected:
    eng::Engine engine;
    // Must stay declared after `engine`, which its initialiser uses.
    Share& share = engine.CreateRoot("Share").AddComponent<Share>();
};

TEST_F(ShareTest, TheScreenshotShareEndsAfterOneFrameAndLeavesNothingBehind) {
    share.ShareScreehshot();
    EXPECT_TRUE(share.IsCapturing());
    const size_t roots = engine.Roots().size();
    engine.Tick(0.02);
    EXPECT_FALSE(share.IsCapturing());
    EXPECT_EQ(engine.Roots().size(), roots);
}

TEST_F(ShareTest, AShareStartedInsideAFrameEndsAtThatFramesEnd) {
    // Starts the share in Update of the first frame and samples it in LateUpdate of the same
    // frame, which shows that the capture outlasts Update but not the Tick.
    class Sharer : public eng::Behaviour {
      public:
        Share* share = nullptr;
        bool capturingAfterUpdate = false;
        void Update() override {
            if (GetEngine()->GetTime().frameCount == 1) {
                share->ShareScreehshot();
            }
        }
        void LateUpdate() override {
            if (GetEngine()->GetTime().frameCount == 1) {
                capturingAfterUpdate = share->IsCapturing();
            }
        }
    };
    auto& sharer = engine.CreateRoot("Sharer").AddComponent<Sharer>();
    // Set before the first Tick, since Update uses the pointer without a check.
    sharer.share = &share;
    engine.Tick(0.02);
    EXPECT_TRUE(sharer.capturingAfterUpdate);
    EXPECT_FALSE(share.IsCapturing());
}

TEST_F(ShareTest, EachNewShareBecomesTheInstanceAndIsKeptAcrossLoads) {
    EXPECT_EQ(Share::_instance, &share);
    auto& later = engine.CreateRoot("LaterShare").AddComponent<Share>();
    EXPECT_EQ(Share::_instance, &later);
    EXPECT_TRUE(engine.Find("Share")->KeepOnLoad());
    EXPECT_TRUE(engine.Find("LaterShare")->KeepOnLoad());
    // Still the two Share roots: sharing the URL adds no object.
    share.ShareURL();
    EXPECT_EQ(engine.Roots().size(), 2u);
}

}  // namespace
}  // namespace rr
